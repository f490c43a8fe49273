// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's message boxes: plain text (sign texts come from level files and are never
// markup), CR LF or CR line breaks, German buttons through Qt's translations.

#include "GameHost.h"

#include <QString>

class QWidget;

namespace virelda {

QString withQtLineBreaks(QString text);

MessageResult showMessageBox(QWidget* parent, const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons);

} // namespace virelda
