// SPDX-License-Identifier: GPL-3.0-or-later
// Key presses of the window and of the play area reach the rules as virtual key codes.

#include "KeyCodes.h"
#include "MainWindowFixture.h"
#include "StatusPanel.h"

#include <QKeyEvent>

namespace virelda::test {
namespace {

TEST(KeyCodes, qtKeysBecomeWindowsVirtualKeyCodes)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, 37},        {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},       {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_B, Qt::NoModifier, 66},           {Qt::Key_B, Qt::ShiftModifier, 66},
        {Qt::Key_A, Qt::NoModifier, 65},           {Qt::Key_Z, Qt::NoModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},           {Qt::Key_9, Qt::NoModifier, 57},
        {Qt::Key_5, Qt::KeypadModifier, 101},      {Qt::Key_Left, Qt::KeypadModifier, 37},
        {Qt::Key_Space, Qt::NoModifier, 32},       {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},   {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Tab, Qt::NoModifier, 9},          {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_F1, Qt::NoModifier, 112},         {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Home, Qt::NoModifier, 36},        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Odiaeresis, Qt::NoModifier, 192}, {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsKeyCode(c.qtKey, c.modifiers), c.code) << std::hex << c.qtKey;
}

class Keys : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A room of floor around the start at (3, 3).
        load(asciiLevel(5, 0, R"(
#####
#...#
#.S.#
#...#
#####)"));
    }
};

TEST_F(Keys, arrowKeysOfThePlayAreaMoveTheFigure)
{
    EXPECT_TRUE(playAreaHasFocus());
    struct Step {
        Qt::Key key;
        int x, y;
    };
    const Step steps[] = {{Qt::Key_Right, 4, 3}, {Qt::Key_Up, 4, 2}, {Qt::Key_Left, 3, 2}, {Qt::Key_Down, 3, 3}};
    for (const Step& s : steps) {
        QTest::keyClick(window.playArea(), s.key);
        EXPECT_EQ(state().PlayerX, s.x);
        EXPECT_EQ(state().PlayerY, s.y);
    }
    EXPECT_EQ(window.playArea()->cell(FigureCell), CellPicture::tile(Tile::Figure));
}

TEST_F(Keys, keysOfTheWindowItselfReachTheRulesToo)
{
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(state().PlayerX, 4);
    QTest::keyClick(&window, Qt::Key_B);
    EXPECT_EQ(window.findChild<StatusPanel*>(QStringLiteral("pnlStatus"))->text(),
              QStringLiteral("Noch keine Bombe gefunden!"));
}

TEST_F(Keys, autoRepeatedKeysCountAsPresses)
{
    for (int i = 0; i < 2; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), /*autorep=*/i > 0);
        QApplication::sendEvent(window.playArea(), &repeat);
    }
    EXPECT_EQ(state().PlayerY, 4); // the second press meets the wall below
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window.playArea(), &repeat);
    EXPECT_EQ(state().PlayerY, 3);
}

TEST_F(Keys, tabIsAKeyOfTheGameAndLeavesTheFocusInThePlayArea)
{
    press(Qt::Key_Tab);
    EXPECT_TRUE(playAreaHasFocus());
    press(Qt::Key_Right);
    EXPECT_EQ(state().PlayerX, 4);
}

TEST_F(Keys, noKeyMovesTheFigureAfterTheProgramHasEnded)
{
    window.quit();
    QTest::keyClick(window.playArea(), Qt::Key_Right);
    EXPECT_EQ(state().PlayerX, 3);
}

} // namespace
} // namespace virelda::test
