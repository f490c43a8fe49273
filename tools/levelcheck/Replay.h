// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a solution through the real rules on a headless host, to make sure that what the
// search found wins the level as the game plays it.

#include "Solver.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace virelda {
class Game;
}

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
//
// `watch` sees the game as the player would after loading (0 presses) and after each press
// that was played, a bomb's explosion included; a press after the level has ended is not.
using ReplayWatch = std::function<void(std::size_t pressesDone, const Game& game)>;
ReplayResult replay(std::string_view levelBytes, const Solution& solution, double pace, const ReplayWatch& watch = {});

} // namespace virelda::levelcheck
