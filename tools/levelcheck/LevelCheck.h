// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole check of one level file: load it as the game does, list what a designer should
// know, find the shortest win, replay it through the real rules and weigh it against the clock.

#include "Effects.h"
#include "LevelWarnings.h"
#include "Replay.h"
#include "Solver.h"

#include <string>
#include <string_view>
#include <vector>

namespace virelda::levelcheck {

struct CheckOptions {
    double pace = 3.0; // key presses a second of a player who knows the way
    SolveLimits limits;
    // Stop as soon as the presses still needed no longer fit into the level time, with the
    // verdict that the level cannot be won in time; otherwise the route is searched for all
    // the same, so that it can be shown.
    bool stopAtLevelTime = false;
    // Search for the quickest win, the waits of bombs and trips weighed at the pace, even
    // without stopping at the level time: then "too slow" is proven when the route does not fit.
    bool quickest = false;
};

struct LevelCheck {
    bool loaded = false;
    std::string loadError;
    std::vector<LevelWarning> warnings;
    int levelSeconds = 0;
    SolveOutcome search;
    ReplayResult rulesReplay; // the clock left out
    ReplayResult timedReplay; // at the player's pace, the clock running
    double estimatedSeconds = 0;

    // The search found a win and the real rules agree.
    bool solvable() const { return search.result == SolveResult::Solved && rulesReplay.won; }
    bool unknown() const { return search.result == SolveResult::Unknown; }
    // Won in time, by the estimate and by the replay with the clock running.
    bool fits() const { return solvable() && estimatedSeconds <= double(levelSeconds) && timedReplay.won; }
};

// What a transporter trip and a bomb add to the presses: their waits in the game.
inline constexpr double SecondsPerTransport = Timing::TransporterTrip;
inline constexpr double SecondsPerBomb = Timing::BombWait;

double estimatedSeconds(const Solution& solution, double pace);

LevelCheck checkLevelData(std::string_view bytes, const CheckOptions& options = {});
LevelCheck checkLevelFile(const std::string& path, const CheckOptions& options = {});

} // namespace virelda::levelcheck
