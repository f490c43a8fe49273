// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace virelda {

// The folder of the levels that come with the game: "levels" beside the program in the build,
// "../share/virelda/levels" from the program once installed; the program's own folder when
// neither exists.
QString levelsFolder();

} // namespace virelda
