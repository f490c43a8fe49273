// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A host without windows: a virtual clock that moves only when the rules wait, a seeded
// random source, and a memory of what the play area and the labels would show. The level
// checker plays levels through it; tests build their recording hosts on it.

#include "Effects.h"
#include "GameHost.h"
#include "RandomSource.h"

#include <array>
#include <functional>

namespace virelda {

class HeadlessHost : public GameHost {
public:
    HeadlessHost();

    // What the windows would show.
    std::array<CellPicture, ViewCells> view{};
    std::string statusText = "Statustext";
    std::string bombCount = "1x";
    std::string timeLabel = "0:00";
    std::array<bool, 3> keySlots{};
    bool levelClockRunning = false;
    bool bombTimerRunning = false;
    int gameOverRectanglesShown = 0;
    bool gameOverLabelShown = false;
    bool victoryShown = false;

    // The virtual clock, in seconds since midnight.
    double now = 8 * 3600.0;

    // What the timers run when they fire; the status timer clears the status line itself.
    std::function<void()> onLevelClock;
    std::function<void()> onBombTimer;
    // What a modal box does while it is open (a test may load a level there); by default
    // the player reads it at once.
    std::function<MessageResult(const std::string& text, const std::string& title)> onMessageBox;
    double levelTimeWindowSeconds = Timing::LevelTimeShown;

    // Lets virtual time pass while events are served: due timers fire in time order.
    void serveEvents(double seconds);
    // Lets time pass with no events served, as a busy wait does.
    void advance(double seconds);

    void setStatusText(const std::string& text) override { statusText = text; }
    void armStatusTimer() override;
    void showKeys(bool green, bool red, bool violet) override { keySlots = {green, red, violet}; }
    void setBombCount(const std::string& text) override { bombCount = text; }
    void setTimeLabel(const std::string& text) override { timeLabel = text; }
    void setLevelClockRunning(bool running) override;
    void setBombTimerRunning(bool running) override;
    void setViewCell(int cell, CellPicture picture) override;
    void repaintViewCellNow(int) override { }
    void showGameOverRectangle(int index) override { gameOverRectanglesShown = index + 1; }
    void showGameOverLabel() override { gameOverLabelShown = true; }
    void hideGameOver() override;
    void showLevelTime(const std::string&) override { serveEvents(levelTimeWindowSeconds); }
    void showVictory() override { victoryShown = true; }
    MessageResult messageBox(const std::string&, const std::string&, MessageIcon, MessageButtons buttons) override;
    void processEvents() override { serveEvents(0.0); }
    void waitProcessingEvents(double seconds) override { serveEvents(seconds); }
    void sleep(double seconds) override { advance(seconds); }
    double clockReading() override { return now; }
    void seedRandom(double seed) override { random.seed(seed); }
    double randomNumber() override { return random.next(); }

    RandomSource random;

private:
    static constexpr double Never = -1.0;
    // Due times on a clock that does not wrap at midnight.
    double m_elapsed = 0.0;
    double m_levelClockDue = Never;
    double m_bombDue = Never;
    double m_statusDue = Never;
};

} // namespace virelda
