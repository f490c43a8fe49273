// SPDX-License-Identifier: GPL-3.0-or-later
// Datei → Level erzeugen …: the dialog hands the generator exactly its settings, a change
// during a run ends with the level of the latest settings, and Ordner erzeugen … writes a
// folder of levels of rising difficulty without touching a folder that holds levels.

#include "LevelGenDialog.h"
#include "EditorTestSupport.h"
#include "LevelFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::levelgen;

namespace {

// Until the dialog has a level for its settings, or it gave up.
bool waitForLevel(const LevelGenDialog& dialog)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!dialog.running() && dialog.level())
            return true;
    }
    return false;
}

GeneratorOptions smallLevel(int difficulty, std::uint64_t seed)
{
    GeneratorOptions o;
    o.difficulty = difficulty;
    o.width = 24;
    o.height = 18;
    o.kinds = kindBit(ObjectKind::Doors) | kindBit(ObjectKind::Lasers) | kindBit(ObjectKind::OneWay);
    o.seed = seed;
    return o;
}

TEST(LevelGenDialog, theLevelShownIsTheGeneratorsForTheLatestSettings)
{
    LevelGenDialog dialog;
    dialog.setOptions(smallLevel(4, 3));
    ASSERT_TRUE(waitForLevel(dialog));
    // A change while the next run is under way: the level at the end is the latest one's.
    GeneratorOptions large = smallLevel(9, 5);
    large.width = large.height = 99;
    large.kinds = AllKinds;
    dialog.setOptions(large);
    QElapsedTimer clock;
    clock.start();
    while (!dialog.running() && clock.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(dialog.running());
    dialog.setOptions(smallLevel(3, 8));
    ASSERT_TRUE(waitForLevel(dialog));
    const GeneratedLevel expected = generateLevel(smallLevel(3, 8));
    ASSERT_TRUE(expected.ok);
    EXPECT_EQ(dialog.level()->bytes, expected.bytes);
    EXPECT_EQ(dialog.options().kinds, smallLevel(3, 8).kinds);
}

TEST(LevelGenDialog, aFolderRisesInDifficultyAndAFolderWithLevelsIsLeftAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LevelGenDialog dialog;
    GeneratorOptions options = smallLevel(6, 1);
    options.width = 32;
    options.height = 24;
    dialog.setOptions(options);
    QString error;
    const QString first = dialog.writeFolder(folder.path(), 3, error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral("Level01.lev")));

    double previous = 0;
    for (const char* name : {"Level01.lev", "Level02.lev", "Level03.lev"}) {
        const std::string bytes = test::fileBytes(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        const LevelVerdict verdict = judgeLevel(bytes);
        EXPECT_TRUE(verdict.passed) << name << ": " << verdict.failure;
        EXPECT_GT(verdict.difficulty.score, previous) << name;
        previous = verdict.difficulty.score;
    }

    const std::string before = test::fileBytes(first);
    EXPECT_TRUE(dialog.writeFolder(folder.path(), 2, error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("schon Level"))) << error.toStdString();
    EXPECT_EQ(test::fileBytes(first), before);
}

} // namespace
