// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check's verdict in a word or two and its colour, as the level list and the status bar
// show it.

#include "EditorCheck.h"

#include <QColor>
#include <QString>

namespace virelda::editor {

QString shortVerdict(Verdict verdict);
QColor verdictColour(Verdict verdict);

} // namespace virelda::editor
