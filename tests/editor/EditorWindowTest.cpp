// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorWindow.h"
#include "CheckPanel.h"
#include "Drawing.h"
#include "EditorTestSupport.h"
#include "LevelFileDialog.h"
#include "LevelGenDialog.h"
#include "MapArea.h"
#include "MapView.h"
#include "Palette.h"
#include "RecoveryStore.h"
#include "SignDialog.h"
#include "UiTestSupport.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

// Clicks with the left button at the centre of a cell, in the view's own coordinates.
void click(MapView* view, CellPosition cell)
{
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre(cell));
}

// Presses the given button of every message box and remembers the boxes' texts.
struct MessageBoxAnswer {
    // The answerer calls the lambda for each modal window that opens; a window that is no message
    // box fails the test with its class name. texts is declared before answerer, so it is built
    // first and destroyed last, and it outlives every call.
    explicit MessageBoxAnswer(QMessageBox::StandardButton button)
        : answerer([this, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->metaObject()->className();
            texts.push_back(box->text().toStdString());
            box->button(button)->click();
        })
    { }
    std::vector<std::string> texts;
    ModalAnswerer answerer;
};

// True when part occurs anywhere in text; used to find phrases in the message boxes' German texts.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Each test gets a shown window; view and document are declared after window, so they are taken
// from it once it is built.
class EditorWindowTest : public ::testing::Test {
protected:
    EditorWindowTest() { window.show(); }
    // Closed on purpose, not crashed: no recovery copy is left for the next test's editor.
    ~EditorWindowTest() override { window.session().close(); }

    EditorWindow window;
    MapView* view = window.mapView();
    LevelDocument& document = window.document();
};

} // namespace

TEST_F(EditorWindowTest, aTransporterIsPlacedThenItsDestinationClickedAndTheLinkDrawn)
{
    // A transporter needs its destination before it exists: the first click only starts picking, a
    // click at column 100 keeps picking, and the click at 20/5 places the transporter with that
    // destination as one undo step.
    window.palette()->choose(Tile::Transporter);
    click(view, {10, 10});
    EXPECT_TRUE(view->isPickingDestination());
    EXPECT_FALSE(document.design().object(10, 10)) << "placed with its destination, in one step";

    click(view, {100, 5}); // no level file can name column 100
    EXPECT_TRUE(view->isPickingDestination());
    click(view, {20, 5});
    EXPECT_FALSE(view->isPickingDestination());
    EXPECT_EQ(document.design().object(10, 10), LevelObject(Tile::Transporter, 20, 5));
    EXPECT_EQ(document.undoStack()->count(), 1);

    // The link: the middle of the line between the two cells is drawn in the link's lavender.
    const QPoint middle = (view->cellCentre({10, 10}) + view->cellCentre({20, 5})) / 2;
    // A 5 x 5 grab around the halfway point of the two cell centres; its centre pixel 2/2 must
    // have blue above 200 and red above 150.
    const QImage picture = view->grab(QRect(middle - QPoint(2, 2), QSize(5, 5))).toImage();
    const QColor colour = picture.pixelColor(2, 2);
    EXPECT_GT(colour.blue(), 200) << colour.name().toStdString();
    EXPECT_GT(colour.red(), 150) << colour.name().toStdString();

    // Clicking it again picks a new destination; Escape leaves it as it was.
    click(view, {10, 10});
    EXPECT_TRUE(view->isPickingDestination());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isPickingDestination());
    EXPECT_EQ(document.design().object(10, 10), LevelObject(Tile::Transporter, 20, 5));

    // Escape added no step, so the single undo removes the whole transporter, destination and all.
    document.undoStack()->undo();
    EXPECT_FALSE(document.design().object(10, 10));
}

TEST_F(EditorWindowTest, aSignsTextIsAskedForAndWhatAFileCannotHoldIsSaidWhileTyping)
{
    window.palette()->choose(Tile::Sign);
    // okEnabled starts true, so a false reading shows that the dialog itself turned OK off.
    struct Seen {
        QString hint;
        bool okEnabled = true;
    } comma, tooLong, fine;
    // The answerer runs inside the click below while the dialog is open: it types three texts in
    // turn, reads the hint and the OK button after each, and accepts the last.
    ModalAnswerer typing([&](QWidget* modal) {
        auto* dialog = qobject_cast<SignDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
        auto seen = [&] {
            return Seen{dialog->hintLabel()->isVisible() ? dialog->hintLabel()->text() : QString(), ok->isEnabled()};
        };
        QTest::keyClicks(dialog->textEdit(), QStringLiteral("Links, dann rechts"));
        comma = seen();
        dialog->textEdit()->clear();
        // 101 characters, one more than the hint allows.
        QTest::keyClicks(dialog->textEdit(), QString(101, QLatin1Char('x')));
        tooLong = seen();
        dialog->textEdit()->clear();
        QTest::keyClicks(dialog->textEdit(), QStringLiteral("T"));
        QTest::sendKeyEvent(QTest::Click, dialog->textEdit(), Qt::Key_Udiaeresis, QStringLiteral("\u00FC"),
                            Qt::NoModifier);
        QTest::keyClicks(dialog->textEdit(), QStringLiteral("r zu!"));
        fine = seen();
        ok->click();
    });
    click(view, {3, 4});

    EXPECT_TRUE(comma.hint.contains(QStringLiteral("Kein Komma"))) << comma.hint.toStdString();
    EXPECT_FALSE(comma.okEnabled);
    EXPECT_TRUE(tooLong.hint.contains(QStringLiteral("Höchstens 100 Zeichen"))) << tooLong.hint.toStdString();
    EXPECT_FALSE(tooLong.okEnabled);
    EXPECT_TRUE(fine.hint.isEmpty()) << fine.hint.toStdString();
    EXPECT_TRUE(fine.okEnabled);
    ASSERT_TRUE(document.design().object(3, 4));
    // The design holds the text as UTF-8, ü as C3 BC, while the file's record 03.04.SI carries ü
    // as the single byte FC and ends in CRLF.
    EXPECT_EQ(document.design().object(3, 4)->signText, "T\xC3\xBCr zu!");
    EXPECT_TRUE(contains(document.levelBytes(), "\r\n03.04.SI.T\xFCr zu!\r\n"));
}

TEST_F(EditorWindowTest, anExistingSignOpensWithItsTextAndCancellingKeepsIt)
{
    // paint adds the sign as one undo step; after the cancel, a count of 1 shows that the dialog
    // added none.
    document.paint({{3, 4}}, LevelObject(Tile::Sign, 0, 0, "Stop!!!"), QStringLiteral("Schild setzen"));
    window.palette()->choose(Tile::Sign);
    QString shown;
    ModalAnswerer cancel([&](QWidget* modal) {
        auto* dialog = qobject_cast<SignDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->text();
        // Typed and then cancelled, so the text must stay as it was shown.
        QTest::keyClicks(dialog->textEdit(), QStringLiteral(" und weg"));
        dialog->buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    click(view, {3, 4});
    EXPECT_EQ(shown, QStringLiteral("Stop!!!"));
    EXPECT_EQ(document.design().object(3, 4)->signText, "Stop!!!");
    EXPECT_EQ(document.undoStack()->count(), 1);
}

TEST_F(EditorWindowTest, aLineAndARectangleAreDrawnByDraggingEachAsOneStep)
{
    window.palette()->choose(Tile::Wall);
    view->setTool(MapView::Tool::Line);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({2, 2}));
    QTest::mouseMove(view, view->cellCentre({5, 4}));
    QTest::mouseMove(view, view->cellCentre({8, 5}));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({8, 5}));
    // The line from the press at 2/2 to the release at 8/5 gives 7 walls, both end cells among
    // them; the rectangle 20/20 to 23/22 is filled, 4 x 3 = 12 cells, and each drag is one undo
    // step.
    EXPECT_EQ(document.design().objectCount(), 7);
    EXPECT_TRUE(document.design().object(2, 2) && document.design().object(8, 5));

    window.palette()->choose(Tile::LightWall);
    view->setTool(MapView::Tool::Rectangle);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({20, 20}));
    QTest::mouseMove(view, view->cellCentre({23, 22}));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({23, 22}));
    EXPECT_EQ(document.design().objectCount(), 7 + 12);
    EXPECT_EQ(document.design().object(23, 22)->tile, Tile::LightWall);
    EXPECT_EQ(document.undoStack()->count(), 2);
}

TEST_F(EditorWindowTest, closingWithUnsavedChangesAsksFirst)
{
    // placeStart changes the level, so closing must ask first.
    document.placeStart({2, 2});
    {
        // The inner block ends the Cancel answerer before the Discard one starts, so each close
        // meets exactly one answer.
        MessageBoxAnswer cancel(QMessageBox::Cancel);
        EXPECT_FALSE(window.close());
        ASSERT_EQ(cancel.texts.size(), 1u);
        EXPECT_TRUE(contains(cancel.texts[0], "wurde geändert")) << cancel.texts[0];
    }
    EXPECT_TRUE(window.isVisible());
    MessageBoxAnswer discard(QMessageBox::Discard);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(discard.texts.size(), 1u);
}

TEST_F(EditorWindowTest, aHandWrittenFileIsRewrittenInTheGamesFormOnlyWhenTheDesignerAgrees)
{
    LevelFolder folder;
    // The file uses LF line ends and a lowercase b; the editor notes how it differs from the
    // game's form and asks before saving over it. No keeps the bytes as they were; Yes writes CRLF
    // ends and, as the expected bytes show, 01.01.B and 02.02.s; the save after that asks nothing.
    const std::string handWritten = "SEC30\nMIN1\n01.01.b\n02.02.S\n03.02.EX\n";
    const QString path = folder.write("hand.lev", handWritten);
    ASSERT_TRUE(window.openFile(path));
    EXPECT_FALSE(document.formNotes().empty());
    {
        MessageBoxAnswer no(QMessageBox::No);
        EXPECT_FALSE(window.save());
        ASSERT_EQ(no.texts.size(), 1u);
        EXPECT_TRUE(contains(no.texts[0], "anders geschrieben")) << no.texts[0];
        EXPECT_TRUE(contains(no.texts[0], "nur mit LF")) << no.texts[0];
        EXPECT_EQ(fileBytes(path), handWritten);
    }
    {
        MessageBoxAnswer yes(QMessageBox::Yes);
        EXPECT_TRUE(window.save());
        EXPECT_EQ(yes.texts.size(), 1u);
    }
    EXPECT_EQ(fileBytes(path), "SEC30\r\nMIN1\r\n01.01.B\r\n02.02.s\r\n03.02.EX\r\n");
    MessageBoxAnswer none(QMessageBox::Yes);
    EXPECT_TRUE(window.save());
    EXPECT_TRUE(none.texts.empty()) << "the file is in the game's form now";
}

TEST_F(EditorWindowTest, theCheckShowsItsVerdictAndTheRouteUntilTheLevelChanges)
{
    LevelFolder folder;
    // The corridor is drawn from 1/1, so the start is 2/2 and the exit 7/2: the route begins at
    // 2/2, and its five steps right copy as RRRRR. The level time of 1:00 comes from asciiLevel's
    // 1 minute and 0 seconds.
    ASSERT_TRUE(window.openFile(folder.write("corridor.lev", asciiLevel(1, 0, "########\n#S....E#\n########"))));
    window.runCheck();
    // The check runs in the background; the test waits for it to end with a route.
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning() && !view->route().empty(); }));
    EXPECT_TRUE(window.checkPanel()->headline()->text().contains(QStringLiteral("Lösbar in der Levelzeit")));
    EXPECT_TRUE(window.checkPanel()->details()->text().contains(QStringLiteral("Levelzeit: 1:00")));
    EXPECT_EQ(view->route().front(), (CellPosition{2, 2}));
    window.checkPanel()->copyPressesButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("RRRRR")) << "the way's keys, to replay by hand";

    // Any change throws the result away: the route goes, the headline says the level changed, and
    // the presses can no longer be copied.
    document.placeStart({3, 2});
    EXPECT_TRUE(view->route().empty());
    EXPECT_TRUE(window.checkPanel()->headline()->text().contains(QStringLiteral("geändert")));
    EXPECT_FALSE(window.checkPanel()->copyPressesButton()->isEnabled());
}

TEST_F(EditorWindowTest, playOpensTheGamesWindowOnTheLevelAsEditedAndClosingItKeepsTheEditor)
{
    LevelFolder folder;
    ASSERT_TRUE(window.openFile(folder.write("corridor.lev", asciiLevel(1, 0, "########\n#S....E#\n########"))));
    document.placeStart({4, 2}); // not saved: the game gets the level as it is in the editor

    int fileDialogs = 0;
    // File dialogs are counted and rejected; any other modal, such as the level-time window, is
    // answered by answerQuickly.
    ModalAnswerer answer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++fileDialogs;
            dialog->reject();
            return;
        }
        answerQuickly(modal); // the level-time window
    });
    frmMain* game = window.play();
    ASSERT_NE(game, nullptr);
    // Waits until the game reports a level in play.
    ASSERT_TRUE(waitUntil([&] { return game->game().levelInPlay(); }));
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(game->game().state().StartX, 4);
    EXPECT_EQ(game->game().state().StartY, 2);
    // Tiles.get takes row then column: this is the corridor's exit at column 7, row 2.
    EXPECT_EQ(game->game().map().Tiles.get(2, 7), Tile::Exit);
    // One step right from the moved start 4/2 brings the player to column 5, and no file dialog
    // was needed to get here.
    QTest::keyClick(game->playArea(), Qt::Key_Right);
    EXPECT_EQ(game->game().state().PlayerX, 5);
    EXPECT_EQ(fileDialogs, 0);

    // The game's own New game asks its file dialog as ever.
    game->newGame();
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(game->game().state().PlayerX, 5) << "cancelled: the level goes on";

    // Closing the game clears the editor's game window, and the unsaved change stays.
    game->close();
    ASSERT_TRUE(waitUntil([&] { return window.gameWindow() == nullptr; }));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(document.isModified());
}

TEST_F(EditorWindowTest, afterNewOrOpenTheCheckPanelSaysNotCheckedUntilTheLevelChanges)
{
    LevelFolder folder;
    const QString corridor = folder.write("corridor.lev", asciiLevel(1, 0, "########\n#S....E#\n########"));
    ASSERT_TRUE(window.openFile(corridor));
    auto headline = [&] { return window.checkPanel()->headline()->text(); };
    // Both ways of starting over are tried. Each loop first runs a check to a solvable result, so
    // that there is one to reset, then starts over and changes the level; the headline stays at
    // not checked, and the undo and reopen bring the corridor back for the next loop.
    for (const auto& begin :
         std::vector<std::function<void()>>{[&] { window.newLevel(); }, [&] { window.openFile(corridor); }}) {
        window.runCheck();
        ASSERT_TRUE(waitUntil([&] { return !window.checkRunning() && headline().contains(QStringLiteral("Lösbar")); }));
        begin();
        EXPECT_EQ(headline(), QStringLiteral("Noch nicht geprüft."));
        document.placeStart({3, 2});
        EXPECT_EQ(headline(), QStringLiteral("Noch nicht geprüft.")) << "no result to be out of date";
        document.undoStack()->undo();
        window.openFile(corridor);
    }
}

TEST_F(EditorWindowTest, aFileThatIsNoLevelOpensOnlyWhenTheDesignerConfirms)
{
    LevelFolder folder;
    // The explicit length keeps the NUL bytes, where building from the C string alone would stop
    // at the first; 8 + 4 + 4 = 16 bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case {
        const char* what;
        std::string bytes;
        bool warned;
    };
    const Case cases[] = {
        {"a picture", png, true},
        {"a README", "# Virelda\n\nA maze game.\n", true},
        {"an empty file", "", true},
        {"a level", "SEC30\r\nMIN1\r\n01.01.B\r\n", false},
        {"a level in lower case, with a byte order mark", "\xEF\xBB\xBFsec30\nmin1\n", false},
        {"a level ended by an old editor's end mark", "SEC30\r\nMIN1\r\n01.01.B\r\n\x1a", false},
        {"a level with a NUL inside", std::string("SEC30\r\nMIN1\r\n01.01.B\0\r\n", 22), true},
    };
    // Each case starts from a new level with no path. A file that does not look like a level
    // brings one question; Cancel leaves openFile false and the path empty, and a second try
    // answered with Open opens it. Files that pass, even with a byte order mark, lower case or a
    // trailing 0x1A byte, open without a question.
    for (const Case& c : cases) {
        const QString path = folder.write("file.lev", c.bytes);
        window.newLevel();
        {
            MessageBoxAnswer cancel(QMessageBox::Cancel);
            EXPECT_EQ(window.openFile(path), !c.warned) << c.what;
            EXPECT_EQ(cancel.texts.size(), c.warned ? 1u : 0u) << c.what;
            if (c.warned) {
                EXPECT_TRUE(contains(cancel.texts[0], "sieht nicht wie eine Leveldatei aus")) << cancel.texts[0];
                EXPECT_TRUE(document.path().isEmpty()) << c.what << ": the level before stays";
            }
        }
        if (c.warned) {
            MessageBoxAnswer open(QMessageBox::Open);
            EXPECT_TRUE(window.openFile(path)) << c.what;
            EXPECT_EQ(document.path(), path);
        }
    }
}

TEST_F(EditorWindowTest, ctrlWheelKeepsThePointUnderTheMouseAtEveryZoomStep)
{
    MapArea* area = window.mapArea();
    window.resize(1200, 820);
    QApplication::processEvents();
    // Sends a Ctrl+wheel event straight to the view at a point in its coordinates; the delta is in
    // eighths of a degree, 120 for one notch.
    auto wheel = [&](QPoint at, int delta) {
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    // Down to the smallest cells and up to the largest and back, around two points of the
    // map: the same point of the map, to a tenth of a cell, stays under the mouse.
    bool zoomed = false;
    for (const QPoint mouse : {QPoint(300, 250), QPoint(420, 330)}) {
        // Five steps out, seven in and seven out, so the zoom's ends are reached, where a step
        // leaves the size as it was.
        const std::vector<int> deltas{-120, -120, -120, -120, -120, 120,  120,  120,  120, 120,
                                      120,  120,  -120, -120, -120, -120, -120, -120, -120};
        for (int delta : deltas) {
            const QPoint atView = view->mapFrom(area->viewport(), mouse);
            // The mouse's position in cell units is view pixels divided by the cell size: 300 px
            // at 20 px cells is 15.0 cells.
            const QPointF before = QPointF(atView) / view->cellSize();
            ASSERT_TRUE(view->cellAt(atView)) << "the mouse over the map";
            const int size = view->cellSize();
            wheel(atView, delta);
            QApplication::processEvents();
            if (view->cellSize() == size)
                continue; // at the end of the steps
            zoomed = true;
            // After the step the same viewport point is mapped into the view again; if the view
            // scrolled to keep the map point under the mouse, the cell units match within 0.1.
            const QPointF after = QPointF(view->mapFrom(area->viewport(), mouse)) / view->cellSize();
            EXPECT_NEAR(after.x(), before.x(), 0.1) << size << " to " << view->cellSize() << " px";
            EXPECT_NEAR(after.y(), before.y(), 0.1) << size << " to " << view->cellSize() << " px";
        }
    }
    // Fails a run in which no step changed the size and so nothing was checked.
    EXPECT_TRUE(zoomed);
}

TEST_F(EditorWindowTest, theCheckListsSoftLocksAndMarksTheChosenOnesCellsOnTheMap)
{
    // Down the one-way tile below the start lies a pocket with no way back.
    LevelFolder folder;
    // The level spans columns 1 to 7 and rows 1 to 5; the record P2 at 2/3 stands in the passage
    // below the start row.
    ASSERT_TRUE(window.openFile(
        folder.write("pocket.lev", asciiLevel(1, 0, "#######\n#S...E#\n#.#####\n#.#\n###", {record(2, 3, "P2")}))));
    window.runCheck();
    // This search may take longer, hence up to 20 seconds of waiting.
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning() && !view->route().empty(); }, 20000));
    QListWidget* locks = window.checkPanel()->softLockList();
    ASSERT_GE(locks->count(), 1);
    EXPECT_TRUE(locks->isVisibleTo(window.checkPanel()));
    // Choosing the first soft lock marks its cells on the map.
    locks->setCurrentRow(0);
    // Where the figure stands, the one-way tile and the pocket below it.
    const auto& marked = view->markedCells();
    for (const CellPosition cell : {CellPosition{2, 3}, CellPosition{2, 4}})
        EXPECT_NE(std::find(marked.begin(), marked.end(), cell), marked.end()) << cell.x << "," << cell.y;
    // No mark may lie outside the level's 7 x 5 cells.
    for (const CellPosition& cell : marked)
        EXPECT_TRUE(cell.x >= 1 && cell.x <= 7 && cell.y >= 1 && cell.y <= 5) << cell.x << "," << cell.y;

    // A change clears the marks and hides the list.
    document.placeStart({3, 2});
    EXPECT_TRUE(view->markedCells().empty()) << "the marks belong to the level that was checked";
    EXPECT_FALSE(locks->isVisibleTo(window.checkPanel()));
}

TEST_F(EditorWindowTest, theCheckSaysWhyALevelCannotBeWonAndShowsTheCellsItNames)
{
    // The exit walled in at column 80, row 80, far from the start in the top left corner.
    LevelFolder folder;
    // The drawing starts at 79/79, so the exit in its middle is 80/80; the start record at 2/2
    // lies far away in the top left.
    ASSERT_TRUE(
        window.openFile(folder.write("shut-in.lev", asciiLevel(1, 0, "###\n#E#\n###", {record(2, 2, "S")}, 79, 79))));
    MapArea* area = window.mapArea();
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    // The viewport's rectangle in the scrolled area's coordinates; the cell centre is moved from
    // the view's coordinates into them by adding the view's position.
    auto exitInView = [&] {
        const QRect shown(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                          area->viewport()->width(), area->viewport()->height());
        return shown.contains(view->cellCentre({80, 80}) + view->pos());
    };
    ASSERT_FALSE(exitInView());

    window.runCheck();
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning() && window.lastCheck(); }));
    EXPECT_TRUE(window.checkPanel()->headline()->text().contains(
        QStringLiteral("Nicht lösbar. Der Ausgang ist eingemauert: Selbst mit offenen Türen")));
    std::vector<CellPosition> marked = view->markedCells();
    // Sorted by row, then column, to compare in a fixed order with the four side neighbours of the
    // exit 80/80.
    std::sort(marked.begin(), marked.end(), [](auto a, auto b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    EXPECT_EQ(marked, (std::vector<CellPosition>{{80, 79}, {79, 80}, {81, 80}, {80, 81}}));
    EXPECT_TRUE(exitInView()) << "the view goes to the marked cells";

    document.placeStart({3, 3});
    EXPECT_TRUE(view->markedCells().empty());
}

TEST_F(EditorWindowTest, aRunningCheckShowsProgressAndStopsWhenCancelledOrWhenTheLevelChanges)
{
    // An open map with bombs and light walls: its search for traps alone runs for seconds.
    std::vector<std::string> records{record(3, 3, "S"), record(95, 95, "EX")};
    // Twelve bombs along a diagonal from 10/90 to 87/24, x up 7 and y down 6 per step.
    for (int i = 0; i < 12; ++i)
        records.push_back(record(10 + 7 * i, 90 - 6 * i, "BO"));
    // Sixty light walls spread by the multipliers 37 and 53 over 5 to 94, the first at 5/5; a cell
    // that already holds a bomb record is skipped.
    for (int i = 0; i < 60; ++i)
        if (const int x = 5 + (i * 37) % 90, y = 5 + (i * 53) % 90;
            std::find(records.begin(), records.end(), record(x, y, "BO")) == records.end())
            records.push_back(record(x, y, "B2"));
    LevelFolder folder;
    ASSERT_TRUE(window.openFile(folder.write("open.lev", asciiLevel(9, 0, "", records))));
    CheckPanel* panel = window.checkPanel();
    auto headline = [&] { return panel->headline()->text(); };

    // Cancelled by hand: the panel says so and what the search had got to.
    window.runCheck();
    // Right after the start the cancel button is shown and Prüfen is disabled; the click shows at
    // once that cancelling is under way, before the search has ended.
    ASSERT_TRUE(panel->cancelButton()->isVisibleTo(panel));
    EXPECT_FALSE(panel->checkButton()->isEnabled());
    panel->cancelButton()->click();
    EXPECT_EQ(headline(), QStringLiteral("Wird abgebrochen …"));
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning(); }));
    EXPECT_TRUE(headline().contains(QStringLiteral("Abgebrochen: Die Suche wurde nach"))) << headline().toStdString();
    EXPECT_EQ(window.lastCheck()->verdict, Verdict::Cancelled);
    EXPECT_TRUE(view->route().empty());
    EXPECT_FALSE(panel->cancelButton()->isVisibleTo(panel));
    EXPECT_FALSE(panel->progress()->isVisibleTo(panel));
    EXPECT_TRUE(panel->checkButton()->isEnabled());

    // Left to run, it tells how far it has got.
    window.runCheck();
    // The progress text showing ' s: ' proves it was updated while the search ran.
    ASSERT_TRUE(waitUntil([&] { return panel->progress()->text().contains(QStringLiteral(" s: ")); }));
    EXPECT_TRUE(panel->progress()->isVisibleTo(panel));
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning(); }, 60000));
    EXPECT_TRUE(headline().contains(QStringLiteral("Lösbar"))) << headline().toStdString();

    // A change stops the check of the level as it was; Prüfen right after it checks the
    // level as it is now, once the stopped check has ended.
    window.runCheck();
    // The change stops the running check at once: the headline says changed, and Prüfen is usable
    // while the old search winds down.
    document.placeStart({4, 4});
    EXPECT_TRUE(headline().contains(QStringLiteral("geändert")));
    EXPECT_TRUE(panel->checkButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning(); }));
    EXPECT_EQ(window.lastCheck()->verdict, Verdict::Cancelled);
    EXPECT_TRUE(headline().contains(QStringLiteral("geändert")));

    // Check, change, check again: the second request must wait for the stopped search and then
    // check the level with the start at 3/3, as the route's first cell shows.
    window.runCheck();
    document.placeStart({3, 3});
    window.runCheck();
    ASSERT_TRUE(
        waitUntil([&] { return !window.checkRunning() && headline().contains(QStringLiteral("Lösbar")); }, 60000));
    ASSERT_FALSE(view->route().empty());
    EXPECT_EQ(view->route().front(), (CellPosition{3, 3})) << "the check of the level as it is now";
}

TEST_F(EditorWindowTest, theCheckLeavesTheViewWhereItIsWhenTheCellsItMarksAreInSight)
{
    LevelFolder folder;
    ASSERT_TRUE(window.openFile(folder.write("zu.lev", asciiLevel(1, 0, "#######\n#S.#E.#\n#######"))));
    MapArea* area = window.mapArea();
    // The wall at 4/2 stands between the start 2/2 and the exit 5/2. The view is scrolled 17
    // pixels first; since every marked cell is in sight, it must stay exactly there.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + 17);
    const QPoint before(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    window.runCheck();
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning(); }));
    ASSERT_FALSE(view->markedCells().empty());
    for (const CellPosition& cell : view->markedCells())
        ASSERT_TRUE(area->isCellVisible(cell)) << cell.x << "," << cell.y;
    EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()), before);
}

TEST_F(EditorWindowTest, remembersTheLevelsOpenedLastAndReopensTheLastAtStartUpUnlessSwitchedOff)
{
    LevelFolder folder;
    const QString first = folder.write("erstes.lev", asciiLevel(1, 0, "#####\n#S.E#\n#####"));
    const QString second = folder.write("zweites.lev", asciiLevel(1, 0, "#####\n#SE.#\n#####"));
    LevelFolder elsewhere;
    const QString namesake = elsewhere.write("erstes.lev", asciiLevel(1, 0, "#####\n#S.E#\n#####"));
    // The namesake in another folder is opened first, then first, second and first again. The list
    // must hold each path once, newest first: first, second, then the namesake, told apart by the
    // folder names after the dash.
    ASSERT_TRUE(window.openFile(namesake));
    ASSERT_TRUE(window.openFile(first));
    ASSERT_TRUE(window.openFile(second));
    ASSERT_TRUE(window.openFile(first));
    auto* recent = window.findChild<QMenu*>(QStringLiteral("recentMenu"));
    ASSERT_NE(recent, nullptr);
    // The menu's entries are read after aboutToShow, as when it opens.
    emit recent->aboutToShow();
    QStringList entries;
    for (const QAction* action : recent->actions())
        if (!action->isSeparator())
            entries << action->text();
    ASSERT_GE(entries.size(), 4);
    // Newest first, each once, with its folder: two files of one name tell themselves apart.
    const QString folderName = QFileInfo(first).absoluteDir().dirName();
    const QString otherName = QFileInfo(namesake).absoluteDir().dirName();
    EXPECT_TRUE(entries[0].startsWith("&1 erstes.lev \u2013 ") && entries[0].endsWith(folderName))
        << entries[0].toStdString();
    EXPECT_TRUE(entries[1].startsWith("&2 zweites.lev \u2013 ")) << entries[1].toStdString();
    EXPECT_TRUE(entries[2].startsWith("&3 erstes.lev \u2013 ") && entries[2].endsWith(otherName))
        << entries[2].toStdString();

    {
        // A second window stands for the editor's next start; it is destroyed at the end of its
        // block, before the setting is switched off.
        EditorWindow restarted;
        EXPECT_TRUE(restarted.reopenLast());
        EXPECT_EQ(restarted.document().path(), first);
    }
    // The last checkable action of the menu is taken as the switch for reopening at start.
    QAction* reopen = nullptr;
    for (QAction* action : recent->actions())
        if (action->isCheckable())
            reopen = action;
    ASSERT_NE(reopen, nullptr);
    EXPECT_TRUE(reopen->isChecked()) << "on unless switched off";
    reopen->setChecked(false);
    EditorWindow restarted;
    EXPECT_FALSE(restarted.reopenLast());
    EXPECT_TRUE(restarted.document().path().isEmpty());
    // Switched back on, the state the test found it in.
    reopen->setChecked(true);
}

TEST_F(EditorWindowTest, ctrlShiftSAsksWhereToSave)
{
    // The window must be active for the shortcut to reach it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::vector<bool> asked;
    // chooseFile now records whether it was asked for saving and returns an empty path, as a
    // cancelled dialog would, so nothing is written.
    window.session().chooseFile = [&](const QString&, bool forSaving) {
        asked.push_back(forSaving);
        return QString();
    };
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(asked, std::vector<bool>{true});
}

TEST_F(EditorWindowTest, aSecondAfterTheLastEditTheLevelIsCheckedByItselfUnlessSwitchedOff)
{
    LevelFolder folder;
    ASSERT_TRUE(window.openFile(folder.write("gang.lev", asciiLevel(1, 0, "########\n#S....E#\n########"))));
    auto* light = window.findChild<QLabel*>(QStringLiteral("verdictLight"));
    ASSERT_NE(light, nullptr);
    QAction* autoCheck = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Beim &Zeichnen prüfen"))
            autoCheck = action;
    ASSERT_NE(autoCheck, nullptr);
    ASSERT_TRUE(autoCheck->isChecked()) << "on unless switched off";

    // The clock starts before the first change; the verdict may come no sooner than about a second
    // later, with 900 ms allowing for timer slack.
    QElapsedTimer clock;
    clock.start();
    document.paint({{20, 21}}, LevelObject(Tile::Bomb), QStringLiteral("Zeichnen"));
    document.paint({{21, 21}}, LevelObject(Tile::Bomb), QStringLiteral("Zeichnen"));
    EXPECT_FALSE(window.checkRunning()) << "not while the designer is still drawing";
    ASSERT_TRUE(waitUntil([&] { return light->text().contains(QStringLiteral("lösbar")); }, 10000))
        << light->text().toStdString();
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(window.checkPanel()->headline()->text().contains(QStringLiteral("Lösbar")));

    // A new wall makes the shown verdict stale at once.
    document.paint({{20, 20}}, LevelObject(Tile::Wall), QStringLiteral("Zeichnen"));
    EXPECT_FALSE(light->text().contains(QStringLiteral("lösbar"))) << "the verdict was about the level before";
    // Switched off, no check runs during 1.5 s, longer than the second the automatic check waits.
    autoCheck->setChecked(false);
    QTest::qWait(1500);
    EXPECT_FALSE(window.checkRunning());
    EXPECT_FALSE(light->text().contains(QStringLiteral("lösbar")));
    // Switched on again, the level changed meanwhile is checked at once.
    autoCheck->setChecked(true);
    EXPECT_TRUE(window.checkRunning() || light->text().contains(QStringLiteral("lösbar")));
    ASSERT_TRUE(waitUntil([&] { return light->text().contains(QStringLiteral("lösbar")); }, 10000))
        << light->text().toStdString();
}

TEST_F(EditorWindowTest, openAndSaveAskTheGamesOwnFileDialogInTheLevelsFolder)
{
    LevelFolder folder;
    const QString level = folder.write("gang.lev", asciiLevel(1, 0, "#####\n#S.E#\n#####"));
    ASSERT_TRUE(window.openFile(level));
    struct Asked {
        bool gamesDialog = false;
        QString folder;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    };
    std::vector<Asked> asked;
    // File dialogs are rejected and recorded: whether it is the game's LevelFileDialog, the folder
    // it opened in and whether it opens or saves; other modals are answered quickly.
    ModalAnswerer answer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The game's dialog writes dates and sizes in German and names the two level folders.
            asked.push_back(
                {qobject_cast<LevelFileDialog*>(dialog) != nullptr, dialog->directory().path(), dialog->acceptMode()});
            dialog->reject();
            return;
        }
        answerQuickly(modal);
    });
    // Both calls go through the session's own chooseFile; an empty path is what a rejected dialog
    // gives.
    EXPECT_TRUE(window.session().chooseFile(QStringLiteral("Level öffnen"), false).isEmpty());
    EXPECT_TRUE(window.session().chooseFile(QStringLiteral("Level speichern"), true).isEmpty());
    ASSERT_EQ(asked.size(), 2u);
    for (const Asked& a : asked) {
        EXPECT_TRUE(a.gamesDialog);
        EXPECT_EQ(QDir(a.folder), QDir(folder.path())) << "beside the open level";
    }
    EXPECT_EQ(asked[0].mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(asked[1].mode, QFileDialog::AcceptSave);
}

// Alt and a letter reach one entry of an open menu, never two: the menu bar's menus, their
// sub-menus and the bar itself each give every letter to one entry at most.
TEST_F(EditorWindowTest, everyEntryOfAMenuHasAMnemonicOfItsOwn)
{
    int menusWalked = 0;
    // Walks the menu bar and every sub-menu depth first; each menu gets its own map from mnemonic
    // key to the entry that took it, so a letter may repeat across menus but not within one.
    std::function<void(const QString&, const QList<QAction*>&)> walk = [&](const QString& menuName,
                                                                           const QList<QAction*>& actions) {
        ++menusWalked;
        std::map<int, QString> taken;
        for (QAction* action : actions) {
            // Separators and hidden entries cannot be reached, so they take no letter.
            if (action->isSeparator() || !action->isVisible())
                continue;
            if (const QKeySequence mnemonic = QKeySequence::mnemonic(action->text()); !mnemonic.isEmpty()) {
                // emplace leaves the map as it was when the key is already there; at then points
                // to the entry that took the key first, which the failure names.
                const auto [at, isNew] = taken.emplace(mnemonic[0].toCombined(), action->text());
                EXPECT_TRUE(isNew) << menuName.toStdString() << ": \"" << action->text().toStdString() << "\" and \""
                                   << at->second.toStdString() << "\" share "
                                   << mnemonic.toString(QKeySequence::NativeText).toStdString();
            }
            if (action->menu())
                walk(menuName + QStringLiteral(" → ") + action->text(), action->menu()->actions());
        }
    };
    walk(QStringLiteral("Menüleiste"), window.menuBar()->actions());
    EXPECT_GE(menusWalked, 7) << "the bar, Datei with Zuletzt geöffnet, Bearbeiten, Werkzeug, Ansicht, Level, Hilfe";
}

// However the view stood before, a level that comes into the editor (opened, generated or
// restored after a crash) is shown whole, exactly as Strg+0 shows it.
TEST_F(EditorWindowTest, aLevelThatComesInIsShownWholeAsCtrlZeroShowsIt)
{
    // farAway is a 40 x 3 level drawn from 55/80, so it covers columns 55 to 94 and rows 80 to 82.
    LevelFolder folder;
    MapArea* area = window.mapArea();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A long level far from the map's corner.
    const std::string farAway = asciiLevel(
        2, 0, std::string(40, '#') + "\n#S" + std::string(36, '.') + "E#\n" + std::string(40, '#'), {}, 55, 80);
    struct Case {
        const char* what;
        std::function<void()> bringIn;
    };
    const Case cases[] = {
        {"opened", [&] { ASSERT_TRUE(window.openFile(folder.write("weit.lev", farAway))); }},
        {"generated",
         [&] {
             // Sets a 30 x 20 level of difficulty 2, waits up to a minute while handling events
             // for the generator to finish with a level, then accepts.
             ModalAnswerer answerer([](QWidget* modal) {
                 auto* dialog = qobject_cast<LevelGenDialog*>(modal);
                 ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
                 levelgen::GeneratorOptions options = dialog->options();
                 options.width = 30;
                 options.height = 20;
                 options.difficulty = 2;
                 dialog->setOptions(options);
                 QElapsedTimer clock;
                 clock.start();
                 while ((dialog->running() || !dialog->level()) && clock.elapsed() < 60'000)
                     QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                 dialog->accept();
             });
             window.generateLevel();
             // Exactly one modal, the generator dialog, must have been seen.
             ASSERT_EQ(answerer.seen.size(), 1u);
         }},
        {"restored at start-up",
         [&] {
             {
                 // The store is written in its own block and destroyed at its end, so startUp
                 // finds a copy left by an editor that did not close its session.
                 RecoveryStore crashed; // an editor that ended without saving its new level
                 QString error;
                 ASSERT_TRUE(crashed.write(farAway, QString(), {}, error)) << error.toStdString();
             }
             ModalAnswerer answerer([](QWidget* modal) {
                 auto* box = qobject_cast<QMessageBox*>(modal);
                 ASSERT_NE(box, nullptr);
                 box->defaultButton()->click(); // Wiederherstellen
             });
             window.startUp(QString());
             // The restored level must be the very bytes written to the store.
             ASSERT_EQ(document.levelBytes(), farAway);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new level, zoomed to 3 and scrolled to the corner, so the case's
        // own bringing-in must move and scale the view.
        window.session().close(); // the level before is given up on purpose
        document.newLevel();
        area->zoom(3);
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        c.bringIn();
        const int cellSize = view->cellSize();
        const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        const CellRect frame = levelFrame(document.design());
        const QRectF shown = area->shownCells();
        EXPECT_TRUE(shown.contains(QRectF(frame.left, frame.top, frame.width(), frame.height())))
            << "the whole level in sight";

        // Ctrl+0 right after must change neither the cell size nor the scroll, proving that the
        // view already stood as Ctrl+0 puts it.
        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(view->cellSize(), cellSize);
        EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()), scrolled);
    }
}
