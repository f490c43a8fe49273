// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing and selection tools in the window, driven by mouse and keys as a designer uses
// them: each one step that undo takes back and redo puts again.
#include "EditorOnLevel.h"
#include "MiniMap.h"
#include "ObjectNames.h"
#include "Palette.h"

#include <QActionGroup>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

// A room with the start in it; a key in a corner.
const std::string Room = asciiLevel(1, 30, R"(
#####
#S.g#
#...#
#...#
#####)");

// Fixture with the window opened on Room. The helpers drive the map view as a mouse and keyboard
// would, and tileAt reads the document's design directly.
class ToolsTest : public EditorOnLevel {
protected:
    // Hands the file name and Room's text to EditorOnLevel; Room's walls span cells 1 to 5, with
    // the start at (2, 2) and the key at (4, 2).
    ToolsTest()
        : EditorOnLevel("room.lev", Room)
    { }

    // Presses at one cell, moves through the integer midpoint to the other and releases there.
    // From {10, 10} to {13, 10} the moves land on 11 and 13 only, so a tool that must cover 12 has
    // to fill in the cells between events.
    void drag(CellPosition from, CellPosition to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(view, Qt::LeftButton, modifiers, view->cellCentre(from));
        QTest::mouseMove(view, view->cellCentre({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        QTest::mouseMove(view, view->cellCentre(to));
        QTest::mouseRelease(view, Qt::LeftButton, modifiers, view->cellCentre(to));
    }
    void hover(CellPosition cell) { QTest::mouseMove(view, view->cellCentre(cell)); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(view, Qt::Key(key), modifiers);
    }
    // An empty cell gives nullopt, so EXPECT_FALSE(tileAt(...)) checks that a cell holds no object
    // at all.
    std::optional<TileCode> tileAt(int x, int y) const
    {
        const auto& object = document.design().object(x, y);
        return object ? std::optional<TileCode>(object->tile) : std::nullopt;
    }
};

} // namespace

// Each case acts through the UI and checks the design, then must leave exactly one undo step whose
// undo and redo restore the designs before and after. Room has 18 objects: 16 border walls, the
// key and the start's floor.
TEST_F(ToolsTest, eachToolIsOneStepThatUndoAndRedoWalkBackAndForth)
{
    struct Case {
        const char* tool;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Zeichnen, a stroke of walls",
         [&] {
             // The stroke is drawn by moves to 11 and 13 only, yet all four cells 10 to 13 must
             // become walls.
             key(Qt::Key_1);
             window.palette()->choose(Tile::Wall);
             drag({10, 10}, {13, 10});
         },
         [&] {
             for (int x = 10; x <= 13; ++x)
                 EXPECT_EQ(tileAt(x, 10), Tile::Wall) << x;
         }},
        {"Radieren across the room's top wall",
         [&] {
             key(Qt::Key_2);
             drag({1, 1}, {3, 1});
         },
         [&] {
             // Cells 1 to 3 of the top wall are erased while cell 4 beyond the drag's end stays.
             EXPECT_FALSE(tileAt(1, 1) || tileAt(2, 1) || tileAt(3, 1));
             EXPECT_EQ(tileAt(4, 1), Tile::Wall);
         }},
        {"Rechteck of light walls",
         [&] {
             key(Qt::Key_3);
             window.palette()->choose(Tile::LightWall);
             drag({10, 10}, {12, 11});
         },
         [&] {
             // A rectangle from {10, 10} to {12, 11} covers 3 × 2 = 6 cells.
             EXPECT_EQ(document.design().objectCount(), 18 + 6);
             EXPECT_EQ(tileAt(11, 11), Tile::LightWall);
         }},
        {"Rahmen: a room's walls, its inside left empty",
         [&] {
             key(Qt::Key_5);
             window.palette()->choose(Tile::Wall);
             // The drag runs from the bottom-right corner to the top-left. Its frame, 5 wide and 4
             // tall, has 2·5 + 2·4 − 4 = 14 cells, and the inner cell (12, 12) stays empty.
             drag({14, 13}, {10, 10});
         },
         [&] {
             EXPECT_EQ(document.design().objectCount(), 18 + 14);
             EXPECT_EQ(tileAt(10, 12), Tile::Wall);
             EXPECT_EQ(tileAt(14, 11), Tile::Wall);
             EXPECT_FALSE(tileAt(12, 12));
         }},
        {"Füllen the room's floor with darkness, round the start and the key",
         [&] {
             key(Qt::Key_6);
             window.palette()->choose(Tile::Darkness);
             // The click lands on an inner cell of the 3 × 3 floor. The start and the key already
             // hold objects, so the fill adds 9 − 2 = 7 and leaves both as they were.
             QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({3, 3}));
         },
         [&] {
             EXPECT_EQ(document.design().objectCount(), 18 + 7);
             EXPECT_EQ(tileAt(3, 2), Tile::Darkness);
             EXPECT_EQ(tileAt(4, 4), Tile::Darkness);
             EXPECT_EQ(tileAt(4, 2), Tile::GreenKey);
             EXPECT_EQ(document.design().start, (CellPosition{2, 2}));
             EXPECT_FALSE(tileAt(6, 3)) << "the fill stays inside the walls";
         }},
        {"Auswahl dragged: the room moves with its start",
         [&] {
             key(Qt::Key_7);
             drag({1, 1}, {5, 5});
             // With the room selected, the drag from {3, 3} to {23, 13} moves everything by (20,
             // 10): the start goes from (2, 2) to (22, 12), the key from (4, 2) to (24, 12), and
             // the selection follows.
             drag({3, 3}, {23, 13});
         },
         [&] {
             EXPECT_EQ(document.design().start, (CellPosition{22, 12}));
             EXPECT_EQ(tileAt(24, 12), Tile::GreenKey);
             EXPECT_EQ(tileAt(25, 15), Tile::Wall);
             EXPECT_FALSE(tileAt(1, 1) || tileAt(2, 2) || tileAt(4, 2));
             EXPECT_EQ(document.design().objectCount(), 18);
             EXPECT_EQ(view->selection(), CellRect({21, 11}, {25, 15}));
         }},
        {"Ausschneiden the top row of the room",
         [&] {
             key(Qt::Key_7);
             // The top two rows hold 9 objects: five walls, then a wall, the start, the key and a
             // wall. Cell (3, 2) is empty, and cutting the start leaves the level without one.
             drag({1, 1}, {5, 2});
             key(Qt::Key_X, Qt::ControlModifier);
         },
         [&] {
             EXPECT_FALSE(document.design().start);
             EXPECT_EQ(document.design().objectCount(), 18 - 9);
             // Checks only that a fixed line appears in the copied text, with the CRLF line ends
             // around it.
             EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\r\n02.00.B\r\n")));
         }},
        {"Einfügen a copy of the room at the mouse: the start goes with it",
         [&] {
             key(Qt::Key_7);
             drag({1, 1}, {5, 5});
             key(Qt::Key_C, Qt::ControlModifier);
             window.mapArea()->centreOn(QPointF(14, 14)); // where it goes, in sight
             hover({12, 12});
             // The selection's top-left corner goes to the hovered cell (12, 12), an offset of 11:
             // the wall (5, 5) lands at (16, 16) and the key at (15, 13). The start moves to (13,
             // 13), and the old start cell is left empty.
             key(Qt::Key_V, Qt::ControlModifier);
         },
         [&] {
             EXPECT_EQ(tileAt(16, 16), Tile::Wall);
             EXPECT_EQ(tileAt(15, 13), Tile::GreenKey);
             EXPECT_EQ(document.design().start, (CellPosition{13, 13})) << "one start in a level";
             EXPECT_FALSE(tileAt(2, 2));
             EXPECT_EQ(view->selection(), CellRect({12, 12}, {16, 16}));
         }},
        {"Entf empties the selection",
         [&] {
             key(Qt::Key_7);
             // The selection covers columns 3 to 5 of every row, so column 2's wall at (2, 1) is
             // untouched.
             drag({3, 1}, {5, 5});
             key(Qt::Key_Delete);
         },
         [&] {
             EXPECT_FALSE(tileAt(4, 2) || tileAt(5, 5) || tileAt(3, 1));
             EXPECT_EQ(tileAt(2, 1), Tile::Wall);
         }},
        {"the level time, two clicks on the minutes' arrow",
         [&] {
             window.minutesBox()->setFocus();
             QTest::keyClick(window.minutesBox(), Qt::Key_Up);
             // Room is written with 1 minute, so two arrow presses give 3, as one undo step.
             QTest::keyClick(window.minutesBox(), Qt::Key_Up);
         },
         [&] { EXPECT_EQ(document.design().minutes, 3); }},
    };
    // Each case reopens the file so that it starts from the same design and must leave exactly one
    // undo step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        window.openFile(folder.write("room.lev", Room));
        view->setFocus();
        const LevelDesign before = document.design();
        c.act();
        c.check();
        const LevelDesign after = document.design();
        EXPECT_EQ(document.undoStack()->count(), 1);
        document.undoStack()->undo();
        EXPECT_EQ(document.design(), before);
        document.undoStack()->redo();
        EXPECT_EQ(document.design(), after);
        // Clears any selection left by the case so the next one starts without it.
        view->setSelection(std::nullopt);
    }
}

// Ctrl+Z and Ctrl+Shift+Z pressed in a time box act on the document's undo stack. The box shows
// the undone value too, 30 again after the step down to 29.
TEST_F(ToolsTest, ctrlZInTheTimeBoxesUndoesTheTimeChange)
{
    QSpinBox* seconds = window.secondsBox();
    seconds->setFocus();
    QTest::keyClick(seconds, Qt::Key_Down);
    EXPECT_EQ(document.design().seconds, 29);
    QTest::keyClick(seconds, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document.design().seconds, 30);
    EXPECT_EQ(seconds->value(), 30);
    QTest::keyClick(seconds, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document.design().seconds, 29);

    // A value typed and not yet confirmed is taken, then undone.
    seconds->selectAll();
    // "45" is typed over the selected 29 but not confirmed. Ctrl+Z must first take it as a step
    // and then undo that step, so both the design and the box end at 29 rather than 45 or 30.
    QTest::keyClicks(seconds, QStringLiteral("45"));
    QTest::keyClick(seconds, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document.design().seconds, 29);
    EXPECT_EQ(seconds->value(), 29);
}

// Right click or Alt+left click picks the object under the mouse into the palette without drawing
// or adding an undo step. The start cell gives Floor, and an empty cell switches to the eraser.
TEST_F(ToolsTest, rightClickOrAltClickTakesTheObjectUnderTheMouse)
{
    key(Qt::Key_5); // Rahmen
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, view->cellCentre({4, 2}));
    EXPECT_EQ(window.palette()->chosen(), Tile::GreenKey);
    EXPECT_EQ(view->tool(), MapView::Tool::Frame) << "a drawing tool stays";
    QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, view->cellCentre({2, 2}));
    EXPECT_EQ(window.palette()->chosen(), Tile::Floor) << "the start";
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, view->cellCentre({1, 1}));
    EXPECT_EQ(window.palette()->chosen(), Tile::Wall);
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, view->cellCentre({20, 20}));
    EXPECT_EQ(view->tool(), MapView::Tool::Erase) << "an empty cell gives the eraser";
    EXPECT_EQ(document.undoStack()->count(), 0);
}

// Each single-letter shortcut is pressed once plain and four times with Shift, collecting every
// tile it chooses, and every placeable tile must be among them. The digit shortcuts must then
// select 8 distinct tools.
TEST_F(ToolsTest, everyObjectAndToolHasAKeyAndTheHelpListsThem)
{
    std::set<TileCode> reached;
    const auto list = window.shortcutList();
    for (const auto& [keys, what] : list) {
        const QKeySequence sequence(keys);
        if (keys.size() != 1 || !keys.at(0).isLetter())
            continue;
        // Five presses: the plain one picks the kind, and up to four Shift presses step through
        // its variants.
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(view, Qt::Key(sequence[0].key()), press == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            reached.insert(window.palette()->chosen());
        }
    }
    for (TileCode tile : placeableTiles())
        EXPECT_TRUE(reached.count(tile)) << objectName(tile).toStdString() << " has no key";

    std::set<MapView::Tool> tools;
    for (const auto& [keys, what] : list) {
        if (keys.size() == 1 && keys.at(0).isDigit()) {
            QTest::keyClick(view, Qt::Key(QKeySequence(keys)[0].key()));
            tools.insert(view->tool());
        }
    }
    EXPECT_EQ(tools.size(), 8u) << "every tool by a digit";
}

TEST_F(ToolsTest, playFromHereInTheCellsMenuStartsTheFigureOnThatCell)
{
    // Answers the level-time window that may appear once play starts.
    ModalAnswerer answer([](QWidget* modal) { answerQuickly(modal); }); // the level-time window
    // Set before the event is sent so it fires while the context menu opened by that event is
    // showing. It triggers the play-from-here entry and closes the menu.
    QTimer::singleShot(100, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Von hier spielen"))
                action->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, view->cellCentre({3, 3}),
                            view->mapToGlobal(view->cellCentre({3, 3})), Qt::ShiftModifier);
    QApplication::sendEvent(view, &event);
    // Waits for a game window with a level running, since playing starts only after the menu's
    // action.
    ASSERT_TRUE(waitUntil([&] { return window.gameWindow() && window.gameWindow()->game().levelInPlay(); }));
    const Game& game = window.gameWindow()->game();
    EXPECT_EQ(game.state().PlayerX, 3);
    EXPECT_EQ(game.state().PlayerY, 3);
    // Tiles.get takes the row first: (2, 4) is row 2, column 4, where the key lies.
    EXPECT_EQ(game.map().Tiles.get(2, 4), Tile::GreenKey);
    // The figure starts at (3, 3), while the level's own start cell keeps the floor the level has
    // there.
    EXPECT_EQ(game.map().Tiles.get(2, 2), Tile::Floor) << "the level's own start cell as the level has it";
    window.gameWindow()->close();
}

TEST_F(ToolsTest, theCellUnderTheMouseStaysInTheStatusBarWhileAMessageShows)
{
    // The message's 5000 ms timeout keeps it showing while the mouse moves.
    window.statusBar()->showMessage(QStringLiteral("Level gespeichert."), 5000);
    hover({7, 8});
    auto* cell = window.findChild<QLabel*>(QStringLiteral("cellLabel"));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isVisible());
    // The cell label stays visible beside the message and names column 7, row 8.
    EXPECT_TRUE(cell->text().startsWith(QStringLiteral("Spalte 7, Zeile 8"))) << cell->text().toStdString();
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Level gespeichert."));
}

// Every palette item's rectangle must lie inside the viewport without scrolling.
TEST_F(ToolsTest, thePaletteShowsEveryObjectAtTheDefaultWindowSize)
{
    Palette* palette = window.palette();
    const QRect visible = palette->viewport()->rect();
    for (int i = 0; i < palette->count(); ++i)
        EXPECT_TRUE(visible.contains(palette->visualItemRect(palette->item(i))))
            << palette->item(i)->text().toStdString() << " lies outside " << visible.height() << " pixels";
}

// A kind's letter keeps the chosen variant if it already belongs to that kind and otherwise picks
// that kind's entry. Shift with the letter steps to the next variant and wraps, as from LightWall
// back to Wall.
TEST_F(ToolsTest, aKindsLetterKeepsTheChosenVariantAndUmschaltStepsOnInThePalettesOrder)
{
    Palette* palette = window.palette();
    struct Case {
        TileCode before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TileCode after;
    };
    const Case cases[] = {
        {Tile::Wall, Qt::Key_W, Qt::NoModifier, Tile::Wall},
        {Tile::Wall, Qt::Key_W, Qt::ShiftModifier, Tile::LightWall},
        {Tile::LightWall, Qt::Key_W, Qt::NoModifier, Tile::LightWall},
        {Tile::LightWall, Qt::Key_W, Qt::ShiftModifier, Tile::Wall},
        {Tile::Bomb, Qt::Key_W, Qt::NoModifier, Tile::Wall},
        {Tile::Bomb, Qt::Key_E, Qt::NoModifier, Tile::OneWayUp},
        {Tile::RedDoor, Qt::Key_T, Qt::NoModifier, Tile::RedDoor},
    };
    for (const Case& c : cases) {
        palette->choose(c.before);
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(palette->chosen(), c.after) << objectName(c.before).toStdString() << " then " << c.key;
    }
    // Umschalt+E walks the arrows as the palette lists them.
    std::vector<int> rows;
    // Rows are recorded before each of four Shift+E presses. Four consecutive rows (sorted,
    // spanning 3) followed by a return to OneWayUp show the arrows taken in palette order,
    // wrapping after the last.
    palette->choose(Tile::OneWayUp);
    for (int press = 0; press < 4; ++press) {
        rows.push_back(palette->currentRow());
        QTest::keyClick(view, Qt::Key_E, Qt::ShiftModifier);
    }
    EXPECT_EQ(palette->chosen(), Tile::OneWayUp);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()) && rows.back() - rows.front() == 3);
}

TEST_F(ToolsTest, eachPaletteLabelShowsTheKeyThatChoosesItsObject)
{
    Palette* palette = window.palette();
    for (int i = 0; i < palette->count(); ++i) {
        const QString label = palette->item(i)->text();
        SCOPED_TRACE(label.toStdString());
        // Labels end in a one-character key in parentheses, as in "Name (W)", so the key sits at
        // size − 2.
        ASSERT_TRUE(label.endsWith(QLatin1Char(')')) && label.at(label.size() - 3) == QLatin1Char('('));
        const QKeySequence key(label.mid(label.size() - 2, 1));
        ASSERT_EQ(key.count(), 1);
        // Starts from a tile other than this item's, Darkness or, for the Darkness item itself,
        // Wall, so reaching the item proves the keys chose it.
        window.palette()->choose(Tile::Darkness == TileCode(palette->item(i)->data(Qt::UserRole).toInt())
                                     ? TileCode(Tile::Wall)
                                     : TileCode(Tile::Darkness));
        // A kind's key, then Umschalt and the key, step through its variants: within four
        // presses it reaches this one.
        bool reached = false;
        // The first press is plain and the later ones hold Shift; the loop stops as soon as the
        // current row is this item's.
        for (int press = 0; press < 4 && !reached; ++press) {
            QTest::keyClick(view, key[0].key(), press == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            reached = palette->currentRow() == i;
        }
        EXPECT_TRUE(reached);
    }
}

// The cell label's tooltip names the cell under the mouse and its content. It changes after a
// click draws there and after a zoom moves another cell under the resting cursor.
TEST_F(ToolsTest, theCellTextFollowsAClickAndAZoomUnderTheRestingMouse)
{
    auto* cell = window.findChild<QLabel*>(QStringLiteral("cellLabel"));
    key(Qt::Key_1);
    window.palette()->choose(Tile::LightWall);
    hover({7, 8});
    // An empty cell is described as empty with random floor.
    EXPECT_TRUE(cell->toolTip().endsWith(QStringLiteral("leer (zufälliger Boden)"))) << cell->toolTip().toStdString();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({7, 8}));
    EXPECT_EQ(cell->toolTip(), QStringLiteral("Spalte 7, Zeile 8: Leichte Wand"));

    // The mouse rests while the map is zoomed around the window's middle (out: the room is
    // shown whole at the largest zoom).
    MapArea* area = window.mapArea();
    // The real cursor is placed on the cell so the view can find it again after the zoom.
    QCursor::setPos(view->mapToGlobal(view->cellCentre({7, 8})));
    // Zooms out two steps around the window's middle rather than the cursor, so a different cell
    // ends up under the cursor.
    area->zoom(-2);
    const auto under = view->cellAt(view->mapFromGlobal(QCursor::pos()));
    ASSERT_TRUE(under);
    EXPECT_NE(*under, (CellPosition{7, 8}));
    EXPECT_TRUE(cell->toolTip().startsWith(QStringLiteral("Spalte %1, Zeile %2").arg(under->x).arg(under->y)))
        << cell->toolTip().toStdString();
}

// After a move, undo restores the room and also drops the selection, since its frame would now
// enclose empty cells.
TEST_F(ToolsTest, undoTakesTheSelectionAwayWithTheStepItWasMadeBy)
{
    key(Qt::Key_7);
    drag({1, 1}, {3, 3});
    ASSERT_TRUE(view->selection());
    drag({2, 2}, {12, 12}); // moves the selection
    // Dragging inside the selection moves it by (10, 10), from {1, 1}–{3, 3} to {11, 11}–{13, 13}.
    ASSERT_EQ(view->selection(), CellRect({11, 11}, {13, 13}));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tileAt(1, 1), Tile::Wall) << "the move is undone";
    EXPECT_FALSE(view->selection()) << "no frame left around cells that are empty again";
}

TEST_F(ToolsTest, ctrlZeroFitsTheLevelGanzeKarteTheMapAndAShapeShowsItsSizeWhileItIsDragged)
{
    MapArea* area = window.mapArea();
    const auto& steps = MapView::zoomSteps();
    // Places the cells' rectangle in viewport coordinates at the current cell size and requires it
    // to fit. The next larger zoom step must not fit, so the chosen zoom is the largest that shows
    // it all.
    auto expectFitted = [&](const CellRect& cells) {
        const QRect shown(view->mapTo(area->viewport(), view->cellRect(cells.topLeft()).topLeft()),
                          QSize(cells.width(), cells.height()) * view->cellSize());
        EXPECT_TRUE(area->viewport()->rect().contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width();
        const auto next = std::upper_bound(steps.begin(), steps.end(), view->cellSize());
        if (next != steps.end()) {
            EXPECT_TRUE(*next * cells.width() > area->viewport()->width() ||
                        *next * cells.height() > area->viewport()->height())
                << "the largest zoom that shows it all";
        }
    };
    // A room of 5 x 5 with one cell round it.
    document.paint({{30, 20}}, LevelObject(Tile::Wall), QStringLiteral("Wand")); // stretches the level
    // The level now reaches (30, 20), so Ctrl+0 fits cells 0 to 31 by 0 to 21: the level and one
    // cell round it.
    key(Qt::Key_0, Qt::ControlModifier);
    expectFitted(CellRect({0, 0}, {31, 21}));
    EXPECT_GE(view->cellSize(), 16) << "no longer the whole map";
    QAction* wholeMap = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Gan&ze Karte"))
            wholeMap = action;
    ASSERT_NE(wholeMap, nullptr);
    wholeMap->trigger();
    expectFitted(CellRect({0, 0}, {MapLast, MapLast}));

    const QList<QLabel*> prompt = window.statusBar()->findChildren<QLabel*>();
    auto promptText = [&] {
        QString text;
        for (QLabel* label : prompt)
            if (label->text().contains(QStringLiteral("Felder")))
                text = label->text();
        return text;
    };
    // While a rectangle is dragged from (20, 20) to (24, 22), the status bar shows its inclusive
    // size, 5 × 3, and clears it on release.
    key(Qt::Key_3);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({20, 20}));
    QTest::mouseMove(view, view->cellCentre({24, 22}));
    EXPECT_EQ(promptText(), QStringLiteral("5 \u00D7 3 Felder"));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre({24, 22}));
    EXPECT_EQ(promptText(), QString()) << "gone once the rectangle is drawn";
}

// A pan moves the map with the mouse: moving the mouse by (−60, −40) scrolls by (+60, +40). The
// wall tool is active so that any stray drawing would show on the undo stack.
TEST_F(ToolsTest, theMiddleButtonOrSpaceAndTheLeftOnePanAndUmschaltWithTheWheelScrollsSideways)
{
    MapArea* area = window.mapArea();
    view->setCellSize(24);
    area->centreOn({50, 50});
    key(Qt::Key_1); // drawing walls: a pan must not draw
    auto scrolled = [&] { return QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()); };
    struct Case {
        const char* name;
        Qt::MouseButton button;
        bool space;
    };
    for (const Case c :
         {Case{"middle button", Qt::MiddleButton, false}, Case{"Space and left", Qt::LeftButton, true}}) {
        SCOPED_TRACE(c.name);
        const QPoint before = scrolled();
        if (c.space)
            QTest::keyPress(view, Qt::Key_Space);
        // The mouse moves on the screen while the map moves under it.
        const QPoint from = view->mapToGlobal(view->cellCentre({50, 50}));
        QTest::mousePress(view, c.button, Qt::NoModifier, view->mapFromGlobal(from));
        QTest::mouseMove(view, view->mapFromGlobal(from + QPoint(-30, -20)));
        QTest::mouseMove(view, view->mapFromGlobal(from + QPoint(-60, -40)));
        QTest::mouseRelease(view, c.button, Qt::NoModifier, view->mapFromGlobal(from + QPoint(-60, -40)));
        if (c.space)
            QTest::keyRelease(view, Qt::Key_Space);
        EXPECT_EQ(scrolled(), before + QPoint(60, 40));
        EXPECT_EQ(document.undoStack()->count(), 0) << "nothing drawn";
    }
    // Once Space is released, a plain left drag draws again and adds one step.
    drag({50, 50}, {51, 50});
    EXPECT_EQ(document.undoStack()->count(), 1) << "Space let go, the left button draws again";

    const QPoint before = scrolled();
    // Shift turns a wheel notch down (angle delta −120, one step of 15°) into a horizontal scroll.
    QWheelEvent wheel(QPointF(100, 100), area->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    // One notch scrolls the platform's wheel lines times the bar's single step, not a page.
    const int notch = QApplication::wheelScrollLines() * area->horizontalScrollBar()->singleStep();
    EXPECT_EQ(scrolled(), before + QPoint(notch, 0)) << "one notch sideways, not a page down";
}

// The overview first shows the room plus one cell round it, then grows to the painted wall at (90,
// 80). A click at a cell's point in the overview centres the main view on that cell, within one
// cell.
TEST_F(ToolsTest, aClickOnTheOverviewMovesTheViewThere)
{
    auto* mini = window.findChild<MiniMap*>(QStringLiteral("miniMap"));
    ASSERT_NE(mini, nullptr);
    MapArea* area = window.mapArea();
    EXPECT_EQ(mini->shownCells(), CellRect({0, 0}, {6, 6})) << "the room and one cell round it";
    document.paint({{90, 80}}, LevelObject(Tile::Wall), QStringLiteral("Wand"));
    EXPECT_EQ(mini->shownCells(), CellRect({0, 0}, {91, 81}));
    // The .5 coordinates are cell centres, so each click falls well inside one cell.
    for (const QPointF cell : {QPointF(70.5, 60.5), QPointF(30.5, 80.5)}) {
        QTest::mouseClick(mini, Qt::LeftButton, Qt::NoModifier, mini->pointOf(cell).toPoint());
        const QPointF middle = area->shownCells().center();
        EXPECT_NEAR(middle.x(), cell.x(), 1.0);
        EXPECT_NEAR(middle.y(), cell.y(), 1.0);
    }
}
