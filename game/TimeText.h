// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace virelda {

// Minutes, ":", seconds with a leading 0 when they have one digit: 1:45, 0:05, 12:00.
std::string timeText(int minutes, int seconds);

// Seconds from one clock reading to a later one, right across midnight.
double elapsedSince(double earlier, double now);

// Rounds to the nearest whole number, halves to even, and clamps to 16 bits.
std::int16_t roundToInt16(double value);

} // namespace virelda
