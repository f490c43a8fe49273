// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeText.h"

#include <cmath>
#include <cstdint>

namespace virelda {

std::string timeText(int minutes, int seconds)
{
    std::string text = std::to_string(minutes) + ":";
    if (seconds >= 0 && seconds <= 9)
        text += "0";
    return text + std::to_string(seconds);
}

double elapsedSince(double earlier, double now)
{
    constexpr double day = 86400.0;
    double e = now - earlier;
    if (e < 0)
        e += day; // the clock started again at midnight
    if (e < 0 || e >= day)
        e = 0; // a reading from nowhere near: count nothing rather than a day
    return e;
}

std::int16_t roundToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    if (r < INT16_MIN)
        return INT16_MIN;
    if (r > INT16_MAX)
        return INT16_MAX;
    return std::int16_t(r);
}

} // namespace virelda
