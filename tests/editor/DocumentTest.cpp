// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelDocument.h"
#include "LevelFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::editor;

namespace {

std::vector<CellPosition> row(int y, int fromX, int toX)
{
    std::vector<CellPosition> cells;
    for (int x = fromX; x <= toX; ++x)
        cells.push_back({x, y});
    return cells;
}

} // namespace

// A designer's session, step by step; then every step undone and redone, the level matching
// what it was after each step.
TEST(LevelDocument, undoAndRedoWalkADrawingSessionBackAndForth)
{
    LevelDocument document;
    QUndoStack& undo = *document.undoStack();
    std::vector<LevelDesign> after{document.design()};
    auto step = [&] { after.push_back(document.design()); };

    // A wall drawn in one stroke of three mouse moves is one step.
    document.paint(row(1, 1, 3), LevelObject(Tile::Wall), "Wand zeichnen", 1);
    document.paint(row(1, 3, 6), LevelObject(Tile::Wall), "Wand zeichnen", 1);
    document.paint(row(2, 6, 6), LevelObject(Tile::Wall), "Wand zeichnen", 1);
    step();
    // A second stroke over the first is a step of its own.
    document.paint(row(1, 5, 8), LevelObject(Tile::LightWall), "Leichte Wand zeichnen", 2);
    step();
    document.placeStart({2, 2});
    step();
    document.placeStart({3, 3}); // moves it: the old cell is empty again
    step();
    document.paint({{9, 9}}, LevelObject(Tile::Transporter, 3, 3), "Transporter");
    step();
    document.paint({{4, 4}}, LevelObject(Tile::Sign, 0, 0, "Hallo"), "Schild setzen");
    step();
    document.paint({{4, 4}}, LevelObject(Tile::Sign, 0, 0, "Tsch\xC3\xBCss"), "Schildtext ändern");
    step();
    document.paint(row(3, 2, 4), LevelObject(Tile::Exit), "Rechteck aus Ausgang"); // covers the start
    step();
    document.paint(row(1, 2, 3), std::nullopt, "Radieren", 3);
    step();
    document.setTime(3, 15);
    step();

    const LevelDesign& last = after.back();
    ASSERT_EQ(undo.count(), int(after.size()) - 1);
    EXPECT_FALSE(last.object(2, 1));
    EXPECT_EQ(last.object(6, 1)->tile, Tile::LightWall);
    EXPECT_FALSE(last.object(2, 2)) << "the start moved away from here";
    EXPECT_FALSE(last.start) << "the exit covered the start";
    EXPECT_EQ(last.object(3, 3)->tile, Tile::Exit);
    EXPECT_EQ(last.object(4, 4)->signText, "Tsch\xC3\xBCss");
    EXPECT_EQ(last.minutes, 3);

    for (int i = int(after.size()) - 1; i > 0; --i) {
        undo.undo();
        EXPECT_EQ(document.design(), after[std::size_t(i) - 1]) << "after undoing step " << i;
    }
    for (std::size_t i = 1; i < after.size(); ++i) {
        undo.redo();
        EXPECT_EQ(document.design(), after[i]) << "after redoing step " << i;
    }
}

TEST(LevelDocument, anEditThatChangesNothingIsNoStep)
{
    LevelDocument document;
    document.paint(row(5, 1, 4), LevelObject(Tile::Wall), "Wand zeichnen");
    document.paint(row(5, 2, 3), LevelObject(Tile::Wall), "Wand zeichnen");
    document.paint({{10, 10}}, std::nullopt, "Radieren");
    document.paint({{100, 5}, {-1, 5}}, LevelObject(Tile::Wall), "Wand zeichnen"); // no file can name these
    document.paint({{7, 7}}, LevelObject(Tile::Floor), "Boden"); // a floor goes down as the start only
    document.placeStart({1, 5});
    document.placeStart({1, 5});
    document.setTime(2, 0); // a new level has 2:00
    EXPECT_EQ(document.undoStack()->count(), 2);
}

TEST(LevelDocument, knowsWhetherTheLevelDiffersFromItsFile)
{
    test::TempDir folder;
    const QString path = QString::fromStdString(folder.path() + "/level.lev");
    LevelDocument document;
    QSignalSpy fileChanged(&document, &LevelDocument::fileChanged);
    EXPECT_FALSE(document.isModified());
    document.placeStart({2, 2});
    EXPECT_TRUE(document.isModified());
    document.undoStack()->undo();
    EXPECT_FALSE(document.isModified()) << "undone back to the file";
    document.undoStack()->redo();

    QString error;
    ASSERT_TRUE(document.save(path, error)) << error.toStdString();
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(fileChanged.count(), 1);
    document.undoStack()->undo();
    EXPECT_TRUE(document.isModified()) << "the saved file has the start";

    EXPECT_FALSE(document.save(QString::fromStdString(folder.path() + "/no/such/folder/x.lev"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(document.open(QString::fromStdString(folder.path() + "/missing.lev"), error));
    EXPECT_EQ(error, QStringLiteral("Die Datei wurde nicht gefunden."));
    EXPECT_EQ(document.path(), path) << "a failed open keeps the level";
}
