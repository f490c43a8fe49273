// SPDX-License-Identifier: GPL-3.0-or-later
// Events that come while a rule of the game waits inside one of the main window's nested
// event loops (the explosion's waits, a sign's box, the game over) or while a transporter
// trip serves no events at all, through the window's real timers and buttons. Afterwards the
// game must be in a state its rules can reach, and a level loaded on the way must be
// exactly its file.

#include "LevelChecks.h"
#include "MainWindowFixture.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "StatusPanel.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

namespace virelda::test {
namespace {

// The level being left. The figure starts at (2, 2) with a bomb to its right, a sign below
// it, a transporter to its left that carries it to (8, 8) and a wall above it; the light wall
// at (4, 3) lies diagonal to the bomb's cell.
std::string oldLevel(int minutes, int seconds)
{
    return asciiLevel(minutes, seconds, "",
                      {record(2, 2, "S"), record(3, 2, "BO"), record(4, 3, "B2"), record(2, 3, "SI.Lies mich"),
                       record(1, 2, "WA.08.08"), record(2, 1, "B")});
}

// The level started on the way. Its cells where the old level's bomb and sign were hold
// things an old rule running on would change: the light wall at (3, 1) a finished
// explosion would blow away or overwrite with a saved cell, the wall at (2, 3) a closed
// sign would turn into floor. The door stands on row 0, which loading leaves alone.
const std::string kNewLevel = "SEC20\r\nMIN1\r\n07.07.S\r\n08.07.B\r\n03.00.G\r\n03.01.B2\r\n02.03.B\r\n";

class NestedEventsInTheWindow : public MainWindowFixture {
protected:
    QString nextPath;
    bool nextLoaded = false;
    std::string faultsAtLoad; // what was wrong with the new level the moment it had loaded

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        nextPath = levels.write("next.lev", kNewLevel);
    }

    QTimer* timer(const char* name) { return window.findChild<QTimer*>(QString::fromLatin1(name)); }
    QString label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QString status() { return window.findChild<StatusPanel*>(QStringLiteral("pnlStatus"))->text(); }

    void click(const char* picture)
    {
        auto* control = window.findChild<PictureControl*>(QString::fromLatin1(picture));
        ASSERT_NE(control, nullptr) << picture;
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
    }

    // New game with the next level picked in the file dialog. The level-time window needs an
    // answerer that is not busy in its own callback.
    void newGameWithNextLevel(bool byClick)
    {
        window.chooseLevelFile = [this](const frmMain::LevelFileRequest&) { return nextPath; };
        if (byClick)
            click("imgNewGame");
        else
            window.newGame();
        nextLoaded = true;
        faultsAtLoad = freshLevelFaults();
    }

    // What the window shows and its timers do, for the shared checks.
    checks::Shown shown()
    {
        checks::Shown shown;
        shown.levelClockRunning = timer("tmrGameTime")->isActive();
        shown.bombTimerRunning = timer("tmrBombTimer")->isActive();
        shown.figureInTheMiddle = window.playArea()->cell(FigureCell) == CellPicture::tile(Tile::Figure);
        shown.bombCount = label("lblbombs").toStdString();
        const QImage empty = QImage(keySlotPath(0)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 3; ++i) {
            auto* slot = window.findChild<PictureControl*>(QStringLiteral("imgKeys%1").arg(i));
            shown.keySlotFilled[i] =
                slot->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != empty;
        }
        return shown;
    }

    // The level just loaded is exactly its file, and play starts afresh in it.
    std::string freshLevelFaults()
    {
        std::string out = checks::freshLevel(window.game(), shown(), checks::ExpectedLevel(kNewLevel), state());
        for (int i = 0; i < GameOverRectangles; ++i)
            if (window.playArea()->gameOverRectangleVisible(i))
                out += "the game-over overlay is still shown\n";
        return out + reachableFaults();
    }

    // What holds whenever no rule is under way: what holds between any two events, and in the
    // window also that the keys are locked once a level has ended and no bomb waits.
    std::string reachableFaults()
    {
        std::string out = checks::settled(window.game(), shown(), true);
        if (!window.game().levelInPlay() && !state().InputLocked)
            out += "keys free after the level has ended\n";
        if (timer("tmrBombTimer")->isActive())
            out += "a bomb is still armed\n";
        return out;
    }

    // Plays on in the new level: its keys are free and its walls are its own.
    void playOnInNewLevel()
    {
        press(Qt::Key_Left);
        EXPECT_EQ(state().PlayerX, 6);
        press(Qt::Key_Right);
        press(Qt::Key_Right); // the wall at (8, 7)
        EXPECT_EQ(state().PlayerX, 7);
        EXPECT_EQ(state().PlayerY, 7);
    }

    // After the level has ended, no key changes anything.
    void expectKeysLocked()
    {
        const GameState before = state();
        const std::string mapBefore = tilesOf(window.game().map());
        const QString statusBefore = status();
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_B, Qt::Key_Space})
            press(key);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(tilesOf(window.game().map()), mapBefore);
        EXPECT_EQ(status(), statusBefore);
    }

    static std::string tilesOf(const LevelMap& map)
    {
        std::string tiles;
        for (int row = 0; row <= MapLast; ++row)
            for (int col = 0; col <= MapLast; ++col)
                tiles += char('A' + map.Tiles.get(row, col));
        return tiles;
    }

    // The eight blast codes around the bomb: each round of the explosion draws them anew.
    std::array<TileCode, 8> blastPattern()
    {
        std::array<TileCode, 8> codes{};
        int i = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    codes[std::size_t(i++)] = window.game().map().Tiles.get(state().BombY + dy, state().BombX + dx);
        return codes;
    }
};

TEST_F(NestedEventsInTheWindow, newGameInTheFirstAndTheLastWaitOfAnExplosionLoadsExactlyTheNewLevel)
{
    for (int round : {1, 4}) {
        SCOPED_TRACE("New game in wait " + std::to_string(round) + " of the explosion");
        load(oldLevel(5, 0));
        nextLoaded = false;
        press(Qt::Key_Right); // onto the bomb
        press(Qt::Key_B);
        ModalAnswerer answerer(answerQuickly);
        // The player clicks New game in the chosen round; a round is told by its fresh blast codes
        // (all eight the same as before happens once in 65,536 rounds).
        int roundsSeen = 0;
        std::array<TileCode, 8> lastPattern{};
        bool clicked = false;
        QTimer player;
        QObject::connect(&player, &QTimer::timeout, [&] {
            if (clicked || !window.game().explosionRunning())
                return;
            if (const auto pattern = blastPattern(); pattern != lastPattern) {
                lastPattern = pattern;
                ++roundsSeen;
            }
            if (roundsSeen == round) {
                clicked = true;
                newGameWithNextLevel(true);
            }
        });
        player.start(10);
        ASSERT_TRUE(waitUntil([&] { return nextLoaded; }, 5000));
        player.stop();
        EXPECT_EQ(faultsAtLoad, "");
        // The explosion has unwound without touching the new level, and its bomb timer stays off.
        QTest::qWait(600);
        EXPECT_EQ(freshLevelFaults(), "");
        EXPECT_EQ(answerer.seen, (std::vector<std::string>{"virelda::frmTime"}));
        playOnInNewLevel();
    }
}

TEST_F(NestedEventsInTheWindow, newGameWhileASignIsOpenLoadsExactlyTheNewLevelAndTheSignChangesNothingOnClosing)
{
    load(oldLevel(5, 0));
    bool signWasOpen = false;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->windowTitle() == QStringLiteral("Hinweis")) {
            // The box is modal, so New game comes from a timer that the box's own event loop
            // serves, after this answer has returned.
            QTimer::singleShot(0, box, [this, box, &signWasOpen] {
                signWasOpen = box->isVisible();
                newGameWithNextLevel(false);
                box->button(QMessageBox::Ok)->click();
            });
            return;
        }
        answerQuickly(modal);
    });
    press(Qt::Key_Down); // onto the sign
    ASSERT_TRUE(nextLoaded);
    EXPECT_TRUE(signWasOpen);
    EXPECT_EQ(faultsAtLoad, "");
    EXPECT_EQ(freshLevelFaults(), ""); // the wall where the sign was is still a wall
    EXPECT_EQ(answerer.seen, (std::vector<std::string>{"QMessageBox", "virelda::frmTime"}));
    playOnInNewLevel();
}

TEST_F(NestedEventsInTheWindow, newGameClickedDuringATransporterTripLoadsTheNewLevelRightAfterTheTrip)
{
    load(oldLevel(5, 0));
    ModalAnswerer answerer(answerQuickly);
    // The trip serves no events: the click, due at once, comes only when the figure has arrived.
    QElapsedTimer clock;
    qint64 clickedAfter = 0;
    std::pair<int, int> figureAtClick;
    QTimer::singleShot(100, &window, [&] {
        clickedAfter = clock.elapsed();
        figureAtClick = {state().PlayerX, state().PlayerY};
        newGameWithNextLevel(true);
    });
    clock.start();
    press(Qt::Key_Left); // into the transporter
    EXPECT_FALSE(nextLoaded);
    ASSERT_TRUE(waitUntil([&] { return nextLoaded; }, 3000));
    EXPECT_GE(clickedAfter, 1900); // ten frames of 0.2 s
    EXPECT_EQ(figureAtClick, (std::pair<int, int>{8, 8}));
    EXPECT_EQ(faultsAtLoad, "");
    EXPECT_EQ(freshLevelFaults(), "");
    playOnInNewLevel();
}

TEST_F(NestedEventsInTheWindow, theClockRunningOutDuringAnExplosionEndsTheLevelAndTheExplosionStillEnds)
{
    load(oldLevel(0, 1)); // the first tick, two seconds from now, ends the level
    QElapsedTimer sinceLoad;
    sinceLoad.start();
    std::optional<bool> explodingAtGameOver;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->windowTitle() == QStringLiteral("Game Over"))
            explodingAtGameOver = window.game().explosionRunning();
        answerQuickly(modal);
    });
    press(Qt::Key_Right); // onto the bomb
    QTest::qWait(int(700 - sinceLoad.elapsed()));
    press(Qt::Key_B); // goes off at 1.2 s and burns until 2.8 s
    ASSERT_TRUE(waitUntil([&] { return explodingAtGameOver && !window.game().explosionRunning(); }, 10000));
    EXPECT_TRUE(*explodingAtGameOver);

    EXPECT_EQ(reachableFaults(), "");
    EXPECT_FALSE(window.game().levelInPlay());
    EXPECT_EQ(window.game().map().Tiles.get(3, 4), Tile::Floor); // the explosion went on to its end
    EXPECT_EQ(label("lblbombs"), QStringLiteral("0x"));
    EXPECT_EQ(label("lblTime"), QStringLiteral("0:00"));
    EXPECT_TRUE(window.playArea()->gameOverRectangleVisible(GameOverRectangles - 1));
    EXPECT_TRUE(window.playArea()->gameOverLabelVisible());
    expectKeysLocked();

    newGameWithNextLevel(true);
    EXPECT_EQ(faultsAtLoad, "");
    playOnInNewLevel();
}

TEST_F(NestedEventsInTheWindow, theClockRunningOutWhileASignIsOpenEndsTheLevelAndTheSignIsStillRead)
{
    load(oldLevel(0, 1));
    QPointer<QMessageBox> sign;
    bool signOpenAtGameOver = false;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->windowTitle() == QStringLiteral("Hinweis")) {
            sign = box; // the player reads slowly
            return;
        }
        if (box && box->windowTitle() == QStringLiteral("Game Over")) {
            signOpenAtGameOver = sign && sign->isVisible();
            QTimer::singleShot(100, sign, [sign] { sign->button(QMessageBox::Ok)->click(); });
        }
        answerQuickly(modal);
    });
    press(Qt::Key_Down); // onto the sign; returns when the sign has been closed
    EXPECT_TRUE(signOpenAtGameOver);
    EXPECT_EQ(answerer.seen, (std::vector<std::string>{"QMessageBox", "QMessageBox"}));

    EXPECT_EQ(reachableFaults(), "");
    EXPECT_FALSE(window.game().levelInPlay());
    EXPECT_EQ(window.game().map().Tiles.get(3, 2), Tile::Floor); // the sign was read
    EXPECT_EQ(state().PlayerY, 3);
    EXPECT_EQ(label("lblTime"), QStringLiteral("0:00"));
    EXPECT_TRUE(window.playArea()->gameOverLabelVisible());
    expectKeysLocked();

    newGameWithNextLevel(true);
    EXPECT_EQ(faultsAtLoad, "");
    playOnInNewLevel();
}

// Everything a rule could still change once the program has ended.
struct Frozen {
    GameState state;
    std::string tiles;
    std::vector<CellPicture> view;
    QStringList texts;

    friend bool operator==(const Frozen&, const Frozen&) = default;
};

// Quit and the close box end the program the same way, in play with a bomb armed or inside
// the explosion's waits.
struct ProgramEndCase {
    const char* name;
    bool byCloseBox;
    bool duringExplosion;
};

void PrintTo(const ProgramEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndingTheProgram : public NestedEventsInTheWindow, public testing::WithParamInterface<ProgramEndCase> {
protected:
    Frozen frozen()
    {
        Frozen f{state(), tilesOf(window.game().map()), {}, {label("lblbombs"), label("lblTime"), status()}};
        for (int k = 0; k < ViewCells; ++k)
            f.view.push_back(window.playArea()->cell(k));
        return f;
    }

    void endTheProgram()
    {
        if (GetParam().byCloseBox)
            window.close();
        else
            click("Image4");
    }
};

// The test lives on after the end and watches for two and a half seconds, longer than the
// rest of an explosion, the bomb delay, the status line's delay and a tick of the level clock.
TEST_P(EndingTheProgram, leavesTheMapAndLabelsAsTheyWereAndNoTimerFiresOrStartsAgain)
{
    const ProgramEndCase& c = GetParam();
    load(oldLevel(5, 0));
    press(Qt::Key_Right);
    press(Qt::Key_B); // arms the bomb and the status timer
    std::optional<Frozen> atEnd;
    bool explodingAtEnd = false;
    int firedAfterEnd = 0;
    QObject watching;
    window.endProgram = [&](bool insideRule) {
        programEnds.push_back(insideRule);
        atEnd = frozen();
        explodingAtEnd = window.game().explosionRunning();
        for (QTimer* t : window.findChildren<QTimer*>())
            QObject::connect(t, &QTimer::timeout, &watching, [&firedAfterEnd] { ++firedAfterEnd; });
    };
    if (c.duringExplosion) {
        QTimer player;
        QObject::connect(&player, &QTimer::timeout, [&] {
            if (window.game().explosionRunning() && programEnds.empty())
                endTheProgram();
        });
        player.start(10);
        ASSERT_TRUE(waitUntil([&] { return !programEnds.empty(); }, 5000));
    } else {
        endTheProgram();
    }
    EXPECT_EQ(programEnds, (std::vector<bool>{c.duringExplosion}));
    EXPECT_EQ(explodingAtEnd, c.duringExplosion);
    EXPECT_TRUE(window.hasEnded());
    EXPECT_FALSE(window.isVisible());
    for (QTimer* t : window.findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();

    // Nothing starts again: neither a rule that asks for a timer nor a key.
    window.setLevelClockRunning(true);
    window.setBombTimerRunning(true);
    window.armStatusTimer();
    press(Qt::Key_Left);
    for (QTimer* t : window.findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    QTest::qWait(2500);

    EXPECT_EQ(firedAfterEnd, 0);
    ASSERT_TRUE(atEnd);
    EXPECT_TRUE(*atEnd == frozen()) << "the game went on after the program had ended";
}

INSTANTIATE_TEST_SUITE_P(QuitAndCloseBox, EndingTheProgram,
                         testing::Values(ProgramEndCase{"quitInPlay", false, false},
                                         ProgramEndCase{"closeBoxInPlay", true, false},
                                         ProgramEndCase{"quitDuringAnExplosion", false, true},
                                         ProgramEndCase{"closeBoxDuringAnExplosion", true, true}),
                         [](const testing::TestParamInfo<ProgramEndCase>& info) { return info.param.name; });

} // namespace
} // namespace virelda::test
