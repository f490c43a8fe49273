// SPDX-License-Identifier: GPL-3.0-or-later
// The level clock, victory and game over.

#include "Game.h"

#include "TimeText.h"

namespace virelda {

void Game::ClockTick()
{
    // Real elapsed time is measured, so late or merged ticks lose no time.
    const double now = m_host.clockReading();
    const double e = elapsedSince(m_state.LastTick, now);
    m_state.Seconds = roundToInt16(double(m_state.Seconds) - e);
    m_state.LastTick = now;
    if (m_state.Seconds < 0) {
        // However far below zero it fell, the seconds start again at 59.
        m_state.Seconds = 59;
        if (m_state.Minutes > INT16_MIN)
            --m_state.Minutes;
        if (m_state.Minutes < 0) {
            EndGame();
            return;
        }
    }
    m_host.setTimeLabel(timeText(m_state.Minutes, m_state.Seconds));
}

void Game::EndGame()
{
    // The level is over from the first moment: keys that wait in the queue must not move
    // the figure while the overlay closes in or the box is open.
    m_levelInPlay = false;
    m_host.levelEnded(false);
    const std::uint64_t serial = m_levelSerial;
    for (int i = 0; i < GameOverRectangles; ++i) {
        m_host.showGameOverRectangle(i);
        Warte(Timing::GameOverRectangle);
    }
    m_host.showGameOverLabel();
    m_host.setLevelClockRunning(false);
    m_host.setTimeLabel("0:00");
    m_host.processEvents();
    if (serial != m_levelSerial)
        return; // a new level was started meanwhile: its keys stay free and the box is not its own
    m_state.InputLocked = true;
    m_host.messageBox(Text::GameOverText, Text::GameOverTitle, MessageIcon::Information, MessageButtons::Ok);
    if (serial == m_levelSerial)
        m_host.setTimeLabel("0:00");
}

void Game::FinishGame()
{
    m_levelInPlay = false;
    m_host.levelEnded(true); // with the time left still in the state
    const std::uint64_t serial = m_levelSerial;
    m_host.setLevelClockRunning(false);
    m_host.setTimeLabel("0:00");
    m_host.processEvents();
    if (serial != m_levelSerial)
        return; // a new level was started meanwhile
    m_state.InputLocked = true;
    m_host.showVictory();
    if (serial == m_levelSerial)
        m_host.setTimeLabel("0:00");
}

} // namespace virelda
