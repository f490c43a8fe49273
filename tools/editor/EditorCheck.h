// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level checker's verdict on the level being edited: the same search and replay as
// virelda-levelcheck, run on the file the editor would save, told in German.

#include "LevelCheck.h"
#include "LevelWriter.h"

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
};

EditorCheck checkDesign(const LevelDesign& design, const levelcheck::CheckOptions& options = {});

} // namespace virelda::editor
