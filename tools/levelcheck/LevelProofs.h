// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What can be proven about a level before any search, on relaxed maps in which the player may
// do more than the game allows: if the exit cannot be reached there, it cannot be reached in
// the game either. The same maps give the search its bound on the presses still needed.

#include "CompactLevel.h"
#include "Reason.h"

#include <vector>

namespace virelda::levelcheck {

struct LevelProofs {
    // Kind None when nothing here proves that the level cannot be won.
    Reason proof;
    // Per cell: the fewest presses from the figure standing there to the win, with every
    // light wall blown, every door open and every laser off that the player can ever open
    // or switch off; -1 where the exit cannot be reached at all.
    std::vector<int> pressesToWin;
    int bombsNeeded = 0;   // the fewest bombs any win sets
    int fewestPresses = 0; // a lower bound on the presses of any win from the start
};

LevelProofs proveLevel(const CompactLevel& level, Position start, bool hasStart);

} // namespace virelda::levelcheck
