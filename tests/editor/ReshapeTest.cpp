// SPDX-License-Identifier: GPL-3.0-or-later
// Mirror, rotate, drag, cut and paste a selection with its transporter targets, and stamps:
// saved in the stamps folder, listed again by a new editor, set with the Stempel tool and turned in the brush.
#include "EditorOnLevel.h"
#include "ReshapeActions.h"
#include "StampDock.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

// A piece three wide and two high at column 10, row 20: an arrow to the right, a red beam
// across, a sign; below them a transporter leading within the piece (to 12/21) and one
// leading far away. A transporter outside leads into the piece; a wall lies below it.
const std::string Piece = asciiLevel(
    2, 0, R"(
S)",
    {"10.20.P4", "11.20.L1", "12.20.SI.Hier entlang", "10.21.WA.12.21", "11.21.WA.40.40", "05.05.WA.12.21", "10.22.B"});

// target defaults to 0/0 and is checked only for transporters. text is checked only for signs.
struct Expected {
    CellPosition cell;
    std::optional<TileCode> tile; // empty: the cell is empty
    CellPosition target = {};     // transporters
    std::string text = {};        // signs
};

class ReshapeTest : public EditorOnLevel {
protected:
    // Every test starts from Piece opened as piece.lev.
    ReshapeTest()
        : EditorOnLevel("piece.lev", Piece)
    { }
    // An ASSERT on a wrong tile ends the whole check, so a later cell is never tested against a
    // tile that is already wrong.
    void expectCells(const std::vector<Expected>& cells) const
    {
        for (const Expected& e : cells) {
            SCOPED_TRACE(testing::Message() << "cell " << e.cell.x << "/" << e.cell.y);
            const auto& object = document.design().object(e.cell.x, e.cell.y);
            ASSERT_EQ(object ? std::optional<TileCode>(object->tile) : std::nullopt, e.tile);
            if (object && object->tile == Tile::Transporter) {
                EXPECT_EQ((CellPosition{object->warpX, object->warpY}), e.target);
            }
            if (object && object->tile == Tile::Sign) {
                EXPECT_EQ(object->signText, e.text);
            }
        }
    }
};

} // namespace

TEST_F(ReshapeTest, mirrorAndRotateTurnArrowsBeamsAndTargetsAndAreEachOneUndoStep)
{
    // This is the target of the transporter at 11/21, which leads outside the piece.
    const CellPosition far{40, 40};
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CellRect selectionAfter;
        std::vector<Expected> cells;
        CellPosition outsideTarget; // of the transporter on 5/5
    };
    // Mirroring X swaps columns 10 and 12. The arrow turns to point left, and the pair's
    // transporter moves to 12/21 with its target mirrored to 10/21. The transporter at 5/5 now
    // leads to 10/21. The wall at 10/22 lies outside the selection and stays.
    const Case cases[] = {
        {"X mirrors left and right",
         Qt::Key_X,
         Qt::NoModifier,
         CellRect({10, 20}, {12, 21}),
         {{{10, 20}, Tile::Sign, {}, "Hier entlang"},
          {{11, 20}, Tile::RedLaserHorizontal},
          {{12, 20}, Tile::OneWayLeft},
          {{10, 21}, std::nullopt},
          {{11, 21}, Tile::Transporter, far},
          {{12, 21}, Tile::Transporter, {10, 21}},
          {{10, 22}, Tile::Wall}},
         {10, 21}},
        {"Y mirrors up and down",
         Qt::Key_Y,
         Qt::NoModifier,
         CellRect({10, 20}, {12, 21}),
         {{{10, 20}, Tile::Transporter, {12, 20}},
          {{11, 20}, Tile::Transporter, far},
          {{12, 20}, std::nullopt},
          {{10, 21}, Tile::OneWayRight},
          {{11, 21}, Tile::RedLaserHorizontal},
          {{12, 21}, Tile::Sign, {}, "Hier entlang"},
          {{10, 22}, Tile::Wall}},
         {12, 20}},
        {"Z rotates clockwise about the centre; an empty cell leaves the wall it lands on",
         Qt::Key_Z,
         Qt::NoModifier,
         CellRect({10, 20}, {11, 22}),
         {{{10, 20}, Tile::Transporter, {10, 22}},
          {{11, 20}, Tile::OneWayDown},
          {{10, 21}, Tile::Transporter, far},
          {{11, 21}, Tile::RedLaserVertical},
          {{10, 22}, Tile::Wall},
          {{11, 22}, Tile::Sign, {}, "Hier entlang"},
          {{12, 20}, std::nullopt},
          {{12, 21}, std::nullopt}},
         {10, 22}},
        {"Umschalt+Z rotates anticlockwise; the arrow lands on the wall",
         Qt::Key_Z,
         Qt::ShiftModifier,
         CellRect({10, 20}, {11, 22}),
         {{{10, 20}, Tile::Sign, {}, "Hier entlang"},
          {{11, 20}, std::nullopt},
          {{10, 21}, Tile::RedLaserVertical},
          {{11, 21}, Tile::Transporter, far},
          {{10, 22}, Tile::OneWayUp},
          {{11, 22}, Tile::Transporter, {11, 20}},
          {{12, 20}, std::nullopt}},
         {11, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is reopened for each case, so each case starts with the same design and an
        // empty undo stack, which makes the count of 1 below exact.
        window.openFile(folder.write("piece.lev", Piece));
        view->setFocus();
        const LevelDesign before = document.design();
        QTest::keyClick(view, Qt::Key_7);
        view->setSelection(CellRect({10, 20}, {12, 21}));
        QTest::keyClick(view, c.key, c.modifiers);
        expectCells(c.cells);
        const auto& outside = document.design().object(5, 5);
        ASSERT_TRUE(outside);
        // Every reshape also rewrites outside transporters that led into the piece, following
        // their target cell.
        EXPECT_EQ((CellPosition{outside->warpX, outside->warpY}), c.outsideTarget)
            << "a transporter outside that led into the piece still leads to the same place in it";
        EXPECT_EQ(document.design().start, before.start);
        // After a turn the selection becomes two wide and three high, columns 10 to 11 and rows 20
        // to 22.
        EXPECT_EQ(view->selection(), c.selectionAfter);
        const LevelDesign after = document.design();
        EXPECT_EQ(document.undoStack()->count(), 1);
        // Undo gives back the design exactly, and redo gives back the reshaped one.
        document.undoStack()->undo();
        EXPECT_EQ(document.design(), before);
        document.undoStack()->redo();
        EXPECT_EQ(document.design(), after);
    }
}

TEST_F(ReshapeTest, fourQuarterTurnsAndTwoMirrorsGiveTheLevelBack)
{
    // The wall below the piece is erased first, so it cannot stay behind where an empty cell
    // lands. This erase is the one undo step counted below.
    document.paint({{10, 22}}, std::nullopt, QStringLiteral("Löschen")); // nothing beside the turns
    QTest::keyClick(view, Qt::Key_7);
    const LevelDesign before = document.design();
    // A block four wide and three high has no single centre cell, so each quarter turn is
    // off-centre.
    view->setSelection(CellRect({9, 19}, {12, 21})); // four wide, three high: off-centre turns
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view, Qt::Key_Z);
    // Four clockwise turns bring back both the design and the selection.
    EXPECT_EQ(document.design(), before);
    EXPECT_EQ(view->selection(), CellRect({9, 19}, {12, 21}));
    for (Qt::Key key : {Qt::Key_X, Qt::Key_X, Qt::Key_Y, Qt::Key_Y})
        QTest::keyClick(view, key);
    EXPECT_EQ(document.design(), before);
    QTest::keyClick(view, Qt::Key_Z);
    QTest::keyClick(view, Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_EQ(document.design(), before);
    // The count is the erase, the four turns, the four mirrors and the two last turns: 1 + 10 = 11
    // steps.
    EXPECT_EQ(document.undoStack()->count(), 1 + 10);
}

TEST_F(ReshapeTest, aRotationThatWouldLeaveTheMapIsRefusedWithAGermanReason)
{
    // The sketch sits on row 98, so the start is 0/98 with walls after it and the arrow at 3/98.
    window.openFile(folder.write("edge.lev", asciiLevel(1, 0, "S##>", {}, 0, 98)));
    QTest::keyClick(view, Qt::Key_7);
    // The selection is four wide and two high, rows 98 to 99. Turned, it would be four high, which
    // cannot fit within rows 0 to 99.
    view->setSelection(CellRect({0, 98}, {3, 99}));
    QSignalSpy messages(view, &MapView::message);
    const LevelDesign before = document.design();
    QTest::keyClick(view, Qt::Key_Z);
    EXPECT_EQ(document.design(), before);
    // A refused turn leaves no undo step and sends exactly one message.
    EXPECT_EQ(document.undoStack()->count(), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages[0][0].toString().contains(QStringLiteral("Rand der Karte")))
        << messages[0][0].toString().toStdString();
    // Mirroring keeps the footprint and works there.
    QTest::keyClick(view, Qt::Key_X);
    // Mirroring keeps columns 0 to 3, so the arrow from 3/98 lands on 0/98, now pointing left.
    EXPECT_EQ(document.design().object(0, 98)->tile, Tile::OneWayLeft);
    // The start was at 0/98 inside the selection and is mirrored with it to 3/98.
    EXPECT_EQ(document.design().start, (CellPosition{3, 98}));
}

// A drag follows the rule of mirror and rotate; a pasted piece carries the targets within it.
TEST_F(ReshapeTest, aDragCutOrPasteCarriesTheTransporterTargetsWithinThePieceAndUndoGivesTheLevelBack)
{
    // This is the transporter pair's target and also the 5/5 transporter's target before any
    // change.
    const CellPosition far{40, 40};
    const CellPosition into{12, 21}; // where the transporter on 5/5 leads, before
    auto drag = [&](CellPosition from, CellPosition to) {
        // The drag presses, moves and releases on cell centres, so the shift is whole cells. From
        // 11/20 to 12/20 the shift is one column.
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre(from));
        QTest::mouseMove(view, view->cellCentre(to));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, view->cellCentre(to));
    };
    auto pasteAt = [&](CellPosition cell) {
        // The paste goes to the hovered cell, so the pointer is set there before Ctrl+V.
        view->hoverAt(view->cellCentre(cell));
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        int steps;
        std::vector<Expected> cells;
        CellPosition outsideTarget; // of the transporter on 5/5
        QString message = {};
    };
    // Moved one column right, the pair becomes 11/21 leading to 13/21. The far one keeps 40/40,
    // and the 5/5 transporter follows to 13/21.
    const Case cases[] = {
        {"one cell right: the pair stays a pair, the far target stays",
         [&] {
             drag({11, 20}, {12, 20});
         },
         1,
         {{{10, 21}, std::nullopt},
          {{11, 21}, Tile::Transporter, {13, 21}},
          {{12, 21}, Tile::Transporter, far},
          {{13, 20}, Tile::Sign, {}, "Hier entlang"}},
         {13, 21}},
        {"by five and five",
         [&] {
             // The whole piece shifts by five columns and five rows, while the wall at 10/22
             // outside the selection stays put.
             drag({10, 20}, {15, 25});
         },
         1,
         {{{15, 26}, Tile::Transporter, {17, 26}}, {{16, 26}, Tile::Transporter, far}, {{10, 22}, Tile::Wall}},
         {17, 26}},
        {"there and back again",
         [&] {
             drag({10, 20}, {15, 25});
             drag({15, 25}, {10, 20});
         },
         2,
         {{{10, 21}, Tile::Transporter, into}, {{11, 21}, Tile::Transporter, far}},
         into},
        {"beyond the right edge: refused, nothing moves",
         [&] {
             drag({10, 20}, {99, 20});
         },
         0,
         {{{10, 21}, Tile::Transporter, into}},
         into,
         QStringLiteral("Nicht verschoben: 5 Objekt(e) oder Ziel(e) lägen außerhalb der Spalten und Zeilen 0 bis 99.")},
        {"cut and pasted at 30/30: the pair lands together, the far one keeps its target",
         [&] {
             // Cut and paste are two undo steps. After the cut, 5/5 still leads to 12/21, even
             // though that cell is now empty.
             QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
             pasteAt({30, 30});
         },
         2,
         {{{10, 21}, std::nullopt},
          {{30, 31}, Tile::Transporter, {32, 31}},
          {{31, 31}, Tile::Transporter, far},
          {{32, 30}, Tile::Sign, {}, "Hier entlang"}},
         into,
         QStringLiteral("Eingefügt. Ein Transporter behält sein Ziel außerhalb des eingefügten Stücks.")},
        {"cut and pasted where it was: the level as before",
         [&] {
             QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
             pasteAt({10, 20});
         },
         2,
         {{{10, 21}, Tile::Transporter, into}, {{11, 21}, Tile::Transporter, far}},
         into},
        {"copied and pasted twice: each copy leads within itself",
         [&] {
             // Copying adds no undo step, so the two pastes are the only two steps.
             QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
             pasteAt({30, 30});
             pasteAt({60, 2});
         },
         2,
         {{{10, 21}, Tile::Transporter, into},
          {{30, 31}, Tile::Transporter, {32, 31}},
          {{60, 3}, Tile::Transporter, {62, 3}},
          {{61, 3}, Tile::Transporter, far}},
         into},
        {"the copied text pasted back from another program",
         [&] {
             QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
             // The clipboard is set to its own text alone, so the paste must rebuild the piece
             // from that text.
             QApplication::clipboard()->setText(QApplication::clipboard()->text());
             pasteAt({30, 30});
         },
         1,
         {{{30, 31}, Tile::Transporter, {32, 31}}, {{31, 31}, Tile::Transporter, far}},
         into},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.openFile(folder.write("piece.lev", Piece));
        view->setFocus();
        const LevelDesign before = document.design();
        QTest::keyClick(view, Qt::Key_7);
        view->setSelection(CellRect({10, 20}, {12, 21}));
        QSignalSpy messages(view, &MapView::message);
        c.act();
        expectCells(c.cells);
        const auto& outside = document.design().object(5, 5);
        ASSERT_TRUE(outside);
        EXPECT_EQ((CellPosition{outside->warpX, outside->warpY}), c.outsideTarget);
        // The message is checked only in cases that name one; the last message sent is the one
        // compared.
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_EQ(messages.last()[0].toString(), c.message);
        }
        const LevelDesign after = document.design();
        // ASSERT stops the case here, because undoing a wrong number of steps would make the
        // checks after it meaningless.
        ASSERT_EQ(document.undoStack()->count(), c.steps);
        for (int i = 0; i < c.steps; ++i)
            document.undoStack()->undo();
        EXPECT_EQ(document.design(), before);
        for (int i = 0; i < c.steps; ++i)
            document.undoStack()->redo();
        EXPECT_EQ(document.design(), after);
    }
}

TEST_F(ReshapeTest, aStampIsSavedListedByANewEditorTurnedInTheBrushAndSetAsOneStep)
{
    QTest::keyClick(view, Qt::Key_7);
    view->setSelection(CellRect({10, 20}, {12, 21}));
    StampDock* dock = window.reshape()->dock();
    // askName stands in for the name dialog and always answers "Flur".
    dock->askName = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("Flur")); };
    window.reshape()->saveSelectionAsStamp();
    // The stamp file lands where a default StampStore puts "Flur". The dock's note is printed if
    // it is missing.
    EXPECT_TRUE(QFileInfo::exists(StampStore().pathFor(QStringLiteral("Flur")))) << dock->note().toStdString();

    EXPECT_EQ(view->tool(), MapView::Tool::Stamp) << "the new stamp is in the brush";
    // A second save under the same name is refused, the first kept.
    QTest::keyClick(view, Qt::Key_7);
    // This single-cell selection is then saved under the name "Flur", which is already taken.
    view->setSelection(CellRect({10, 20}, {10, 20}));
    window.reshape()->saveSelectionAsStamp();
    EXPECT_TRUE(dock->note().contains(QStringLiteral("gibt es schon"))) << dock->note().toStdString();

    // A second editor window has to find the saved stamp on its own, listed with a non-empty icon.
    EditorWindow restarted;
    restarted.show();
    restarted.activateWindow();
    (void)QTest::qWaitForWindowActive(&restarted);
    restarted.openFile(folder.write("empty.lev", asciiLevel(2, 0, "S")));
    StampDock* listed = restarted.reshape()->dock();
    ASSERT_EQ(listed->list()->count(), 1);
    EXPECT_EQ(listed->list()->item(0)->text(), QStringLiteral("Flur"));
    EXPECT_FALSE(listed->list()->item(0)->icon().isNull());

    MapView* map = restarted.mapView();
    listed->pick(QStringLiteral("Flur"));
    EXPECT_EQ(map->tool(), MapView::Tool::Stamp);
    map->setFocus();
    // The Z key turns the stamp in the brush, not the level, so no undo step is added.
    QTest::keyClick(map, Qt::Key_Z); // the brush turns, the level does not
    EXPECT_EQ(restarted.document().undoStack()->count(), 0);
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, map->cellCentre({50, 60}));
    const LevelDesign& placed = restarted.document().design();
    EXPECT_EQ(restarted.document().undoStack()->count(), 1);
    // Turned clockwise, the three-wide, two-high stamp set at 50/60 becomes two wide and three
    // high. Its arrow lands on 51/60 pointing down.
    EXPECT_EQ(placed.object(51, 60)->tile, Tile::OneWayDown);
    EXPECT_EQ(placed.object(51, 61)->tile, Tile::RedLaserVertical);
    EXPECT_EQ(placed.object(51, 62)->signText, "Hier entlang");
    const auto& pair = placed.object(50, 60);
    ASSERT_TRUE(pair && pair->tile == Tile::Transporter);
    // The pair's target is carried inside the stamp, from 12/21 in the piece to 50/62 here.
    EXPECT_EQ((CellPosition{pair->warpX, pair->warpY}), (CellPosition{50, 62})) << "the target lands with the stamp";
    const auto& away = placed.object(50, 61);
    ASSERT_TRUE(away && away->tile == Tile::Transporter);
    EXPECT_EQ((CellPosition{away->warpX, away->warpY}), (CellPosition{80, 80})) << "a target beyond keeps its distance";

    // Set again next to the edge, an object would fall off the map: nothing is set.
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, map->cellCentre({99, 10}));
    // One object would fall past column 99, so nothing is set and the count stays at 1.
    EXPECT_EQ(restarted.document().undoStack()->count(), 1);
    restarted.document().undoStack()->undo();
    // Undoing the one placement leaves the level with its single object count from before.
    EXPECT_EQ(restarted.document().design().objectCount(), 1);
    QTest::keyClick(map, Qt::Key_W);
    EXPECT_EQ(map->tool(), MapView::Tool::Draw) << "an object's letter goes back to drawing";

    // Renamed and put in the trash, in the dock.
    listed->askName = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("Gang")); };
    // The stamp is renamed to "Gang" through the askName hook, and then removed after
    // confirmRemove agrees.
    listed->renameCurrent();
    EXPECT_EQ(listed->store().names(), QStringList{QStringLiteral("Gang")});
    listed->confirmRemove = [](const QString&) { return true; };
    listed->removeCurrent();
    EXPECT_TRUE(listed->store().names().isEmpty());
    // The dock's list empties as the store does.
    EXPECT_EQ(listed->list()->count(), 0);
}

TEST(StampStoreTest, aHostileNameStaysInsideTheStampsFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("virelda/stempel"));
    const StampStore store(folder);
    Stamp stamp;
    stamp.width = stamp.height = 1;
    stamp.objects.emplace_back(CellPosition{0, 0}, LevelObject(Tile::Wall));
    // These names are made of path parts, separators, a line break, percent-escapes and a leading
    // dot. Each must save and load under its own name.
    const QStringList names{QStringLiteral("../../böse"), QStringLiteral("/etc/passwd"), QStringLiteral(".."),
                            QStringLiteral("."),          QStringLiteral("a\\b/c"),      QStringLiteral("zeile\num"),
                            QStringLiteral("%2F..%2Fx"),  QStringLiteral(".versteckt")};
    for (const QString& name : names) {
        QString error;
        EXPECT_TRUE(store.save(name, stamp, error)) << name.toStdString() << ": " << error.toStdString();
        // The file for each name must sit directly in the stamps folder.
        EXPECT_EQ(QFileInfo(store.pathFor(name)).absolutePath(), QFileInfo(folder).absoluteFilePath());
        EXPECT_TRUE(store.load(name, error)) << name.toStdString();
    }
    // Every file landed directly in the folder, visible, and nothing anywhere else.
    QStringList files;
    // The whole temporary root is walked, hidden files included, so a file written above or beside
    // the folder would be found.
    for (QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    // There must be one file per name, eight in all, with no extra file anywhere.
    EXPECT_EQ(files.size(), names.size());
    for (const QString& file : files) {
        EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath()) << file.toStdString();
        EXPECT_FALSE(QFileInfo(file).fileName().startsWith(QLatin1Char('.'))) << file.toStdString();
    }
    QStringList expected = names;
    expected.sort();
    QStringList listed = store.names();
    listed.sort();
    // names() must return each name exactly as given, so the file naming has to be undone when
    // listing.
    EXPECT_EQ(listed, expected) << "each stamp keeps the name it was given";

    QString error;
    // A name of spaces alone is refused with a German reason.
    EXPECT_FALSE(store.rename(QStringLiteral(".."), QStringLiteral("   "), error));
    EXPECT_EQ(error, QStringLiteral("Ein Stempel braucht einen Namen."));
    // Renaming to a path-like name succeeds, but the file still stays directly in the folder.
    EXPECT_TRUE(store.rename(QStringLiteral(".."), QStringLiteral("../../weg"), error));
    EXPECT_TRUE(QFileInfo::exists(store.pathFor(QStringLiteral("../../weg"))));
    EXPECT_EQ(QFileInfo(store.pathFor(QStringLiteral("../../weg"))).absolutePath(),
              QFileInfo(folder).absoluteFilePath());
}

TEST(StampStoreTest, aStampThatCannotBeWrittenSaysWhyInGerman)
{
    QTemporaryDir root;
    // The stamps folder's place is taken by a file.
    QFile blocker(root.filePath(QStringLiteral("stempel")));
    // A plain file at the stamps folder's path keeps the store from creating its folder, so save
    // must fail and explain why.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const StampStore store(blocker.fileName());
    Stamp stamp;
    stamp.width = stamp.height = 1;
    stamp.objects.emplace_back(CellPosition{0, 0}, LevelObject(Tile::Wall));
    QString error;
    EXPECT_FALSE(store.save(QStringLiteral("Raum"), stamp, error));
    EXPECT_TRUE(error.contains(QStringLiteral("lässt sich nicht anlegen"))) << error.toStdString();
}
