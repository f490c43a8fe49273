// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a press does once KeyPress.h has decided it: the cells a bomb blasts and what the
// blast leaves there, which lasers a switch clears, what a pick-up adds to the figure, and
// how long every wait of the rules lasts. The game carries these out with its pictures and
// waits; the headless host, the windows and the level checker read the same functions and
// times. A change made here reaches all of them.

#include "KeyPress.h"
#include "LevelMap.h"
#include "Tiles.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace virelda {

// The waits of the rules, in seconds.
namespace Timing {
inline constexpr double BombFuse = 0.5; // from B to the explosion
inline constexpr int ExplosionRounds = 4;
inline constexpr double ExplosionRound = 0.4; // each round of speckles stays this long
// From B to the end of the explosion, when the keys are free again.
inline constexpr double BombWait = BombFuse + ExplosionRounds * ExplosionRound;
inline constexpr double TransporterFrame = 0.2; // each picture of the figure leaving or arriving
inline constexpr int TransporterFramesEachWay = 5;
inline constexpr double TransporterTrip = 2 * TransporterFramesEachWay * TransporterFrame;
inline constexpr double StatusShown = 2.0;       // a message stays on the status line this long
inline constexpr double LevelTimeShown = 2.0;    // the level-time window closes by itself after this
inline constexpr double ClockTick = 2.0;         // between two runs of the level clock
inline constexpr double GameOverRectangle = 0.3; // between two rectangles of the game-over overlay
} // namespace Timing

// What a blast, a switch or a pick-up leaves on the cell it clears.
inline constexpr TileCode ClearedTile = Tile::Floor;

// ---- The blast ----

// The block a bomb blasts, as steps from the bomb's own cell, row by row.
inline constexpr CellPosition kBlastBlock[] = {
    {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1},
};
inline constexpr std::size_t BlastBlockSize = std::size(kBlastBlock);

// Cells of the map, at most one block of them; the rest of the block lies outside the map.
struct BlastCells {
    std::array<CellPosition, BlastBlockSize> cells{};
    std::size_t count = 0;
    const CellPosition* begin() const { return cells.data(); }
    const CellPosition* end() const { return cells.data() + count; }
};

// The cells a bomb set at `bomb` blasts, in the block's order.
inline BlastCells blastCells(CellPosition bomb)
{
    BlastCells b;
    for (const CellPosition& d : kBlastBlock)
        if (isInMap(bomb.y + d.y, bomb.x + d.x))
            b.cells[b.count++] = {bomb.x + d.x, bomb.y + d.y};
    return b;
}

// The cells where a bomb would blast `cell`: the block turned round.
inline BlastCells bombCellsBlasting(CellPosition cell)
{
    BlastCells b;
    for (const CellPosition& d : kBlastBlock)
        if (isInMap(cell.y - d.y, cell.x - d.x))
            b.cells[b.count++] = {cell.x - d.x, cell.y - d.y};
    return b;
}

// Whether a blast clears the tile: a light wall goes, everything else stays as it was.
inline bool blastClears(TileCode t)
{
    return t == Tile::LightWall;
}

inline TileCode afterBlast(TileCode t)
{
    return blastClears(t) ? ClearedTile : t;
}

// ---- Switches and lasers ----

// A switch reaches rows and columns 1 to 99 only: a laser on row or column 0 or 100 stays.
inline bool inSwitchReach(int x, int y)
{
    return x >= 1 && x <= 99 && y >= 1 && y <= 99;
}

// The lasers switched off as a set of bits: red 1, blue 2.
inline unsigned laserBit(LaserColour colour)
{
    return colour == LaserColour::None ? 0u : 1u << (unsigned(colour) - 1);
}

// Whether the tile at (x, y) is a laser that the switches in `lasersOff` have cleared.
inline bool switchedOff(unsigned lasersOff, TileCode t, int x, int y)
{
    const LaserColour colour = laserColour(t);
    return colour != LaserColour::None && (lasersOff & laserBit(colour)) && inSwitchReach(x, y);
}

// Whether a switch of the colour clears the tile at (x, y). Switching is for good.
inline bool switchClears(LaserColour switched, TileCode t, int x, int y)
{
    return switchedOff(laserBit(switched), t, x, y);
}

inline TileCode afterSwitches(unsigned lasersOff, TileCode t, int x, int y)
{
    return switchedOff(lasersOff, t, x, y) ? ClearedTile : t;
}

// ---- What a cell is to a way ----

// The figure never enters it, whatever happens: a step against it is refused without a word,
// no blast clears it and no switch turns it off.
inline bool isPermanentWall(TileCode t)
{
    return tileInfo(t).refusesSilently && !blastClears(t) && laserColour(t) == LaserColour::None;
}

// The figure steps onto it from any side and off again and nothing happens: nothing is taken,
// no trip, no sign, no exit, no door or arrow in the way; and it stays so, since no blast
// and no switch changes it. Asked of the step rule itself, once for each tile.
inline bool isPlainGround(TileCode t)
{
    struct OneTile {
        TileCode t;
        TileCode tile(int, int) const { return t; }
        bool warpTarget(int, int, int& destX, int& destY) const
        {
            destX = destY = MapLast / 2;
            return true;
        }
    };
    static const auto plain = [] {
        std::array<bool, TileCount> table{};
        for (int code = 0; code < TileCount; ++code) {
            Walker walker;
            walker.x = walker.y = MapLast / 2;
            bool each = !blastClears(TileCode(code)) && laserColour(code) == LaserColour::None;
            for (int key : {Key::Left, Key::Up, Key::Right, Key::Down}) {
                const PressOutcome o = decideKeyPress(OneTile{TileCode(code)}, walker, key);
                each = each && o.kind == PressKind::Move && o.pickUp == PickUp::None && !o.transported && !o.sign;
            }
            table[std::size_t(code)] = each;
        }
        return table;
    }();
    return isTileCode(t) && plain[std::size_t(t)];
}

// ---- Pick-ups ----

// What taking a key or a bomb adds to the figure; the cell it lay on becomes ClearedTile.
inline void addPickUp(Walker& walker, PickUp pickUp)
{
    for (int c = 0; c < 3; ++c)
        if (pickUp == kDoorRules[c].pickUp)
            walker.hasKey[c] = true;
    if (pickUp == PickUp::Bomb)
        ++walker.bombs;
}

} // namespace virelda
