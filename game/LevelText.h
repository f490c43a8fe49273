// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level files are single-byte Western European text (code page 1252); a file that is valid
// UTF-8, as modern editors write it, is read as UTF-8. The parser works on code points.

#include <string>
#include <string_view>

namespace virelda {

std::u32string decodeLevelText(std::string_view bytes);
std::string toUtf8(std::u32string_view text);
// For writing levels: code page 1252 bytes; characters it cannot hold become '?'.
std::string toCp1252(std::u32string_view text);
std::u32string fromUtf8(std::string_view utf8); // invalid sequences become U+FFFD

} // namespace virelda
