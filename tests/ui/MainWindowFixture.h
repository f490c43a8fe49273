// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window shown on the offscreen platform, whose program end the test records, with
// helpers to load small levels through New game.

#include "UiTestSupport.h"
#include "frmMain.h"

#include <gtest/gtest.h>

namespace virelda::test {

class MainWindowFixture : public ::testing::Test {
protected:
    frmMain window;
    LevelFolder levels;
    std::vector<bool> programEnds; // insideRule of every program end

    void SetUp() override
    {
        window.endProgram = [this](bool insideRule) { programEnds.push_back(insideRule); };
        window.game().ClearView();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // New game with the given level; the level-time window is closed as soon as it opens.
    void load(const std::string& bytes)
    {
        const QString path = levels.write("test.lev", bytes);
        window.chooseLevelFile = [path](const frmMain::LevelFileRequest&) { return path; };
        ModalAnswerer answerer(answerQuickly);
        window.newGame();
        ASSERT_TRUE(window.game().levelInPlay());
    }

    // A key press as the player makes it: to the widget that has the focus.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, key);
    }

    const GameState& state() { return window.game().state(); }

    // The keyboard focus is in the play area (activation is an event: give it a moment).
    bool playAreaHasFocus()
    {
        return waitUntil([this] { return QApplication::focusWidget() == window.playArea(); }, 1000);
    }
};

} // namespace virelda::test
