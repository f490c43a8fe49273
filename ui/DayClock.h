// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock the rules read: seconds since midnight, as the level clock, the waits and the seed
// of the background expect, but advancing with the system's monotonic clock. The time of day
// is read once, when the clock is made; after that a daylight-saving switch or a correction
// of the system time during play neither takes an hour off the level nor ends a wait at once.

#include <functional>

namespace virelda {

class DayClock {
public:
    using Source = std::function<double()>; // seconds

    // The local time of day and the system's monotonic clock.
    DayClock();
    DayClock(const Source& timeOfDay, Source monotonic);

    // Seconds since midnight, starting again at zero once a day has passed.
    double reading() const;

private:
    Source m_monotonic;
    double m_startOfDay = 0.0;
    double m_startMonotonic = 0.0;
};

} // namespace virelda
