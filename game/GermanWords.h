// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pieces of the German the tools write about a level: counts with their noun, and
// cells as a designer reads them.

#include <string>

namespace virelda {

// "1 Eintrag", "3 Einträge"
inline std::string countText(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "Spalte 7, Zeile 8"
inline std::string cellText(int x, int y)
{
    return "Spalte " + std::to_string(x) + ", Zeile " + std::to_string(y);
}

} // namespace virelda
