// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pieces of the German the tools write about a level: counts with their noun, and
// cells as a designer reads them.

#include <cstddef>
#include <string>

namespace virelda {

// A whole number with German thousands separators: "4.202.311".
inline std::string germanCount(unsigned long long n)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about std::string::insert inlined here.
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += '.';
        text += digits[i];
    }
    return text;
}

// "1 Eintrag", "3 Einträge", "4.202.311 Zustände"
inline std::string countText(long long n, const char* one, const char* many)
{
    const std::string digits = n < 0 ? "-" + germanCount(0ull - static_cast<unsigned long long>(n))
                                     : germanCount(static_cast<unsigned long long>(n));
    return digits + " " + (n == 1 ? one : many);
}

// "Spalte 7, Zeile 8"
inline std::string cellText(int x, int y)
{
    return "Spalte " + std::to_string(x) + ", Zeile " + std::to_string(y);
}

} // namespace virelda
