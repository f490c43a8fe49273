// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds the fewest key presses that win a loaded level, by a breadth-first search over what
// a press can change: where the figure stands, the keys it holds, the bombs it carries and
// has taken, the light walls blown away and the lasers switched off. Everything else a
// press does (signs read, keys taken twice, messages) cannot change where the figure may go.

#include "CompactLevel.h"
#include "LevelMap.h"

#include <cstddef>
#include <string>
#include <vector>

namespace virelda::levelcheck {

struct Solution {
    std::vector<Press> presses;
    std::vector<Position> positions; // where the figure stands after each press
    int transports = 0;              // transporter trips on the way
    int bombs = 0;                   // bombs set (each waited out until it has exploded)
};

enum class SolveResult { Solved, Unwinnable, Unknown };

struct SolveOutcome {
    SolveResult result = SolveResult::Unknown;
    Solution solution;
    std::size_t statesExplored = 0;
};

struct SolveLimits {
    std::size_t maxStates = 2'000'000;
    std::size_t maxBytes = std::size_t(512) << 20; // the whole search, states and index together
};

// Searches from the figure's position in a freshly loaded map (keys and bombs as a load
// leaves them: none).
SolveOutcome solve(const LevelMap& map, Position start, const SolveLimits& limits = {});

} // namespace virelda::levelcheck
