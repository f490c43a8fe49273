// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless host that also writes down, in order, what the rules asked of the windows.

#include "HeadlessGame.h"
#include "HeadlessHost.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace virelda {
// Lets gtest print a CellPicture in a failed comparison as "none", "tile N" or "frame N"; the
// index is left out only for None.
inline void PrintTo(const CellPicture& p, std::ostream* os)
{
    *os << (p.kind == CellPicture::None ? "none" : p.kind == CellPicture::Tile ? "tile " : "frame ");
    if (p.kind != CellPicture::None)
        *os << p.index;
}
} // namespace virelda

namespace virelda::test {

// Most overrides pass the call on to HeadlessHost, so the headless state still changes, and append
// a short tag to calls. A test can then check both the final picture and the order in which the
// rules asked for things.
class RecordingHost : public HeadlessHost {
public:
    // One tag per request, such as "status:...", "keys:G-V" or "bombtimer:on"; Play::load clears
    // it along with messages.
    std::vector<std::string> calls;
    std::vector<std::string> messages;   // status texts that were not empty
    std::vector<std::string> boxes;      // "title|text" of every message box
    std::vector<std::string> levelTimes; // texts shown in the level-time window
    int victories = 0;

    void setStatusText(const std::string& text) override
    {
        HeadlessHost::setStatusText(text);
        calls.push_back("status:" + text);
        if (!text.empty())
            messages.push_back(text);
    }
    void armStatusTimer() override
    {
        HeadlessHost::armStatusTimer();
        calls.push_back("arm");
    }
    void showKeys(bool green, bool red, bool violet) override
    {
        HeadlessHost::showKeys(green, red, violet);
        calls.push_back(std::string("keys:") + (green ? "G" : "-") + (red ? "R" : "-") + (violet ? "V" : "-"));
    }
    void setBombCount(const std::string& text) override
    {
        HeadlessHost::setBombCount(text);
        calls.push_back("bombs:" + text);
    }
    void setTimeLabel(const std::string& text) override
    {
        HeadlessHost::setTimeLabel(text);
        calls.push_back("time:" + text);
    }
    void setLevelClockRunning(bool running) override
    {
        HeadlessHost::setLevelClockRunning(running);
        calls.push_back(running ? "clock:on" : "clock:off");
    }
    void setBombTimerRunning(bool running) override
    {
        HeadlessHost::setBombTimerRunning(running);
        calls.push_back(running ? "bombtimer:on" : "bombtimer:off");
    }
    void setViewCell(int cell, CellPicture picture) override
    {
        HeadlessHost::setViewCell(cell, picture);
        // Only warp frames leave a tag; tile and empty pictures change the view silently, so calls
        // stays readable.
        if (picture.kind == CellPicture::WarpFrame)
            calls.push_back("frame:" + std::to_string(cell) + ":" + std::to_string(picture.index));
    }
    // Records the request only and does not forward it to HeadlessHost.
    void repaintViewCellNow(int cell) override { calls.push_back("repaint:" + std::to_string(cell)); }
    void showGameOverRectangle(int index) override
    {
        HeadlessHost::showGameOverRectangle(index);
        calls.push_back("rect:" + std::to_string(index) + "@" + std::to_string(now));
    }
    void showGameOverLabel() override
    {
        HeadlessHost::showGameOverLabel();
        calls.push_back("gameover-label");
    }
    void hideGameOver() override
    {
        HeadlessHost::hideGameOver();
        calls.push_back("gameover-hide");
    }
    void showLevelTime(const std::string& text) override
    {
        levelTimes.push_back(text);
        calls.push_back("leveltime:" + text);
        HeadlessHost::showLevelTime(text);
    }
    void showVictory() override
    {
        ++victories;
        calls.push_back("victory");
        HeadlessHost::showVictory();
    }
    MessageResult messageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override
    {
        boxes.push_back(title + "|" + text);
        calls.push_back("box:" + title);
        return HeadlessHost::messageBox(text, title, icon, buttons);
    }
    // Runs at the start of every wait that serves events (the explosion's rounds).
    std::function<void(double seconds)> onWait;
    void waitProcessingEvents(double seconds) override
    {
        calls.push_back("wait");
        // The hook runs before the base wait, so a test can act at the start of each wait, before
        // events are served.
        if (onWait)
            onWait(seconds);
        HeadlessHost::waitProcessingEvents(seconds);
    }

    void processEvents() override
    {
        calls.push_back("events");
        HeadlessHost::processEvents();
    }

    // Counts whole-tag matches only: count("arm") ignores "status:arm". The bool comparison adds 0
    // or 1.
    int count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

using TestGame = HeadlessGame<RecordingHost>;

} // namespace virelda::test
