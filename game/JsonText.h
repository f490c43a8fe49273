// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A JSON string, quoted and escaped, for the records file and the level checker's output.

#include <string>
#include <string_view>

namespace virelda {

// Quotes and escapes the text. Text that need not be UTF-8 (a path) is written with U+FFFD for
// every byte that does not belong to a valid sequence, so the JSON stays valid.
std::string jsonString(std::string_view text);

} // namespace virelda
