// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessHost.h"

#include "Effects.h"

#include <cmath>

namespace virelda {

HeadlessHost::HeadlessHost()
{
    // A fixed seed makes every headless run draw the same random numbers until seedRandom seeds
    // again.
    random.seed(1.0);
}

void HeadlessHost::advance(double seconds)
{
    if (seconds > 0) {
        // now wraps at a day, like clockReading, while m_elapsed never wraps, so due times stay
        // comparable. For example, now 86399 plus 2 gives 1. Zero or negative steps change
        // nothing.
        now = std::fmod(now + seconds, 86400.0);
        m_elapsed += seconds;
    }
}

void HeadlessHost::armStatusTimer()
{
    // Re-arming replaces any earlier due time.
    m_statusDue = m_elapsed + Timing::StatusShown;
}

void HeadlessHost::setLevelClockRunning(bool running)
{
    levelClockRunning = running;
    m_levelClockDue = running ? m_elapsed + Timing::ClockTick : Never;
}

void HeadlessHost::setBombTimerRunning(bool running)
{
    bombTimerRunning = running;
    m_bombDue = running ? m_elapsed + Timing::BombFuse : Never;
}

void HeadlessHost::setViewCell(int cell, CellPicture picture)
{
    if (cell >= 0 && cell < ViewCells)
        view[std::size_t(cell)] = picture;
}

void HeadlessHost::hideGameOver()
{
    gameOverRectanglesShown = 0;
    gameOverLabelShown = false;
}

MessageResult HeadlessHost::messageBox(const std::string& text, const std::string& title, MessageIcon,
                                       MessageButtons buttons)
{
    if (onMessageBox)
        return onMessageBox(text, title);
    // With no handler, events already due are served, then the box answers Yes to a YesNo question
    // and Ok otherwise.
    serveEvents(0.0);
    return buttons == MessageButtons::YesNo ? MessageResult::Yes : MessageResult::Ok;
}

void HeadlessHost::serveEvents(double seconds)
{
    const double end = m_elapsed + std::max(seconds, 0.0);
    for (;;) {
        // The earliest due timer at or before the end of this stretch of time.
        double due = Never;
        int which = 0;
        // Dues are re-read on every pass, so a timer that a callback re-arms inside this stretch
        // still fires. On equal due times the strict comparison picks the lower index: clock, then
        // bomb, then status.
        const double dues[3] = {m_levelClockDue, m_bombDue, m_statusDue};
        for (int i = 0; i < 3; ++i)
            if (dues[i] != Never && dues[i] <= end && (due == Never || dues[i] < due))
                due = dues[i], which = i;
        if (due == Never)
            break;
        // Time moves to the firing moment before the callback runs. If a sleep already went past
        // it, the negative step is ignored. For example, due 10 and elapsed 15 make the next clock
        // tick 17, not 12.
        advance(due - m_elapsed);
        if (which == 0) {
            // A periodic timer that fell behind fires once and goes on from now.
            m_levelClockDue = due + Timing::ClockTick;
            if (m_levelClockDue <= m_elapsed)
                m_levelClockDue = m_elapsed + Timing::ClockTick;
            if (onLevelClock)
                onLevelClock();
        } else if (which == 1) {
            // Cleared before the callback, so Explode may start the timer again.
            m_bombDue = Never; // single shot until started again
            bombTimerRunning = false;
            if (onBombTimer)
                onBombTimer();
        } else {
            m_statusDue = Never;
            statusText.clear();
        }
    }
    // The rest of the stretch passes. If callbacks already went beyond the end, nothing more
    // passes.
    advance(end - m_elapsed);
}

} // namespace virelda
