// SPDX-License-Identifier: GPL-3.0-or-later
// The object list as a designer uses it in the editor's window: it follows the level, changes
// a sign's text in one undo step, finds signs with Strg+F and takes the map to an object; and
// the map that never scrolls out of the window.
#include "ObjectList.h"
#include "EditorWindow.h"
#include "GermanWords.h"
#include "MapView.h"
#include "UiTestSupport.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::editor;
using Group = ObjectListModel::Group;

namespace {

class ObjectListTest : public ::testing::Test {
protected:
    ObjectListTest()
    {
        // The list reads the level only while it is shown, as theListIsReadWhileShownOnly checks,
        // so the window has to be shown before any row can exist.
        window.resize(1200, 820);
        window.show();
        // The dock is raised so the list is the tab on view, which the list needs before it reads
        // the level.
        qobject_cast<QDockWidget*>(list->parentWidget())->raise(); // its tab chosen
        // The level is built to feed the later tests. Two signs hold "Schatz", at 5/5 and 90/90,
        // for the search. The transporter at 3/4 leads to the wall at 80/70, which its destination
        // row shows as "Ziel: Wand". The red objects are given as laser, switch, door, unlike the
        // order the Red group lists them in. The start is 2/3, and "Aufbau" names the undo step.
        document.replaceCells(
            {
                {{5, 5}, LevelObject(Tile::Sign, 0, 0, "Der Schatz liegt im Osten")},
                {{60, 8}, LevelObject(Tile::Sign, 0, 0, "Vorsicht, Laser")},
                {{90, 90}, LevelObject(Tile::Sign, 0, 0, "Noch ein Schatz")},
                {{3, 4}, LevelObject(Tile::Transporter, 80, 70)},
                {{80, 70}, LevelObject(Tile::Wall)},
                {{7, 2}, LevelObject(Tile::RedLaserVertical)},
                {{6, 2}, LevelObject(Tile::RedSwitch)},
                {{9, 9}, LevelObject(Tile::RedDoor)},
                {{1, 1}, LevelObject(Tile::GreenKey)},
                {{2, 2}, LevelObject(Tile::Bomb)},
                {{4, 4}, LevelObject(Tile::LightWall)},
                {{99, 99}, LevelObject(Tile::Exit)},
                {{10, 10}, LevelObject(Tile::Wall)},
                {{12, 3}, LevelObject(Tile::OneWayRight)},
                {{11, 3}, LevelObject(Tile::OneWayUp)},
                {{12, 4}, LevelObject(Tile::Darkness)},
            },
            CellPosition{2, 3}, QStringLiteral("Aufbau"));
        // The freshly replaced level is read into the model here, so the first test can read rows
        // without a settle().
        list->refresh();
    }

    // "Spalte 7, Zeile 2 | Roter Laser (senkrecht)" for each row of the group, in order.
    std::vector<std::string> rowsOf(Group group) const
    {
        // Each entry is the cell's name from column 0, followed by " | " and the detail when
        // column 1 has one.
        std::vector<std::string> rows;
        // groupIndex gives the group's header row, and the objects are its children.
        const QModelIndex parent = model->groupIndex(group);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            QString text = index.data().toString();
            // Rows with no detail, such as the start, the exit or a bomb, come out as the bare
            // cell name. The test's expectations rely on that, for example Rows{cellName(2, 3)}
            // for the start.
            if (const QString detail = index.siblingAtColumn(1).data().toString(); !detail.isEmpty())
                text += QStringLiteral(" | ") + detail;
            rows.push_back(text.toStdString());
        }
        return rows;
    }

    // The list as it is once the edits of this event round have reached it.
    void settle() { QTest::qWait(1); }

    // The window is declared first because C++ initialises members in declaration order. document,
    // list, model and tree are all taken from it and would otherwise read an unbuilt window.
    EditorWindow window;
    LevelDocument& document = window.document();
    ObjectList* list = window.objectList();
    ObjectListModel* model = list->model();
    QTreeView* tree = list->tree();
};

// This wraps cellText from the test support, so that expected strings are built the same way the
// model's first column is written.
std::string cellName(int x, int y)
{
    return cellText(x, y);
}

} // namespace

TEST_F(ObjectListTest, eachObjectIsListedInItsGroupWithItsTextOrDestination)
{
    using Rows = std::vector<std::string>;
    // Start, exit, bomb, light wall and darkness rows carry only their cell, because column 1 is
    // empty for them.
    EXPECT_EQ(rowsOf(Group::Start), Rows{cellName(2, 3)});
    EXPECT_EQ(rowsOf(Group::Exit), Rows{cellName(99, 99)});
    EXPECT_EQ(rowsOf(Group::Sign),
              (Rows{cellName(5, 5) + " | Der Schatz liegt im Osten", cellName(60, 8) + " | Vorsicht, Laser",
                    cellName(90, 90) + " | Noch ein Schatz"}));
    // A transporter's detail is an arrow (U+2192) followed by its destination cell's name.
    EXPECT_EQ(rowsOf(Group::Transporter), Rows{cellName(3, 4) + " | \u2192 " + cellName(80, 70)});
    // Doors, lasers, switches, as the palette orders them, whatever their order on the map.
    EXPECT_EQ(rowsOf(Group::Red), (Rows{cellName(9, 9) + " | Rote Tür", cellName(7, 2) + " | Roter Laser (senkrecht)",
                                        cellName(6, 2) + " | Roter Schalter"}));
    EXPECT_EQ(rowsOf(Group::Green), Rows{cellName(1, 1) + " | Grüner Schlüssel"});
    EXPECT_EQ(rowsOf(Group::Bomb), Rows{cellName(2, 2)});
    EXPECT_EQ(rowsOf(Group::LightWall), Rows{cellName(4, 4)});
    EXPECT_EQ(rowsOf(Group::OneWay),
              (Rows{cellName(11, 3) + " | Einbahn nach oben", cellName(12, 3) + " | Einbahn nach rechts"}))
        << "by direction, as the palette orders them";
    EXPECT_EQ(rowsOf(Group::Darkness), Rows{cellName(12, 4)});
    // The level has no blue object, so groupIndex returns an invalid index rather than an empty
    // header.
    EXPECT_FALSE(model->groupIndex(Group::Blue).isValid()) << "a group the level lacks is left out";
    // The header text carries its row count: three signs give "Schilder (3)".
    EXPECT_EQ(model->groupIndex(Group::Sign).data().toString(), QStringLiteral("Schilder (3)"));

    // Below the transporter its destination, with what lies there.
    const QModelIndex transporter = model->objectIndex(Group::Transporter, {3, 4});
    // A transporter row has exactly one child, its destination.
    ASSERT_EQ(model->rowCount(transporter), 1);
    const QModelIndex destination = model->index(0, 0, transporter);
    EXPECT_EQ(destination.data().toString().toStdString(), cellName(80, 70));
    EXPECT_EQ(destination.siblingAtColumn(1).data().toString(), QStringLiteral("Ziel: Wand"));
    // cellOf gives the destination cell 80/70 for the child row, not the transporter's 3/4. The
    // double-click test relies on this to take the map to the target.
    EXPECT_EQ(model->cellOf(destination), (CellPosition{80, 70}));
}

// Every change here is followed by settle() before rows are read, because the list takes up
// document changes in a later event round.
TEST_F(ObjectListTest, theListFollowsEditsUndoRedoAndANewLevel)
{
    // These are two separate undo steps: a blue laser is drawn at 20/30, then the sign at 5/5 is
    // erased.
    document.paint({{20, 30}}, LevelObject(Tile::BlueLaserHorizontal), QStringLiteral("Zeichnen"));
    document.paint({{5, 5}}, std::nullopt, QStringLiteral("Löschen"));
    settle();
    EXPECT_EQ(rowsOf(Group::Blue), std::vector<std::string>{cellName(20, 30) + " | Blauer Laser (waagerecht)"});
    EXPECT_EQ(rowsOf(Group::Sign).size(), 2u);

    // Undo goes newest first, so the first call restores the sign and the second removes the
    // laser. Blue vanishes and the sign count is back at 3.
    document.undoStack()->undo();
    document.undoStack()->undo();
    settle();
    EXPECT_FALSE(model->groupIndex(Group::Blue).isValid());
    EXPECT_EQ(rowsOf(Group::Sign).size(), 3u);

    // One redo brings back only the laser, so Blue has a single row again.
    document.undoStack()->redo();
    settle();
    EXPECT_EQ(rowsOf(Group::Blue).size(), 1u);

    // Moving the start by hand moves its row.
    document.placeStart({40, 41});
    settle();
    EXPECT_EQ(rowsOf(Group::Start), std::vector<std::string>{cellName(40, 41)});

    // rowCount() with no parent counts group headers. After newLevel it must be 0, not even a
    // Start group.
    document.newLevel();
    settle();
    EXPECT_EQ(model->rowCount(), 0) << "nothing of the level before";
}

TEST_F(ObjectListTest, theListIsReadWhileShownOnlyAndKeepsTheChosenRowThroughAnEdit)
{
    const QModelIndex laser = model->objectIndex(Group::Red, {7, 2});
    // The laser at 7/2 is made the current row before an edit that changes the Red group.
    tree->setCurrentIndex(laser);
    // A red key joins the Red group, so the laser's row number may shift. The check below
    // therefore compares cells, not row numbers.
    document.paint({{50, 50}}, LevelObject(Tile::RedKey), QStringLiteral("Zeichnen"));
    settle();
    const QModelIndex current = tree->currentIndex();
    EXPECT_EQ(model->cellOf(current), (CellPosition{7, 2})) << "the same object, on its new row";

    // While the list is hidden, the bomb painted next must not appear in its rows.
    list->hide();
    document.paint({{51, 50}}, LevelObject(Tile::Bomb), QStringLiteral("Zeichnen"));
    settle();
    EXPECT_EQ(rowsOf(Group::Bomb).size(), 1u) << "not read while hidden";
    // Showing the list again makes it read the level. After one settle() the second bomb is
    // listed.
    list->show();
    settle();
    EXPECT_EQ(rowsOf(Group::Bomb).size(), 2u) << "read once shown";
}

TEST_F(ObjectListTest, aSignsTextChangedInPlaceIsOneUndoStepAndATextNoFileHoldsIsRefused)
{
    // The count is taken after the fixture's setup, so later checks measure only this test's
    // steps.
    const int steps = document.undoStack()->count();
    window.activateWindow();
    // The key clicks below only reach their widgets once the window is active, so the test stops
    // here if activation never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto editSign = [&](const QString& text) {
        // F2 on the sign's row, its cell chosen: the text opens for editing.
        tree->setFocus();
        // The current row is the sign at 60/8, whose text "Vorsicht, Laser" the editor must open
        // with.
        tree->setCurrentIndex(model->objectIndex(Group::Sign, {60, 8}));
        QTest::keyClick(tree, Qt::Key_F2);
        auto* editor = tree->viewport()->findChild<QLineEdit*>();
        // An ASSERT inside the lambda returns only from the lambda, so a missing editor skips the
        // typing but lets the test go on to its checks.
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("Vorsicht, Laser"));
        editor->setText(text);
        // Return commits the line edit. The model then hands the new text to the document.
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    };

    editSign(QStringLiteral("Vorsicht: Laser über dir"));
    EXPECT_EQ(document.design().object(60, 8), LevelObject(Tile::Sign, 0, 0, "Vorsicht: Laser über dir"));
    // The whole text change is one step on top of the earlier count.
    EXPECT_EQ(document.undoStack()->count(), steps + 1);
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("Schildtext ändern"));
    // Index 1 is the sign at 60/8, because the Sign group lists 5/5, 60/8 and 90/90 in that order.
    EXPECT_EQ(rowsOf(Group::Sign)[1], cellName(60, 8) + " | Vorsicht: Laser über dir");
    document.undoStack()->undo();
    settle();
    EXPECT_EQ(document.design().object(60, 8), LevelObject(Tile::Sign, 0, 0, "Vorsicht, Laser"));
    EXPECT_EQ(rowsOf(Group::Sign)[1], cellName(60, 8) + " | Vorsicht, Laser");

    // A comma would end the record: the level stays and the list says why.
    editSign(QStringLiteral("links, dann rechts"));
    // The comma text is refused, so the level still holds the text restored by the undo above.
    EXPECT_EQ(document.design().object(60, 8), LevelObject(Tile::Sign, 0, 0, "Vorsicht, Laser"));
    EXPECT_EQ(document.undoStack()->count(), steps + 1) << "the undone step is still there to redo";
    // The note label says why the text was refused; it is checked visible relative to the list,
    // since the list may lie in a dock.
    EXPECT_TRUE(list->noteLabel()->isVisibleTo(list));
    EXPECT_TRUE(list->noteLabel()->text().contains(QStringLiteral("Komma"))) << list->noteLabel()->text().toStdString();
    // The editor is looked for only after another event round, because it opens again after the
    // refusal.
    settle();
    auto* again = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(again, nullptr) << "the editor opens again";
    EXPECT_EQ(again->text(), QStringLiteral("links, dann rechts")) << "with what was typed, to mend the comma";
}

TEST_F(ObjectListTest, entfRemovesTheChosenObjectAsOneUndoStep)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const LevelDesign before = document.design();
    const int steps = document.undoStack()->count();
    // The Delete key goes to the focused widget, so the tree must have focus.
    tree->setFocus();
    // expandAll makes the transporter's destination row a shown, current-able row.
    tree->expandAll();
    // A destination row names a cell, not an object: Entf leaves it.
    tree->setCurrentIndex(model->index(0, 0, model->objectIndex(Group::Transporter, {3, 4})));
    QTest::keyClick(tree, Qt::Key_Delete);
    // Delete on a destination row adds no undo step.
    EXPECT_EQ(document.undoStack()->count(), steps);
    tree->setCurrentIndex(model->objectIndex(Group::Red, {7, 2}));
    QTest::keyClick(tree, Qt::Key_Delete);
    // object() returns an empty optional for an empty cell, so false means the laser is gone.
    EXPECT_FALSE(document.design().object(7, 2));
    EXPECT_EQ(document.undoStack()->count(), steps + 1);
    // The step's text is the object's palette name followed by "löschen".
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("Roter Laser (senkrecht) löschen"));
    settle();
    // The Red group goes from three rows to two.
    EXPECT_EQ(rowsOf(Group::Red).size(), 2u);
    document.undoStack()->undo();
    // A single undo gives back the whole design as it was before the delete.
    EXPECT_EQ(document.design(), before);
}

TEST_F(ObjectListTest, ctrlFFindsSignTextsAndF3GoesOnToTheNextRoundTheEnd)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Ctrl+F is sent to the map view and must move the keys to the list's search field.
    QTest::keyClick(window.mapView(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(list->searchField()->hasFocus());
    // Typing searches as it goes. The lower-case "schatz" finds both signs with "Schatz" in them,
    // so case is ignored. The first hit, 5/5, becomes the current row and is marked on the map.
    QTest::keyClicks(list->searchField(), QStringLiteral("schatz"));
    auto found = [&] { return model->cellOf(tree->currentIndex()); };
    EXPECT_EQ(found(), (CellPosition{5, 5}));
    EXPECT_EQ(window.mapView()->markedCells(), (std::vector<CellPosition>{{5, 5}}));
    EXPECT_EQ(list->noteLabel()->text(), QStringLiteral("1 von 2"));

    // Return in the field goes to the next hit, 90/90, and scrolls the map so that cell is
    // visible.
    QTest::keyClick(list->searchField(), Qt::Key_Return);
    EXPECT_EQ(found(), (CellPosition{90, 90}));
    EXPECT_EQ(list->noteLabel()->text(), QStringLiteral("2 von 2"));
    EXPECT_TRUE(window.mapArea()->isCellVisible({90, 90})) << "the map went there";
    // F3 sent to the map view steps on from hit 2 of 2 and wraps round to hit 1.
    QTest::keyClick(window.mapView(), Qt::Key_F3);
    EXPECT_EQ(found(), (CellPosition{5, 5})) << "round the end to the first";
    // Shift+F3 steps back from hit 1 and wraps to hit 2.
    QTest::keyClick(window.mapView(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(found(), (CellPosition{90, 90})) << "Umschalt+F3 goes back";

    // The field is cleared before typing, so the search term is exactly "Quelle".
    list->searchField()->clear();
    QTest::keyClicks(list->searchField(), QStringLiteral("Quelle"));
    // No sign matches, so the current row stays on the last hit, 90/90.
    EXPECT_EQ(found(), (CellPosition{90, 90})) << "nothing found, nothing chosen anew";
    EXPECT_EQ(list->noteLabel()->text(), QStringLiteral("Kein Schild enthält „Quelle“."));

    // Esc ends the search: the field empty, the keys back with the map.
    list->searchField()->setFocus();
    // Escape empties the field, gives focus back to the map view and hides the note.
    QTest::keyClick(list->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(list->searchField()->text().isEmpty());
    EXPECT_TRUE(window.mapView()->hasFocus());
    EXPECT_FALSE(list->noteLabel()->isVisibleTo(list));
}

TEST_F(ObjectListTest, aDoubleClickTakesTheMapToTheObjectOrTheTransportersDestination)
{
    // expandAll makes the destination row visible, so it has a visual rect to click.
    tree->expandAll();
    const QModelIndex destination = model->index(0, 0, model->objectIndex(Group::Transporter, {3, 4}));
    // There are two cases: the exit's own row takes the map to 99/99, and the transporter's
    // destination row takes it to 80/70, not to the transporter at 3/4.
    for (const auto& [row, cell] : {std::pair{model->objectIndex(Group::Exit, {99, 99}), CellPosition{99, 99}},
                                    std::pair{destination, CellPosition{80, 70}}}) {
        // scrollTo brings the row into the viewport, so its visualRect centre is a real point to
        // click.
        tree->scrollTo(row);
        const QPoint at = tree->visualRect(row).center();
        // As the screen sends a double click: a whole click, then the second press.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // A double click marks only that one cell on the map.
        EXPECT_EQ(window.mapView()->markedCells(), (std::vector<CellPosition>{cell}));
        EXPECT_TRUE(window.mapArea()->isCellVisible(cell));
    }
}

TEST_F(ObjectListTest, noScrollingOrZoomingLeavesLessThanAQuarterOfTheWindowToTheMap)
{
    MapArea* area = window.mapArea();
    // Events are processed first so the viewport has its laid-out size before it is measured.
    QApplication::processEvents();
    // This local `window` hides the fixture's member of the same name. Here it is the map area's
    // viewport size.
    const QSize window = area->viewport()->size();
    MapView* view = area->view();
    // The loop runs once per zoom step. Step 0 zooms by -99 to reach the smallest size, and each
    // later step goes up one.
    for (int step = 0; step < int(MapView::zoomSteps().size()); ++step) {
        area->zoom(step == 0 ? -99 : 1);
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            // Both ends of each scroll bar are tried, because the map lies furthest off-centre
            // there.
            for (int end : {bar->minimum(), bar->maximum()}) {
                bar->setValue(end);
                // The map's pixels in the window along each side.
                const QRect shown = QRect(view->mapTo(area->viewport(), QPoint(0, 0)), view->size())
                                        .intersected(area->viewport()->rect());
                // The required width is a quarter of the viewport, or the whole map when the map
                // is smaller. An 800-pixel-wide viewport needs at least 200 map pixels shown.
                const int mapWidth = std::min(view->width(), window.width() / 4);
                const int mapHeight = std::min(view->height(), window.height() / 4);
                EXPECT_GE(shown.width(), mapWidth) << view->cellSize() << " px, " << end;
                EXPECT_GE(shown.height(), mapHeight) << view->cellSize() << " px, " << end;
            }
        }
    }
    // Zoomed around a point near the map's corner, the point stays under the mouse.
    area->fitToWindow();
    // This is cell 2/2's centre in viewport coordinates, taken after fitToWindow so the point lies
    // on the map.
    const QPoint corner = view->mapTo(area->viewport(), view->cellCentre({2, 2}));
    // The map zooms in three steps around that point, which must stay over cell 2/2.
    area->zoom(3, corner);
    EXPECT_EQ(view->cellAt(view->mapFrom(area->viewport(), corner)), (CellPosition{2, 2}));
}
