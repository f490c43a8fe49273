// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayClock.h"

#include <QTime>

#include <chrono>
#include <cmath>
#include <utility>

namespace virelda {

namespace {
constexpr double SecondsPerDay = 86400.0;

double localTimeOfDay()
{
    // Milliseconds since local midnight, turned into seconds.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

double steadySeconds()
{
    // The steady clock's epoch is arbitrary; only differences between two readings are used.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

DayClock::DayClock()
    : DayClock(localTimeOfDay, steadySeconds)
{ }

// Members start in the order they are declared, so m_monotonic exists before m_startMonotonic
// calls it.
DayClock::DayClock(const Source& timeOfDay, Source monotonic)
    : m_monotonic(std::move(monotonic))
    , m_startOfDay(timeOfDay())
    , m_startMonotonic(m_monotonic())
{ }

double DayClock::reading() const
{
    const double since = m_monotonic() - m_startMonotonic;
    // For example, a start at 86000 s plus 500 s gives 86500, which wraps to 100.
    return std::fmod(m_startOfDay + since, SecondsPerDay);
}

} // namespace virelda
