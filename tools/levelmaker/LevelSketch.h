// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level drawn as text, as the .map files in this folder hold them: a few header lines,
// then "map:" and the map, one character a cell in the legend of SketchLegend.h.
//
//   time: 2:30                  the level time, minutes:seconds
//   origin: 1 1                 column and row of the map's first character (default 1 1)
//   sign C: text                a sign on every cell drawn as C
//   warp C: D                   transporters drawn as C lead to the one cell drawn as D
//                               (a spot that gets no record of its own, or S for the start)
//   warp C: 45 12               ... or to column 45, row 12
//   ; anything                  a comment
//
// The characters of signs, transporters and destinations must lie outside the legend.

#include "LevelWriter.h"

#include <optional>
#include <string>
#include <string_view>

namespace virelda::levelmaker {

struct SketchResult {
    std::optional<LevelDesign> design; // nothing when the sketch has an error
    std::string error;                 // "line 12: ..." or a sentence about the whole map
};

SketchResult readLevelSketch(std::string_view text);

// One line for a designer: "2:30, start 25,32, columns 1-46, rows 1-38, 477 records".
std::string designSummary(const LevelDesign& design);

} // namespace virelda::levelmaker
