// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Soft-locks: places a player can get into from which the exit can no longer be reached, so
// that the level is lost although the clock still runs. Bombs spent where they blow away
// nothing that matters, one-way tiles and transporters that lead into a part of the level
// with no way out are the usual causes.

#include "LevelMap.h"
#include "Solver.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace virelda::levelcheck {

enum class SoftLockKind {
    Bomb,        // a bomb set where it blows away too little: one is missing later
    OneWay,      // a step onto or off a one-way tile that cannot be walked back
    Transporter, // a trip with no way back to where the exit can be reached
    Step,        // any other step that cannot be undone (off row or column 0 after a trip)
};

const char* softLockKindName(SoftLockKind kind); // "bomb", "one_way", "transporter", "step"

struct SoftLock {
    SoftLockKind kind{};
    std::string text;            // German, for the designer: what happens and where
    std::vector<Press> way;      // the fewest presses from the start into it, the fatal one last
    Position from;               // where the figure stands when it makes the fatal press
    std::vector<Position> cells; // the cells of the fatal press: the bomb's cell, the one-way
                                 // tile and the cell beyond it, the transporter and its destination
    bool signedWay = false;      // every way into it crosses a sign
    Position sign;               // when signed: the last sign on the way above
    std::string signText;
    std::vector<Position> warningSigns; // when signed: the signs near it that every way crosses one of

    // When signed: every cell and press that leads into it, whatever the figure holds. A
    // player who has read one of its warning signs keeps away from these.
    struct Entry {
        Position from;
        Press press{};
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> entries;
};

struct SoftLockReport {
    std::vector<SoftLock> locks; // in the order of their ways' lengths
    bool complete = false;       // every reachable state was looked at; otherwise some may be missing
    std::size_t states = 0;      // the places found: what the figure holds and what changed on the map
    // The budget that cut it short, as the route's search names its own (budgetName): None,
    // StateBudget (on places), MemoryBudget, TimeBudget or Cancelled.
    ReasonKind stoppedBy = ReasonKind::None;
    double limit = 0; // the bound that stopped it: places, megabytes or seconds
};

struct SoftLockLimits {
    // On the places: each is what the figure holds and what has changed on the map, with
    // every cell the figure can walk to that way.
    std::size_t maxStates = 2'000'000;
    std::size_t maxBytes = std::size_t(1024) << 20;
    double maxSeconds = 3.0;                   // open maps with many bombs have more states than anyone can list
    const std::atomic<bool>* cancel = nullptr; // read now and then: stop as if the bound was hit
};

// Looks at every state the figure can reach from `start` in a freshly loaded map. Each trap
// is reported once, with the first press that leads into it: bombs as one trap, every
// one-way tile and every transporter as a trap of its own. A trap with a way into it that
// passes no sign is reported as unsigned. What is reported is proven even when the bound
// cut the search short.
SoftLockReport findSoftLocks(const LevelMap& map, Position start, const SoftLockLimits& limits = {});

} // namespace virelda::levelcheck
