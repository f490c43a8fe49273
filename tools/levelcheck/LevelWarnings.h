// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a level designer wants to hear about a file that the game loads without a word.

#include "LevelFile.h"
#include "LevelMap.h"

#include <string>
#include <vector>

namespace virelda::levelcheck {

enum class WarningKind {
    NoLevelTime,           // the file ends before its two time records
    UnknownToken,          // the record repeats the tile of the record before it
    OutsideMap,            // the record changes nothing
    SameCell,              // a later record overwrites an earlier one
    TransporterOutsideMap, // the transporter carries nobody
    TransporterOntoWall,   // the figure would be put into a wall
    SignCut,               // the text goes on past 100 characters
    SignEndsAtComma,       // the rest of the line is read as the next record
    NoStart,
    NoExit,
};

struct LevelWarning {
    int line = 0; // 0 when the warning is about the whole file
    WarningKind kind{};
    std::string text;
};

// `loaded` is the map as the game loaded the same file, for what lies at transporter destinations.
std::vector<LevelWarning> levelWarnings(const LevelFileContents& contents, const LevelMap& loaded);

} // namespace virelda::levelcheck
