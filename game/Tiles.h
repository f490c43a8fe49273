// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a tile is: its code, name, level token, how it behaves and how it is drawn.
// Everything else in the game reads this one table.

#include <cstdint>
#include <optional>
#include <string_view>

namespace virelda {

using TileCode = std::int16_t;

namespace Tile {
enum : TileCode {
    Darkness = 0,
    Wall = 1,
    GreenDoor = 2,
    RedDoor = 3,
    Figure = 4,
    VioletDoor = 5,
    Floor = 6,
    Transporter = 7,
    VioletKey = 8,
    RedKey = 9,
    GreenKey = 10,
    FloorVariant11 = 11,
    FloorVariant12 = 12,
    FloorVariant13 = 13,
    Unused14 = 14,
    FloorVariant15 = 15,
    FloorVariant16 = 16,
    Sign = 17,
    LightWall = 18,
    BlastFirst = 19,
    BlastLast = 22,
    Bomb = 23,
    Unused24 = 24,
    RedLaserVertical = 25,
    RedLaserHorizontal = 26,
    Exit = 27,
    RedSwitch = 28,
    OneWayUp = 29,
    OneWayDown = 30,
    OneWayRight = 31,
    OneWayLeft = 32,
    BlueSwitch = 33,
    BlueLaserHorizontal = 34,
    BlueLaserVertical = 35,
};
} // namespace Tile

inline constexpr int TileCount = 36;

struct TileInfo {
    TileCode code;
    std::string_view name;
    std::string_view token;   // level file token, empty when a level cannot name it
    bool refusesSilently;     // walls and lasers: the figure bumps into them without a word
    bool transparentAsLoaded; // sight passes when a level file puts it on a cell
    bool hasPicture;
    bool smallPicture;    // drawn 15 x 15, leaving a 1-pixel strip right and below
    TileCode pictureLike; // the tile whose picture it shares (its own code when none)
};

bool isTileCode(int code);

// The table row of a tile code; codes outside 0..35 get the Darkness row.
const TileInfo& tileInfo(int code);

// The tile for a level token that is already trimmed and upper-cased.
std::optional<TileCode> tileForToken(std::string_view token);

inline bool isBlast(int code)
{
    return code >= Tile::BlastFirst && code <= Tile::BlastLast;
}

} // namespace virelda
