// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a solution through the real rules on a headless host, to make sure that what the
// search found wins the level as the game plays it.

#include "Solver.h"

#include <string_view>

namespace virelda::levelcheck {

struct ReplayResult {
    bool won = false;        // the victory window opened after the last press, not before
    bool timeRanOut = false; // the level clock ended the game first
    int divergedAt = -1;     // the first press after which the figure stood elsewhere than the search said
    Position expected;       // at that press
    Position actual;
    double seconds = 0; // virtual time from the end of loading to the last press
};

// With pace > 0 the level clock runs and the player presses that many keys a second; after B
// the player waits until the bomb has exploded. With pace 0 the clock is left out, so only
// the rules decide.
ReplayResult replay(std::string_view levelBytes, const Solution& solution, double pace);

} // namespace virelda::levelcheck
