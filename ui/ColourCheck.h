// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game wants a display with thousands of colours; on fewer it asks before it starts.

#include "WindowTexts.h"

#include <QString>

#include <cstdint>

namespace virelda {

// planes x 2 to the power of the bits per pixel.
std::int64_t colourCount(int bitsPerPixel, int planes = 1);

// Below this many colours the question is asked (its text speaks of 32000).
inline constexpr std::int64_t FewestColoursWithoutQuestion = 31000;

inline bool needsColourQuestion(std::int64_t colours)
{
    return colours < FewestColoursWithoutQuestion;
}

inline const QString ColourQuestionTitle = QString::fromUtf8(WindowText::ColourQuestionTitle);
QString colourQuestionText(std::int64_t colours);

// The program's revision as the title window shows it: "Revision: " and the number with a
// leading blank where a minus sign would stand.
QString revisionText(int revision);

} // namespace virelda
