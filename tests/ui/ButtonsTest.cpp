// SPDX-License-Identifier: GPL-3.0-or-later
// New game, Help and Quit, and whole levels played in the window to victory and game over.

#include "LevelsFolder.h"
#include "MainWindowFixture.h"
#include "PictureControl.h"
#include "StatusPanel.h"
#include "frmHelp.h"
#include "frmSieg.h"
#include "frmTime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

namespace virelda::test {
namespace {

using Buttons = MainWindowFixture;

// Finds the control by its objectName and clicks it at the local point (16, 16). A missing control
// fails the test and returns from this helper only, not from the test.
void clickPicture(frmMain& window, const char* name)
{
    auto* picture = window.findChild<PictureControl*>(QString::fromLatin1(name));
    ASSERT_NE(picture, nullptr) << name;
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
}

// Text of the QLabel with the given objectName.
QString labelText(frmMain& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Runs only where the build has put a levels folder beside the test program; then levelsFolder()
// must return that folder, and Level1.lev must be in it.
TEST(LevelsFolder, isTheLevelsFolderBesideTheProgramInTheBuild)
{
    const QDir expected(QCoreApplication::applicationDirPath() + QStringLiteral("/levels"));
    if (!expected.exists())
        GTEST_SKIP() << "the levels are copied beside the programs by the build";
    EXPECT_EQ(levelsFolder(), expected.absolutePath());
    EXPECT_TRUE(QFileInfo::exists(levelsFolder() + QStringLiteral("/Level1.lev")));
}

// The cases cover an installed tree (share/games/virelda/levels next to the program folder's
// parent), a levels folder beside the program winning over an installed tree, and a wrong tree
// (share/virelda/levels) falling back to the program folder itself.
TEST(LevelsFolder, isFoundBesideTheBuiltProgramThenInTheInstalledTreeElseIsTheProgramFolder)
{
    struct Case {
        const char* folders; // made below a fresh root, separated by blanks
        const char* program;
        const char* expected;
    };
    const Case cases[] = {
        {"usr/games usr/share/games/virelda/levels", "usr/games", "usr/share/games/virelda/levels"},
        {"opt/v/games opt/v/share/games/virelda/levels", "opt/v/games", "opt/v/share/games/virelda/levels"},
        {"bin/levels share/games/virelda/levels games", "bin", "bin/levels"},
        {"usr/games usr/share/virelda/levels", "usr/games", "usr/games"},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        // Splits on blanks; mkpath also creates every missing parent folder.
        for (const QString& folder : QString::fromLatin1(c.folders).split(QLatin1Char(' ')))
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        // Both sides go through cleanPath, so a result is compared as a path and not by its exact
        // spelling.
        EXPECT_EQ(levelsFolderFrom(root.filePath(QString::fromLatin1(c.program))),
                  QDir::cleanPath(root.filePath(QString::fromLatin1(c.expected))))
            << c.folders;
    }
}

TEST_F(Buttons, newGameAsksForALevelFileAndLoadsTheChosenOne)
{
    std::vector<frmMain::LevelFileRequest> requests;
    const QString first = levels.write("first.lev", asciiLevel(2, 30, "S.E"));
    const QString second = levels.write("second.lev", asciiLevel(1, 5, ".S"));
    QString answer = first;
    // Takes the place of the file dialog: records each request and returns whatever answer holds
    // when the click comes.
    window.chooseLevelFile = [&](const frmMain::LevelFileRequest& request) {
        requests.push_back(request);
        return answer;
    };
    std::vector<QString> levelTimes;
    // The level time window shows the time written to the file, e.g. 1 minute and 5 seconds as
    // "1:05" with the seconds padded to two digits; it is accepted so the level starts.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* time = qobject_cast<frmTime*>(modal)) {
            levelTimes.push_back(time->timeText());
            time->accept();
        }
    });

    clickPicture(window, "imgNewGame");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("Level laden"));
    EXPECT_EQ(requests[0].filter, QStringLiteral("Levels (*.lev)"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("lev"));
    EXPECT_EQ(requests[0].folder, levelsFolder());
    // The first request offers "*.lev"; the next one offers the full path chosen last.
    EXPECT_EQ(requests[0].fileName, QStringLiteral("*.lev"));
    EXPECT_TRUE(window.game().levelInPlay());
    EXPECT_EQ(state().PlayerX, 1);
    EXPECT_EQ(window.findChild<StatusPanel*>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("Los geht´s!"));

    // The lambda captures answer by reference, so the second click loads the second file.
    answer = second;
    clickPicture(window, "imgNewGame");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].fileName, first); // the name chosen last
    EXPECT_EQ(requests[1].folder, levelsFolder());
    EXPECT_EQ(state().PlayerX, 2);
    EXPECT_EQ(levelTimes, (std::vector<QString>{QStringLiteral("2:30"), QStringLiteral("1:05")}));
    EXPECT_TRUE(playAreaHasFocus());
}

// The overlay from a lost game is shown first; neither an empty answer (cancel) nor a missing file
// may change the state or hide it.
TEST_F(Buttons, cancellingTheFileDialogOrAFileThatCannotBeReadLeavesALostGamesOverlay)
{
    load(asciiLevel(2, 0, "S."));
    window.showGameOverRectangle(6);
    window.showGameOverLabel();
    const GameState before = state();
    // Cancelled, then a file that is not there.
    for (const QString& chosen : {QString(), levels.path() + QStringLiteral("/missing.lev")}) {
        int asked = 0;
        window.chooseLevelFile = [&](const frmMain::LevelFileRequest&) {
            ++asked;
            return chosen;
        };
        ModalAnswerer answerer(answerQuickly);
        clickPicture(window, "imgNewGame");
        EXPECT_EQ(asked, 1);
        // A cancel opens no modal window; a missing file opens one, the error report.
        EXPECT_EQ(answerer.seen.size(), chosen.isEmpty() ? 0u : 1u);
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(window.playArea()->gameOverRectangleVisible(6)) << chosen.toStdString();
        EXPECT_TRUE(window.playArea()->gameOverLabelVisible()) << chosen.toStdString();
    }
}

// The callback runs when the level time window opens and records whether rectangle 3 or the label
// is still shown at that moment.
TEST_F(Buttons, newGameHidesTheOverlayBeforeTheLevelTimeWindowOpens)
{
    window.showGameOverRectangle(3);
    window.showGameOverLabel();
    const QString path = levels.write("next.lev", asciiLevel(1, 0, "S"));
    window.chooseLevelFile = [path](const frmMain::LevelFileRequest&) { return path; };
    // Starts true, so the test also fails if the callback never runs.
    bool overlayWhileTimeShown = true;
    ModalAnswerer answerer([&](QWidget* modal) {
        overlayWhileTimeShown =
            window.playArea()->gameOverRectangleVisible(3) || window.playArea()->gameOverLabelVisible();
        answerQuickly(modal);
    });
    clickPicture(window, "imgNewGame");
    EXPECT_EQ(answerer.seen, (std::vector<std::string>{"virelda::frmTime"}));
    EXPECT_FALSE(overlayWhileTimeShown);
}

// The error text starts with "Level konnte nicht geladen werden:" and a line break; the level
// loaded before stays in play.
TEST_F(Buttons, aFileThatCannotBeReadIsReportedAndTheLevelPlaysOn)
{
    load(asciiLevel(2, 0, "S."));
    const QString missing = levels.path() + QStringLiteral("/missing.lev");
    window.chooseLevelFile = [&](const frmMain::LevelFileRequest&) { return missing; };
    QString boxText;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            boxText = box->text();
        answerQuickly(modal);
    });
    clickPicture(window, "imgNewGame");
    EXPECT_TRUE(boxText.startsWith(QStringLiteral("Level konnte nicht geladen werden:\n"))) << boxText.toStdString();
    EXPECT_TRUE(window.game().levelInPlay());
}

// OK is clicked 50 ms after the help window opens, so the click comes from the modal window's own
// event loop; afterwards the play area must have the focus again.
TEST_F(Buttons, helpOpensTheHelpWindowModally)
{
    ModalAnswerer answerer([](QWidget* modal) {
        if (auto* help = qobject_cast<frmHelp*>(modal))
            QTimer::singleShot(50, help, [help] { help->okButton()->click(); });
    });
    clickPicture(window, "imgHelp");
    EXPECT_EQ(answerer.seen, (std::vector<std::string>{"virelda::frmHelp"}));
    EXPECT_TRUE(playAreaHasFocus());
}

// The real end of the program, in a process of its own.
TEST(ProgramEnd, quitFromTheEventLoopLeavesItWithExitCodeZero)
{
    // Runs in a child process. quit() comes from a timer after 100 ms; an exec() result of 0 is
    // turned into exit code 7 and anything else into 8, so the expected exit code tells the two
    // cases apart.
    EXPECT_EXIT(
        {
            frmMain window;
            window.show();
            QTimer::singleShot(100, &window, [&window] { window.quit(); });
            const int code = QApplication::exec();
            std::fprintf(stderr, "event loop returned %d\n", code);
            std::fflush(stderr);
            std::_Exit(code == 0 ? 7 : 8); // with the application still alive: no leak check at exit
        },
        testing::ExitedWithCode(7), testing::HasSubstr("event loop returned 0"));
}

// The child process must end with code 0 during the explosion. If quit() only returns and the rule
// goes on, qWait runs out, the message with the wall tile is printed and the process ends with 1,
// which fails both matchers.
TEST(ProgramEnd, quitInsideTheExplosionsWaitEndsTheProcessBeforeTheRuleGoesOn)
{
    EXPECT_EXIT(
        {
            LevelFolder levels;
            const QString path = levels.write("bomb.lev", asciiLevel(2, 0, "SoL"));
            frmMain window;
            window.chooseLevelFile = [path](const frmMain::LevelFileRequest&) { return path; };
            window.show();
            {
                ModalAnswerer answerer(answerQuickly);
                window.newGame();
            }
            QTest::keyClick(window.playArea(), Qt::Key_Right);
            QTest::keyClick(window.playArea(), Qt::Key_B);
            // The bomb goes off after 500 ms and waits, serving events, four times 400 ms.
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&window] {
                // Polled every 20 ms; quit() is called the first time the explosion is seen
                // running.
                if (window.game().explosionRunning())
                    window.quit();
            });
            watcher.start(20);
            QTest::qWait(5000);
            std::fprintf(stderr, "the rule went on: wall %d\n", int(window.game().map().Tiles.get(1, 3)));
            std::exit(1);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("went on")));
}

// The first Right moves the figure next to the exit; the second opens the victory window inside
// press(), and Return closes it 50 ms later.
TEST_F(Buttons, aLevelIsPlayedToVictory)
{
    load(asciiLevel(2, 0, "S.E"));
    press(Qt::Key_Right);
    bool victoryOpen = false;
    ModalAnswerer player([&](QWidget* modal) {
        if (auto* victory = qobject_cast<frmSieg*>(modal)) {
            victoryOpen = true;
            QTimer::singleShot(50, victory, [victory] { QTest::keyClick(victory->okButton(), Qt::Key_Return); });
        }
    });
    press(Qt::Key_Right); // into the exit
    EXPECT_TRUE(victoryOpen);
    EXPECT_EQ(state().PlayerX, 2); // the figure stays in front of the exit
    // After the victory the time shows "0:00" and the game timer no longer runs.
    EXPECT_EQ(labelText(window, "lblTime"), QStringLiteral("0:00"));
    EXPECT_FALSE(window.findChild<QTimer*>(QStringLiteral("tmrGameTime"))->isActive());
    press(Qt::Key_Left);
    EXPECT_EQ(state().PlayerX, 2); // keys are locked until the next level
}

// A level with no time is lost by itself. The message must not come before 1800 + 7 * 300 = 3900
// ms, and when it comes every game over rectangle and the label must already be shown.
TEST_F(Buttons, aLevelWithoutTimeIsLostWithTheOverlayAndAMessage)
{
    load(asciiLevel(0, 0, "S."));
    QString title, text;
    int rectanglesAtMessage = 0;
    ModalAnswerer player([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            title = box->windowTitle();
            text = box->text();
            for (int i = 0; i < GameOverRectangles; ++i)
                rectanglesAtMessage += window.playArea()->gameOverRectangleVisible(i);
            box->button(QMessageBox::Ok)->click();
        }
    });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return !title.isEmpty(); }, 8000));
    EXPECT_GE(clock.elapsed(), 1800 + 7 * 300);
    EXPECT_EQ(title, QStringLiteral("Game Over"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Zeit ist leider abgelaufen")));
    EXPECT_EQ(rectanglesAtMessage, GameOverRectangles);
    EXPECT_TRUE(window.playArea()->gameOverLabelVisible());
    EXPECT_EQ(labelText(window, "lblTime"), QStringLiteral("0:00"));
    // After game over the keys do nothing: the figure stays at x = 1.
    press(Qt::Key_Right);
    EXPECT_EQ(state().PlayerX, 1);
}

TEST_F(Buttons, signTextsAreShownAsPlainText)
{
    // The sign text holds tags and an ampersand that rich text would turn into formatting.
    load(asciiLevel(2, 0, "S", {record(2, 1, "SI.<b>Achtung</b> & <i>Vorsicht</i>")}));
    QString shown;
    // Starts as RichText, so the test also fails if no box was ever seen.
    Qt::TextFormat format = Qt::RichText;
    ModalAnswerer reader([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        }
    });
    press(Qt::Key_Right);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>Achtung</b> & <i>Vorsicht</i>"))) << shown.toStdString();
}

} // namespace
} // namespace virelda::test
