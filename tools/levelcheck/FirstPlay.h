// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first play of a newcomer: a simulated player who knows only what the fog has revealed.
// It walks to the nearest ground it has not seen until the exit or the next object the
// level needs is in sight, remembers everything it has seen and reads the signs it steps
// on, keeping out of a trap once a sign has warned of it. It is an optimistic estimate, not
// a proof: it never forgets, never hesitates, picks the needed object out of the ones in
// sight, and never spends a bomb in the wrong place.

#include "SoftLocks.h"
#include "Solver.h"

#include <string>
#include <string_view>

namespace virelda::levelcheck {

struct FirstPlay {
    bool reachedExit = false;
    int presses = 0;
    int transports = 0;
    int bombs = 0;
    double seconds = 0; // at the pace, with the trips and explosions waited out
    std::string stuck;  // why the player gave up, empty when it reached the exit
    Position stuckAt;   // where it stood then
};

struct FirstPlayOptions {
    double pace = 3.0;
    int maxPresses = 20000;
};

// Plays the level through the real rules with the clock left out. `route` is a win of the
// level (the checker's shortest); the objects it uses, in its order, are the ones the
// player knows to be needed once it sees them. Of `traps`, the signed ones are heeded once
// one of their warning signs has been read.
FirstPlay estimateFirstPlay(std::string_view levelBytes, const Solution& route, const FirstPlayOptions& options = {},
                            const std::vector<SoftLock>& traps = {});

} // namespace virelda::levelcheck
