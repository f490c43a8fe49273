// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decides whether a loaded level can be won, and finds the fewest key presses that win it
// (or, against the level clock, the quickest win, the waits of bombs and transporters
// counted). First the proofs on relaxed maps (LevelProofs.h); then an A* search over the
// places where something happens: a state is what a press can change (CompactLevel.h) just
// after the figure took a bomb or a key, set a bomb that blew away a light wall, pressed a
// switch or travelled by transporter. One step of the search is the walk to such a place,
// the fewest presses on the map as it stands, and the press there. The search is guided by
// the presses the relaxed map still needs, prunes states that another state at least as
// early makes redundant, and stops once what is still needed no longer fits into the level
// time. The route is given press by press.
//
// For a program that shows the check (the level editor): give SolveLimits a progress
// callback and a cancel flag, run solve() on a worker thread, and read the outcome's reason
// (reasonText() and the cells it names) and the solution's presses (pressText()).

#include "CompactLevel.h"
#include "LevelMap.h"
#include "Reason.h"

#include <atomic>
#include <cstddef>
#include <functional>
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
    Reason reason; // why it cannot be won, or why the answer is unknown
    // A bound, proven: no win takes fewer presses. When the search counts presses (not
    // byTime) and the route is the shortest, it is the route's length, the true fewest.
    int pressesAtLeast = 0;
    // Against the clock (SolveLimits::byTime): the least seconds any win takes at the pace,
    // proven; pressesAtLeast is then what the proofs on relaxed maps show.
    double leastSeconds = 0;
    // The route is the shortest (by time: the quickest). False when a budget ran out after a
    // win was found: the route is then the best found, and pressesAtLeast what is proven.
    bool shortest = true;
    std::size_t statesExplored = 0;
    double seconds = 0;
    // Until the verdict was known: a win found (within the clock when weighed against it),
    // or none possible; the search for the shortest may go on after it.
    double decidedSeconds = 0;
    std::size_t bytesHeld = 0; // what the search held when it ended
};

struct SolveProgress {
    std::size_t states = 0;
    int pressesAtLeast = 0; // the bound proven so far
    double seconds = 0;
    // A win is known: the level can be won (within the clock when the search cuts at it), and
    // the search goes on only to find a shorter one.
    bool winFound = false;
};

struct SolveLimits {
    std::size_t maxStates = 20'000'000;
    std::size_t maxBytes = std::size_t(1024) << 20; // the whole search: states, index, lists and bounds
    double maxSeconds = 60;                         // 0: no limit
    // Once a win is known (within the clock when the search cuts at it), the search for a
    // quicker one stops when the whole search has run this long: the route is then the best
    // found, its gap to the bound told. 0: only maxSeconds. A level not yet decided is searched
    // on up to maxSeconds all the same.
    double maxSecondsOnceWon = 6;
    // The presses the level time allows at the player's pace; -1 when time plays no part.
    int maxPresses = -1;
    // Minimise the seconds a win takes at `pace` (bombs and transporter trips waited out) and
    // cut at `levelSeconds`, instead of minimising presses up to maxPresses.
    bool byTime = false;
    double pace = 0;      // presses a second: for byTime and the reason's text
    int levelSeconds = 0; //
    // By time: give up on every way that no longer fits into levelSeconds. Without it the
    // quickest win is searched for however long it takes.
    bool cutAtLevelTime = true;
    // Called from the searching thread about every tenth of a second; and read there to stop early.
    std::function<void(const SolveProgress&)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// Searches from the figure's position in a freshly loaded map (keys and bombs as a load
// leaves them: none). `hasStart` is false when the level file names no start.
SolveOutcome solve(const LevelMap& map, Position start, const SolveLimits& limits = {}, bool hasStart = true);

} // namespace virelda::levelcheck
