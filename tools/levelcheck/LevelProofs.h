// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What can be proven about a level before any search, on relaxed maps in which the player may
// do more than the game allows: if the exit cannot be reached there, it cannot be reached in
// the game either. The same maps give the search its bound on the presses still needed.

#include "CompactLevel.h"
#include "Reason.h"

#include <array>
#include <vector>

namespace virelda::levelcheck {

struct LevelProofs {
    // Kind None when nothing here proves that the level cannot be won.
    Reason proof;
    // The fewest presses from a figure on a cell, holding some keys with some lasers off, to
    // the win, on the map with every light wall blown; -1 where the exit cannot be reached.
    // One map per holding the player can get to: holdingMap[holding] names it, -1 for none.
    std::vector<int> pressesToWin;
    std::array<int, 32> holdingMap = filledWith(-1);
    unsigned keyMask = 0, laserMask = 0;            // the key colours with doors, the laser colours with lasers
    unsigned keysInReach = 0, lasersOffInReach = 0; // what the player can ever hold and switch off
    int toWin(Position p, unsigned keys, unsigned lasersOff) const
    {
        const int map = holdingMap[((keys & keyMask) << 2) | (lasersOff & laserMask)];
        return map < 0 ? -1 : pressesToWin[std::size_t(map) * MapSize * MapSize + cellIndex(p.x, p.y)];
    }
    static std::array<int, 32> filledWith(int v)
    {
        std::array<int, 32> a{};
        a.fill(v);
        return a;
    }
    int bombsNeeded = 0;    // the fewest bombs any win sets
    int pressesAtLeast = 0; // a lower bound on the presses of any win from the start
};

LevelProofs proveLevel(const CompactLevel& level, Position start, bool hasStart);

} // namespace virelda::levelcheck
