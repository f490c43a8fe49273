// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levels drawn as text, one character a cell: the legend that the level maps in
// tools/levelmaker and the small test levels of the tests share.
//   . and blank   the random background: no record
//   # wall   L light wall   S start   E exit   o bomb   @ darkness
//   g r v keys (green, red, violet)   G R V doors
//   x red switch   | red laser vertical    - red laser horizontal
//   X blue switch  ! blue laser vertical   = blue laser horizontal
//   ^ one-way up   d one-way down   > one-way right   < one-way left
// Transporters and signs need more than a character; the level maps name them in their
// header, the tests pass their records as they are.

#include "Tiles.h"

#include <array>
#include <optional>

namespace virelda {

inline constexpr char SketchStart = 'S';

inline constexpr bool isSketchBackground(char c)
{
    return c == ' ' || c == '.';
}

struct SketchSymbol {
    char character;
    TileCode tile;
};

inline constexpr std::array<SketchSymbol, 21> SketchLegend{{
    {'#', Tile::Wall},
    {'L', Tile::LightWall},
    {'E', Tile::Exit},
    {'o', Tile::Bomb},
    {'@', Tile::Darkness},
    {'g', Tile::GreenKey},
    {'r', Tile::RedKey},
    {'v', Tile::VioletKey},
    {'G', Tile::GreenDoor},
    {'R', Tile::RedDoor},
    {'V', Tile::VioletDoor},
    {'x', Tile::RedSwitch},
    {'|', Tile::RedLaserVertical},
    {'-', Tile::RedLaserHorizontal},
    {'X', Tile::BlueSwitch},
    {'!', Tile::BlueLaserVertical},
    {'=', Tile::BlueLaserHorizontal},
    {'^', Tile::OneWayUp},
    {'d', Tile::OneWayDown},
    {'>', Tile::OneWayRight},
    {'<', Tile::OneWayLeft},
}};

// The object a character draws; nothing for the start, the background and characters
// outside the legend.
inline constexpr std::optional<TileCode> sketchTile(char c)
{
    for (const SketchSymbol& symbol : SketchLegend)
        if (symbol.character == c)
            return symbol.tile;
    return std::nullopt;
}

// The start, the background and the objects of the legend.
inline constexpr bool isSketchLegend(char c)
{
    return c == SketchStart || isSketchBackground(c) || sketchTile(c).has_value();
}

} // namespace virelda
