// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why the checker says what it says: a verdict that a level cannot be won comes with the proof
// behind it and the cells it is about, so that the editor can mark them.

#include "CompactLevel.h"

#include <string>
#include <vector>

namespace virelda::levelcheck {

enum class ReasonKind {
    None,
    NoStart,
    NoExit,
    ExitShutIn,       // with every light wall blown, every door open and every laser off
    StartShutIn,      // the same, told from the start's side when that side is smaller
    KeyOutOfReach,    // a key the way needs lies behind doors or lasers it would open itself
    NoKey,            // the way needs a key of a colour the level does not have
    SwitchOutOfReach, // the same for a laser switch
    NoSwitch,         //
    TooFewBombs,      // the light walls on any way need more bombs than the player can reach
    TooLittleTime,    // the fewest presses take longer than the level time at the pace
    NoRoute,          // the search has tried every state: no press sequence wins
    StateBudget,      // unknown: the search reached the largest number of states it may keep
    TimeBudget,       // unknown: the search ran out of the seconds it was given
    MemoryBudget,     // unknown: the search reached the memory it may use
    Cancelled,        // unknown: the caller stopped the search
};

struct Reason {
    ReasonKind kind = ReasonKind::None;
    std::vector<Position> cells; // what the reason is about: walls round the exit, doors, keys, light walls
    unsigned colours = 0;        // KeyOutOfReach, NoKey: keys green 1, red 2, violet 4; switches: red 1, blue 2
    int needed = 0;              // bombs (TooFewBombs) or presses (TooLittleTime, budgets: a lower bound)
    int available = 0;           // bombs the player can reach (TooFewBombs), a caged one less its blast
    int caged = 0;               // TooFewBombs: bombs in cages of light walls, counted that way
    double pace = 0;             // TooLittleTime: presses a second
    int levelSeconds = 0;        // TooLittleTime
    std::size_t states = 0;      // NoRoute and the budgets
    double seconds = 0;          // the budgets; TooLittleTime: the least seconds any win takes, when weighed
    double limit = 0;            // the budget that ran out: states, seconds or megabytes
    std::size_t bytes = 0;       // MemoryBudget: what the search held when it stopped
};

// The reason as one German sentence for the designer.
std::string reasonText(const Reason& reason);

// A number with one decimal place and a German decimal comma: "2,5".
std::string germanDecimal(double value);

// The budget a search gave up on, as the command line names it ("states", "seconds",
// "memory"), or "cancelled"; empty when it did not give up.
std::string budgetName(ReasonKind kind);

} // namespace virelda::levelcheck
