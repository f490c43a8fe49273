// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's own file dialog for levels, dressed for a German desktop: dates as the
// German locale writes them, every column wide enough, and the player's and the game's level
// folders in its side bar under their German names. And how a recent file is named in the
// menu: its name with its folder, so that two files of the same name tell themselves apart.

#include <QString>

class QFileDialog;

namespace virelda::editor {

struct LevelFolders {
    QString own;  // Eigene Levels
    QString game; // Levels des Spiels
};

// Dresses an open or save dialog (Qt's own, not the platform's).
void dressLevelFileDialog(QFileDialog& dialog, const LevelFolders& folders);

// "Gang.lev – ~/levels/alt": the folder with the home as "~", its start cut when it is long.
QString recentFileLabel(const QString& path);

} // namespace virelda::editor
