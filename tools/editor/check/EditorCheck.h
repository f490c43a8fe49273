// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level checker's verdict on the level being edited: the same search and replay as
// virelda-levelcheck, run on the file the editor would save, told in German.

#include "LevelCheck.h"
#include "LevelWriter.h"
#include "SoftLocks.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace virelda::editor {

// CheckFailed: the check itself broke off (out of memory, say); the headline says why.
enum class Verdict { NoStart, NoExit, Fits, TooSlow, Unwinnable, GaveUp, Cancelled, ReplayFailed, CheckFailed };

struct EditorCheck {
    Verdict verdict = Verdict::NoStart;
    levelcheck::LevelCheck check;       // empty when there is no start or no exit
    std::vector<CellPosition> route;    // the start, then where the figure stands after each press
    std::vector<CellPosition> bombsSet; // where the way sets its bombs
    std::string headline;               // the verdict in one German sentence, with its reason
    // The cells the reason is about: the walls round a shut-in exit, the doors and keys of a
    // chain, the light walls that need more bombs.
    std::vector<CellPosition> reasonCells;
    std::vector<std::string> details; // the shortest way, the time against the level time, warnings
    // Where the level can be lost while the clock still runs, and whether the search for
    // them looked at everything.
    std::vector<levelcheck::SoftLock> softLocks;
    bool softLocksComplete = true;
    levelcheck::ReasonKind softLockStop = levelcheck::ReasonKind::None; // the budget that stopped that search
    double softLockLimit = 0;                                           // places, megabytes or seconds
    // Seconds after which that search gave up before its time bound, having found no win and
    // seen at its pace that it would reach none in time; 0 when it did not stop that way.
    double softLockEarlySeconds = 0;
};

// With traps, also the soft-locks and a newcomer's first play through the fog. A check whose
// options carry a cancel flag that is set before the search ends looks for no traps. A check
// that fails on the way (an exception anywhere in it) is the verdict CheckFailed, never a
// throw: it runs on a worker thread, and the editor must outlive it.
EditorCheck checkDesign(const LevelDesign& design, const levelcheck::CheckOptions& options = {}, bool withTraps = true);

// A check running on another thread: how far it has got, read by the window for its progress
// line, and the flag that stops it.
struct CheckRun {
    std::atomic<std::size_t> states{0};
    std::atomic<int> pressesAtLeast{0}; // no way to the exit is shorter, proven so far
    std::atomic<bool> winFound{false};  // the level can be won; the search looks for a quicker way
    std::atomic<bool> lookingForTraps{false};
    std::atomic<bool> cancel{false};
};

// What the way found is, in the words of the check panel and the way list: the quickest, or
// the best one found before the search stopped.
std::string wayName(const levelcheck::SolveOutcome& search);

// The editor's full check (Prüfen), reporting to `run` and stopping when it is told to.
EditorCheck checkDesign(const LevelDesign& design, CheckRun& run);

} // namespace virelda::editor
