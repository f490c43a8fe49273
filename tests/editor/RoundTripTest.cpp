// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped levels opened and saved by the editor's document.

#include "EditorTestSupport.h"
#include "LevelDocument.h"
#include "LevelFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::test;

// Each shipped level is opened, saved to first.lev, reopened and saved again to second.lev; both
// files are overwritten on every pass, so each level is compared only with its own saves.
TEST(ShippedLevels, goRoundTheEditorUnchangedAndAreSavedTheSameTwice)
{
    const QStringList levels = shippedLevels();
    ASSERT_FALSE(levels.isEmpty());
    TempDir folder;
    for (const QString& level : levels) {
        const std::string name = level.toStdString();
        editor::LevelDocument document;
        QString error;
        ASSERT_TRUE(document.open(level, error)) << name << ": " << error.toStdString();
        const LevelDesign opened = document.design();
        EXPECT_GT(opened.objectCount(), 0) << name;

        const QString first = QString::fromStdString(folder.path() + "/first.lev");
        const QString second = QString::fromStdString(folder.path() + "/second.lev");
        ASSERT_TRUE(document.save(first, error)) << error.toStdString();
        ASSERT_TRUE(document.open(first, error)) << error.toStdString();
        // Reopening the saved file must give back the design as first opened, so the save keeps
        // everything the document holds.
        EXPECT_EQ(document.design(), opened) << name;
        EXPECT_TRUE(document.formNotes().empty()) << name << ": the editor's own file is in the game's form";
        ASSERT_TRUE(document.save(second, error)) << error.toStdString();
        // Identical bytes from two saves of the same design show that saving depends on nothing
        // but the design.
        EXPECT_EQ(fileBytes(first), fileBytes(second)) << name;

        // The game's own loader must read the saved file as the same level as the shipped one.
        expectSameLevel(loadedGame(fileBytes(level))->game, loadedGame(fileBytes(first))->game, name);
    }
}
