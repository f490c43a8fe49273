// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a level file does differently from the way the game writes levels, told to the
// designer in German before the editor overwrites it in the game's form.

#include "LevelFile.h"
#include "LevelWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace virelda::editor {

// Empty when the bytes are exactly what the game would write for their level. Otherwise one
// German sentence (UTF-8) for each kind of difference found, with a line as example.
std::vector<std::string> levelFormNotes(std::string_view bytes, const LevelFileContents& contents,
                                        const LevelDesign& design);

// Why the bytes do not look like a level file, in German; empty when they do. A level begins
// with its two time records ("SEC…", "MIN…") and holds text only: no control characters
// but tabs and line ends.
std::string notALevelReason(std::string_view bytes);

// Cells whose object the game would read differently from a file written for the design:
// characters code page 1252 cannot hold, a comma or a line end in a sign text.
std::vector<CellPosition> cellsChangedByWriting(const LevelDesign& design);

} // namespace virelda::editor
