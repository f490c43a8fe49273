// SPDX-License-Identifier: GPL-3.0-or-later
// Key presses of the window and of the play area reach the rules as virtual key codes.

#include "MainWindowFixture.h"
#include "StatusPanel.h"

#include <QKeyEvent>

namespace virelda::test {
namespace {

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

// The keypad's arrows are arrows, a shifted B is B, and every other key, whatever it is,
// runs the rules on the figure's own cell: on a transporter, that sends it away.
TEST_F(Keys, keypadArrowsAndShiftedBAreTheirKeysAndAnyOtherKeyRunsTheOwnCell)
{
    QTest::keyClick(window.playArea(), Qt::Key_Left, Qt::KeypadModifier);
    EXPECT_EQ(state().PlayerX, 2);
    QTest::keyClick(window.playArea(), Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(window.findChild<StatusPanel*>(QStringLiteral("pnlStatus"))->text(),
              QStringLiteral("Noch keine Bombe gefunden!"));

    // Two transporters that lead to each other; landing on one does not send the figure on.
    load(asciiLevel(5, 0, "S", {record(2, 1, "WA.04.01"), record(4, 1, "WA.02.01")}));
    QTest::keyClick(window.playArea(), Qt::Key_Right);
    ASSERT_EQ(state().PlayerX, 4);
    struct Other {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Other others[] = {{Qt::Key_A, Qt::NoModifier}, {Qt::Key_5, Qt::KeypadModifier}};
    int expectedX = 4;
    for (const Other& o : others) {
        QTest::keyClick(window.playArea(), o.key, o.modifiers);
        expectedX = expectedX == 4 ? 2 : 4;
        EXPECT_EQ(state().PlayerX, expectedX) << o.key;
    }
}

} // namespace
} // namespace virelda::test
