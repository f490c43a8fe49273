// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level checker's verdict on the level being edited: the same search and replay as
// virelda-levelcheck, run on the file the editor would save, told in German.

#include "LevelCheck.h"
#include "LevelWriter.h"
#include "SoftLocks.h"

#include <string>
#include <vector>

namespace virelda::editor {

enum class Verdict { NoStart, NoExit, Fits, TooSlow, Unwinnable, GaveUp, ReplayFailed };

struct EditorCheck {
    Verdict verdict = Verdict::NoStart;
    levelcheck::LevelCheck check;       // empty when there is no start or no exit
    std::vector<CellPosition> route;    // the start, then where the figure stands after each press
    std::vector<CellPosition> bombsSet; // where the way sets its bombs
    std::string headline;               // the verdict in one German sentence
    std::vector<std::string> details;   // the shortest way, the time against the level time, warnings
    // Where the level can be lost while the clock still runs, and whether the search for
    // them looked at everything.
    std::vector<levelcheck::SoftLock> softLocks;
    bool softLocksComplete = true;
};

// With traps, also the soft-locks and a newcomer's first play through the fog.
EditorCheck checkDesign(const LevelDesign& design, const levelcheck::CheckOptions& options = {}, bool withTraps = true);

} // namespace virelda::editor
