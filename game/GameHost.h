// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the rules and the windows. The rules act on the screen, the timers,
// the clock and chance only through this interface; the main window implements it,
// tests and tools give their own.

#include <cstdint>
#include <string>
#include <string_view>

namespace virelda {

// The play area: 15 x 11 picture cells, cell k in column k % 15 and row k / 15.
inline constexpr int ViewColumns = 15;
inline constexpr int ViewRows = 11;
inline constexpr int ViewCells = ViewColumns * ViewRows;
inline constexpr int FigureCell = 66; // column 6, row 4: six cells left of it, eight right, four above, six below
inline constexpr int WarpFrameCount = 10;
inline constexpr int GameOverRectangles = 7;

struct CellPicture {
    enum Kind : std::uint8_t { None, Tile, WarpFrame };
    Kind kind = None;
    std::int16_t index = 0;

    static CellPicture none() { return {}; }
    static CellPicture tile(int code) { return {Tile, std::int16_t(code)}; }
    static CellPicture warpFrame(int frame) { return {WarpFrame, std::int16_t(frame)}; }
    friend bool operator==(const CellPicture&, const CellPicture&) = default;
};

enum class MessageIcon { None, Information, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

class GameHost {
public:
    virtual ~GameHost() = default;

    // Status line, key slots, bomb counter and clock label.
    virtual void setStatusText(const std::string& text) = 0;
    virtual void armStatusTimer() = 0; // the status line clears itself 2 s later
    virtual void showKeys(bool green, bool red, bool violet) = 0;
    virtual void setBombCount(const std::string& text) = 0;
    virtual void setTimeLabel(const std::string& text) = 0;

    // Timers: the level clock ticks every 2000 ms, the bomb timer fires once after 500 ms.
    virtual void setLevelClockRunning(bool running) = 0;
    virtual void setBombTimerRunning(bool running) = 0;

    // The play area.
    virtual void setViewCell(int cell, CellPicture picture) = 0;
    virtual void repaintViewCellNow(int cell) = 0;
    virtual void showGameOverRectangle(int index) = 0; // shows and repaints it at once
    virtual void showGameOverLabel() = 0;
    virtual void hideGameOver() = 0;

    // Modal windows; each returns when it has closed.
    virtual void showLevelTime(const std::string& timeText) = 0;
    virtual void showVictory() = 0;
    virtual MessageResult messageBox(const std::string& text, const std::string& title, MessageIcon icon,
                                     MessageButtons buttons) = 0;

    // Events, time and chance.
    virtual void processEvents() = 0;
    virtual void waitProcessingEvents(double seconds) = 0; // serves events meanwhile
    virtual void sleep(double seconds) = 0;                // serves no events
    virtual double clockReading() = 0;                     // seconds since midnight
    virtual void seedRandom(double seed) = 0;
    virtual double randomNumber() = 0; // uniform in [0, 1)

    // The course of a level, for the player's records; nothing on the screen follows from them.
    // A level has started from these file bytes with its clock running; it has been won (the
    // exit reached) or lost (the time ran out).
    virtual void levelStarted(std::string_view /*levelBytes*/) { }
    virtual void levelEnded(bool /*won*/) { }
};

} // namespace virelda
