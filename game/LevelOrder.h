// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of the levels in a folder, as a person counts: Level2 before Level10, and the
// editor's "01 Name", "02 Name" ... in their numbered order.

#include "Records.h"

#include <string>
#include <string_view>

namespace virelda {

// Runs of digits compare by their value, everything else without regard to ASCII case; names
// that only differ there ("Level02", "level2") fall back to their bytes.
bool naturalLess(std::string_view a, std::string_view b);

// The level file after `path` in its folder: the next ".lev" file in natural order, or an
// empty string when there is none.
std::string nextLevelFile(const std::string& path);

// The level New game offers after a restart, from the records: the one after the level played
// last if that was won, else that level again; a won last level of its folder is offered
// again too. Empty when nothing was played or that file is gone.
std::string levelToOffer(const RecordBook& book);

} // namespace virelda
