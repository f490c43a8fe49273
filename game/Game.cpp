// SPDX-License-Identifier: GPL-3.0-or-later
#include "Game.h"

#include "TimeText.h"

#include <algorithm>

namespace virelda {

Game::Game(GameHost& host)
    : m_host(host)
{ }

void Game::DisplayStatusText(const std::string& text)
{
    // Leading and trailing spaces are trimmed before the host sees the text; an empty or all-space
    // text clears the line. For example, "  Hallo " gives first 2, last 6 and the substring
    // "Hallo".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        m_host.setStatusText("");
        return;
    }
    const auto last = text.find_last_not_of(' ');
    m_host.setStatusText(text.substr(first, last - first + 1));
}

void Game::ShowMessage(const std::string& text)
{
    DisplayStatusText(text);
    // Arming the status timer makes the message clear itself StatusShown seconds later.
    m_host.armStatusTimer();
}

void Game::KeyChanged()
{
    m_host.showKeys(m_state.HasGreenKey, m_state.HasRedKey, m_state.HasVioletKey);
    m_host.armStatusTimer();
}

void Game::RefreshWeaponDisplay()
{
    // Shows the count with an "x" after it, e.g. 3 bombs give "3x".
    m_host.setBombCount(std::to_string(m_state.Bombs) + "x");
}

void Game::Warte(double zeit)
{
    const double start = m_host.clockReading();
    for (;;) {
        const double e = elapsedSince(start, m_host.clockReading());
        if (e > zeit)
            return;
        // The loop returns only once the elapsed time is strictly past the wait, so the extra half
        // millisecond lets the next check pass.
        m_host.sleep(std::max(zeit - e, 0.0) + 0.0005); // sleep to just past the deadline, no spinning
    }
}

void Game::waitServingEvents(double seconds)
{
    const double start = m_host.clockReading();
    for (;;) {
        const double e = elapsedSince(start, m_host.clockReading());
        if (e > seconds)
            return;
        // Same loop as Warte, but events are served while waiting, so the level clock and bomb
        // timer can fire within it.
        m_host.waitProcessingEvents(std::max(seconds - e, 0.0) + 0.0005);
    }
}

} // namespace virelda
