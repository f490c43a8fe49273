// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace virelda {

// The folder of the levels that come with the game: "levels" beside the program in the build,
// the installed levels folder (share/games/virelda/levels beside the games folder) once
// installed; the program's own folder when neither exists.
QString levelsFolder();

// The same search from a given program folder.
QString levelsFolderFrom(const QString& programFolder);

// The second set of levels that come with the game, "levels2" beside the folder of the
// first; empty when it does not exist.
QString secondLevelsFolder(const QString& levels);

// The player's own levels, where the editor saves new ones: virelda/levels in the XDG data
// home (~/.local/share unless XDG_DATA_HOME says otherwise). It may not exist yet.
QString playerLevelsFolder();

} // namespace virelda
