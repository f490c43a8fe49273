// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelDocument.h"
#include "LevelFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::editor;

namespace {

// Cells fromX to toX inclusive on row y; empty when fromX > toX.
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
    // after[0] is the new, empty level; step() adds a snapshot after each finished step, so
    // after[i] is the level after step i.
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
    // A single click with no number is a step of its own.
    document.paint({{9, 9}}, LevelObject(Tile::Transporter, 3, 3), "Transporter");
    step();
    document.paint({{4, 4}}, LevelObject(Tile::Sign, 0, 0, "Hallo"), "Schild setzen");
    step();
    document.paint({{4, 4}}, LevelObject(Tile::Sign, 0, 0, "Tsch\xC3\xBCss"), "Schildtext ändern");
    step();
    // The exit row takes cell (3, 3), where the start stands, so the start is removed with it.
    document.paint(row(3, 2, 4), LevelObject(Tile::Exit), "Rechteck aus Ausgang"); // covers the start
    step();
    // std::nullopt erases the cells.
    document.paint(row(1, 2, 3), std::nullopt, "Radieren", 3);
    step();
    document.setTime(3, 15);
    step();

    const LevelDesign& last = after.back();
    // Ten steps, ten entries on the undo stack.
    ASSERT_EQ(undo.count(), int(after.size()) - 1);
    EXPECT_FALSE(last.object(2, 1));
    EXPECT_EQ(last.object(6, 1)->tile, Tile::LightWall);
    EXPECT_FALSE(last.object(2, 2)) << "the start moved away from here";
    EXPECT_FALSE(last.start) << "the exit covered the start";
    EXPECT_EQ(last.object(3, 3)->tile, Tile::Exit);
    EXPECT_EQ(last.object(4, 4)->signText, "Tsch\xC3\xBCss");
    EXPECT_EQ(last.minutes, 3);

    // Each undo must bring back the snapshot taken before that step, all the way to the empty
    // level.
    for (int i = int(after.size()) - 1; i > 0; --i) {
        undo.undo();
        EXPECT_EQ(document.design(), after[std::size_t(i) - 1]) << "after undoing step " << i;
    }
    // Redo then replays every step to the final level.
    for (std::size_t i = 1; i < after.size(); ++i) {
        undo.redo();
        EXPECT_EQ(document.design(), after[i]) << "after redoing step " << i;
    }
}

TEST(LevelDocument, anEditThatChangesNothingIsNoStep)
{
    LevelDocument document;
    document.paint(row(5, 1, 4), LevelObject(Tile::Wall), "Wand zeichnen");
    // Each of the next edits changes nothing: walls onto walls, an eraser on an empty cell, cells
    // no file can name, a floor, the start where it already is, and the default time.
    document.paint(row(5, 2, 3), LevelObject(Tile::Wall), "Wand zeichnen");
    document.paint({{10, 10}}, std::nullopt, "Radieren");
    document.paint({{100, 5}, {-1, 5}}, LevelObject(Tile::Wall), "Wand zeichnen"); // no file can name these
    document.paint({{7, 7}}, LevelObject(Tile::Floor), "Boden"); // a floor goes down as the start only
    document.placeStart({1, 5});
    document.placeStart({1, 5});
    document.setTime(2, 0); // a new level has 2:00
    // Only the first wall stroke and the first start remain.
    EXPECT_EQ(document.undoStack()->count(), 2);
}

TEST(LevelDocument, knowsWhetherTheLevelDiffersFromItsFile)
{
    test::TempDir folder;
    const QString path = QString::fromStdString(folder.path() + "/level.lev");
    LevelDocument document;
    // fileChanged should fire when the document's file changes, which here is once, on the first
    // save.
    QSignalSpy fileChanged(&document, &LevelDocument::fileChanged);
    EXPECT_FALSE(document.isModified());
    document.placeStart({2, 2});
    EXPECT_TRUE(document.isModified());
    document.undoStack()->undo();
    // isModified compares against the saved state, so undoing back to it counts as unmodified.
    EXPECT_FALSE(document.isModified()) << "undone back to the file";
    // Redone so the saved file contains the start.
    document.undoStack()->redo();

    QString error;
    ASSERT_TRUE(document.save(path, error)) << error.toStdString();
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(fileChanged.count(), 1);
    document.undoStack()->undo();
    // Undo after the save moves away from the saved state again.
    EXPECT_TRUE(document.isModified()) << "the saved file has the start";

    EXPECT_FALSE(document.save(QString::fromStdString(folder.path() + "/no/such/folder/x.lev"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(document.open(QString::fromStdString(folder.path() + "/missing.lev"), error));
    EXPECT_EQ(error, QStringLiteral("Die Datei wurde nicht gefunden."));
    // The failed open leaves the path and the level as they were.
    EXPECT_EQ(document.path(), path) << "a failed open keeps the level";
}

// A save that fails anywhere (a disk that fills up halfway, one with no room at all, no
// permission, a folder that is gone) leaves the file as it was, keeps the level's changes
// and says why in German.
TEST(LevelDocument, aSaveThatFailsLeavesTheFileAsItWasAndTheLevelUnsaved)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("Alt.lev"));
    LevelDesign design;
    design.minutes = 3;
    // 990 walls make the file larger than 8000 bytes, so failing after 4096 bytes cuts it roughly
    // in half.
    for (int x = 0; x < 99; ++x)
        for (int y = 0; y < 10; ++y)
            design.setObject(x, y, LevelObject(Tile::Wall));
    const std::string oldBytes = writeLevel(design);
    ASSERT_GT(oldBytes.size(), 8000u);
    // The old file is written directly, outside any document.
    ASSERT_TRUE(safeSave(QFile::encodeName(old).toStdString(), oldBytes));

    struct Case {
        const char* what;
        QString path;
        std::size_t failAfter; // bytes written before the write fails
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"disk full halfway", old, 4096, ENOSPC, "Der Datenträger ist voll"},
        {"disk full, new file", dir.filePath(QStringLiteral("Neu.lev")), 0, ENOSPC, "Der Datenträger ist voll"},
        {"no permission", old, 0, EACCES, "Keine Berechtigung"},
        {"read-only", old, 0, EROFS, "schreibgeschützt"},
        {"folder gone", dir.filePath(QStringLiteral("weg/Alt.lev")), 0, 0, "Der Ordner existiert nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelDocument document;
        QString error;
        ASSERT_TRUE(document.open(old, error));
        // One edit makes the document modified, so a failed save has changes it must keep.
        document.paint({{50, 50}}, LevelObject(Tile::Bomb), "Bombe");
        document.saveOptions.keepBackup = true;
        // The hook gets the bytes written so far and the size of the next write, and returns an
        // errno to fake a failure. With failAfter 4096 the first write that would pass 4096 bytes
        // fails; for "folder gone" the error is 0, so only the missing folder makes the save fail.
        document.saveOptions.failWrite = [&c](std::size_t written, std::size_t size) {
            return c.error != 0 && written + size > c.failAfter ? c.error : 0;
        };
        EXPECT_FALSE(document.save(c.path, error));
        EXPECT_NE(error.indexOf(QString::fromUtf8(c.reason)), -1) << error.toStdString();
        EXPECT_TRUE(document.isModified());
        // The path stays the old file, even for a save aimed at another path.
        EXPECT_EQ(document.path(), old);
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), oldBytes);
        // QDir::Hidden also lists hidden files, so a leftover temporary file could not slip past
        // this check.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("Alt.lev")}))
            << "no cut file, no temporary file, no empty new file left behind";
    }
}

TEST(LevelDocument, aSaveKeepsTheLastSavedVersionBesideTheLevelWhenAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Gang.lev"));
    LevelDocument document;
    document.saveOptions.keepBackup = true;
    QString error;
    document.paint({{1, 1}}, LevelObject(Tile::Wall), "Wand");
    ASSERT_TRUE(document.save(path, error)) << error.toStdString();
    // The backup sits beside the level, under the level's name with "~" added.
    EXPECT_FALSE(QFileInfo::exists(path + QLatin1Char('~'))) << "nothing saved before, nothing to keep";
    // The bytes the first save wrote; the second save must keep exactly these as the backup.
    const std::string first = document.levelBytes();
    document.paint({{2, 1}}, LevelObject(Tile::Exit), "Ausgang");
    ASSERT_TRUE(document.save(path, error));
    EXPECT_FALSE(document.isModified());
    QFile backup(path + QLatin1Char('~'));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // After the second save the backup holds the previous save, while the level file holds the
    // current one.
    EXPECT_EQ(backup.readAll().toStdString(), first);
}
