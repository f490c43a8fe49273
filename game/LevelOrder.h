// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of the levels in a folder, as a person counts: Level2 before Level10, and the
// editor's "01 Name", "02 Name" ... in their numbered order.

#include <string>
#include <string_view>

namespace virelda {

// Runs of digits compare by their value, everything else without regard to ASCII case; names
// that only differ there ("Level02", "level2") fall back to their bytes.
bool naturalLess(std::string_view a, std::string_view b);

// The level file after `path` in its folder: the next ".lev" file in natural order, or an
// empty string when there is none.
std::string nextLevelFile(const std::string& path);

} // namespace virelda
