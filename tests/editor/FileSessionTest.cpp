// SPDX-License-Identifier: GPL-3.0-or-later
// The level's file from opening to closing, without a window: start-up after a crash, the
// file read again as one undo step, the recovery copy's timing, a copy that follows its
// file's moves, the version a reload replaced, and the game's own levels that are never
// written.
#include "EditorTestSupport.h"
#include "LevelFileSession.h"
#include "LevelWriter.h"
#include "UiTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

std::string level(int minutes)
{
    return writeLevel(levelDesign(parseLevelFile(asciiLevel(minutes, 0, "#####\n#S.E#\n#####"))));
}

void writeFromOutside(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), qint64(bytes.size()));
}

// One editor's document and session; dropping it without close() is an editor that crashed.
struct Editor {
    explicit Editor(const QString& recovery, const QString& shipped = QString())
        : session(document, shipped, recovery)
    {
        session.askRecovery = [](const RecoveryCopy&) { return true; };
        session.warn = [this](const QString& text) { warnings << text; };
    }
    LevelDocument document;
    LevelFileSession session;
    QStringList warnings;
};

class FileSession : public ::testing::Test {
protected:
    QString recovery() const { return m_recovery.path(); }
    // An editor that ends without a word after its last change reached the recovery copy.
    void crashAfterCopy(std::unique_ptr<Editor>& editor)
    {
        editor->session.writeRecoveryCopy();
        ASSERT_TRUE(editor->session.recoveryStore().hasCopy());
        editor.reset();
    }

    LevelFolder folder;

private:
    QTemporaryDir m_recovery;
};

} // namespace

// With "Letztes Level beim Start öffnen" on and a file asked for or remembered, the restored
// work stays the level: nothing is opened over it.
TEST_F(FileSession, workRestoredAtStartUpIsNotOpenedOver)
{
    struct Case {
        const char* what;
        bool ofAFile;
        bool fileAsked;
    };
    const Case cases[] = {
        {"a new level, the last file remembered", false, false},
        {"a file's level, another file remembered", true, false},
        {"a new level, a file asked for", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString last = folder.write("Zuletzt.lev", level(3));
        const QString own = folder.write("Eigen.lev", level(2));
        std::string edited;
        {
            auto gone = std::make_unique<Editor>(recovery());
            ASSERT_TRUE(gone->session.openFile(last)); // remembered as opened last
            if (c.ofAFile)
                ASSERT_TRUE(gone->session.openFile(own));
            else
                gone->session.newLevel();
            gone->document.placeStart({9, 9});
            gone->document.setTime(7, 7);
            edited = gone->document.levelBytes();
            crashAfterCopy(gone);
        }
        ASSERT_TRUE(LevelFileSession::reopenLastWanted()) << "the default";
        Editor next(recovery());
        next.session.startUp(c.fileAsked ? last : QString());
        EXPECT_EQ(next.document.levelBytes(), edited);
        EXPECT_EQ(next.document.path(), c.ofAFile ? own : QString());
        EXPECT_TRUE(next.document.isModified());
        next.session.close();
    }
}

// A reload, asked for or quiet, is one step: Rückgängig brings the editor's version back.
TEST_F(FileSession, aReloadFromDiskIsOneUndoStep)
{
    for (const bool unsaved : {true, false}) {
        SCOPED_TRACE(unsaved ? "with unsaved changes, answered Neu laden" : "quietly, nothing unsaved");
        const QString path = folder.write("Gang.lev", level(2));
        Editor editor(recovery());
        int asked = 0;
        editor.session.askOutsideChange = [&](const QString&, bool) {
            ++asked;
            return LevelFileSession::OutsideAnswer::Reload;
        };
        ASSERT_TRUE(editor.session.openFile(path));
        if (unsaved)
            editor.document.paint({{20, 20}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
        const std::string ours = editor.document.levelBytes();
        QSignalSpy messages(&editor.session, &LevelFileSession::message);
        writeFromOutside(path, level(7));
        editor.session.fileWatch().checkNow();
        EXPECT_EQ(asked, unsaved ? 1 : 0);
        EXPECT_EQ(editor.document.levelBytes(), level(7));
        EXPECT_FALSE(editor.document.isModified());
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_NE(messages.last().at(0).toString().indexOf(QStringLiteral("Strg+Z")), -1)
            << messages.last().at(0).toString().toStdString();

        editor.document.undoStack()->undo();
        EXPECT_EQ(editor.document.levelBytes(), ours);
        EXPECT_TRUE(editor.document.isModified()) << "the editor's version differs from the file";
        EXPECT_EQ(fileBytes(path), level(7));
        editor.session.close();
    }
}

// The copy follows within two seconds of each change, a change inside a growing mouse stroke
// included, and a new copy replaces the last.
TEST_F(FileSession, theRecoveryCopyFollowsEachChangeWithinTwoSeconds)
{
    EXPECT_LE(LevelFileSession::RecoveryDelayMs, 2000);
    Editor editor(recovery());
    const auto copyHolds = [&](const std::string& bytes) {
        const QString path = editor.session.recoveryStore().copyPath();
        return QFileInfo::exists(path) && fileBytes(path).ends_with(bytes);
    };
    for (int step = 0; step < 2; ++step) {
        // Cells of one stroke merge into one undo step; each still counts as a change.
        editor.document.paint({{10 + step, 10}}, LevelObject(Tile::Wall), QStringLiteral("Zeichnen"), 1);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(waitUntil([&] { return copyHolds(editor.document.levelBytes()); }, 4000)) << "step " << step;
        EXPECT_LT(clock.elapsed(), 2500) << "step " << step;
    }
    editor.session.close();
}

// A level renamed or reordered in the level folder and then lost to a crash comes back under
// its new name, and its save makes no second copy of the level.
TEST_F(FileSession, aRestoreAfterAMoveSavesUnderTheNewName)
{
    const QString oldPath = folder.write("Gang.lev", level(2));
    const QString newPath = QDir(folder.path()).filePath(QStringLiteral("01 Gang.lev"));
    {
        auto gone = std::make_unique<Editor>(recovery());
        ASSERT_TRUE(gone->session.openFile(oldPath));
        gone->document.setTime(5, 0);
        gone->session.writeRecoveryCopy();
        ASSERT_TRUE(QFile::rename(oldPath, newPath));
        gone->session.filesMoved({{oldPath, newPath}});
        gone.reset(); // before the next timed copy
    }
    Editor next(recovery());
    next.session.startUp(QString());
    EXPECT_EQ(next.document.path(), newPath);
    ASSERT_TRUE(next.session.save());
    EXPECT_EQ(parseLevelFile(fileBytes(newPath)).minutes, 5);
    EXPECT_FALSE(QFileInfo::exists(oldPath));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.lev")}), QStringList({QStringLiteral("01 Gang.lev")}));
    next.session.close();
}

// The file changed on disk between the crash and the restore: the designer is told, and the
// other program's version stays as the backup even with backups switched off.
TEST_F(FileSession, aRestoreOverAFileChangedSinceSaysSoAndKeepsThatVersion)
{
    const QString path = folder.write("Gang.lev", level(2));
    LevelFileSession::setBackupWanted(false);
    {
        auto gone = std::make_unique<Editor>(recovery());
        ASSERT_TRUE(gone->session.openFile(path));
        gone->document.setTime(5, 0);
        crashAfterCopy(gone);
    }
    writeFromOutside(path, level(8));
    Editor next(recovery());
    next.session.startUp(QString());
    EXPECT_EQ(next.document.design().minutes, 5);
    ASSERT_EQ(next.warnings.size(), 1);
    EXPECT_NE(next.warnings[0].indexOf(QStringLiteral("Gang.lev~")), -1) << next.warnings[0].toStdString();
    ASSERT_TRUE(next.session.save());
    EXPECT_EQ(parseLevelFile(fileBytes(path)).minutes, 5);
    EXPECT_EQ(fileBytes(path + QLatin1Char('~')), level(8));
    LevelFileSession::setBackupWanted(true);
    next.session.close();
}

// Speichern unter into the game's own folder is refused; the designer is sent to the own levels.
TEST_F(FileSession, theGamesOwnLevelsAreNeverWritten)
{
    LevelFolder shipped;
    const QString shippedLevel = shipped.write("05 Labyrinth.lev", level(4));
    for (const bool ownInstead : {false, true}) {
        SCOPED_TRACE(ownInstead ? "sent to the own levels" : "cancelled");
        Editor editor(recovery(), shipped.path());
        ASSERT_TRUE(editor.session.openFile(shippedLevel));
        editor.document.setTime(9, 0);
        QStringList refused;
        editor.session.askOwnLevelsInstead = [&](const QString& name) {
            refused << name;
            return ownInstead;
        };
        QStringList offered;
        editor.session.chooseFile = [&](const QString&, bool forSaving) {
            EXPECT_TRUE(forSaving);
            offered << editor.session.suggestedPath(true);
            return offered.size() == 1 ? shippedLevel : offered.last(); // the shipped file first
        };
        EXPECT_EQ(editor.session.save(), ownInstead);
        EXPECT_EQ(fileBytes(shippedLevel), level(4));
        EXPECT_EQ(refused.value(0), QStringLiteral("05 Labyrinth.lev"));
        const QString own = QDir(LevelFileSession::playerLevelsFolder()).filePath(QStringLiteral("05 Labyrinth.lev"));
        if (ownInstead) {
            EXPECT_EQ(offered, QStringList({own, own}));
            EXPECT_EQ(editor.document.path(), own);
            EXPECT_EQ(parseLevelFile(fileBytes(own)).minutes, 9);
            QFile::remove(own);
        } else {
            EXPECT_TRUE(editor.document.isModified());
        }
        editor.session.close();
    }
}

// Deleted in the level folder while open and brought back with its Rückgängig: the level is
// that file's again, saved as long as nothing changed in between.
TEST_F(FileSession, aDeletedLevelThatComesBackIsTheOpenFileAgain)
{
    const QString path = folder.write("Gang.lev", level(2));
    Editor editor(recovery());
    ASSERT_TRUE(editor.session.openFile(path));
    const QString trash = QDir(folder.path()).filePath(QStringLiteral("weg.lev"));
    ASSERT_TRUE(QFile::rename(path, trash));
    editor.session.filesMoved({{path, QString()}});
    EXPECT_TRUE(editor.document.path().isEmpty());
    EXPECT_TRUE(editor.document.isModified());
    ASSERT_TRUE(QFile::rename(trash, path));
    editor.session.fileCameBack(path);
    EXPECT_EQ(editor.document.path(), path);
    EXPECT_FALSE(editor.document.isModified());
    EXPECT_EQ(editor.session.fileWatch().path(), path);
    editor.session.close();
}

// While the recovery folder cannot be written the session says why, and it says when it can
// again.
TEST_F(FileSession, aRecoveryFolderThatCannotBeWrittenIsToldUntilItCanAgain)
{
    const QString blocked = QDir(recovery()).filePath(QStringLiteral("blockiert"));
    QFile(blocked).open(QIODevice::WriteOnly); // a file where the folder should be
    Editor editor(QDir(blocked).filePath(QStringLiteral("recovery")));
    QSignalSpy changes(&editor.session, &LevelFileSession::recoveryProblemChanged);
    editor.document.placeStart({4, 4});
    editor.session.writeRecoveryCopy();
    EXPECT_FALSE(editor.session.recoveryProblem().isEmpty());
    ASSERT_EQ(changes.size(), 1);
    QFile::remove(blocked);
    editor.session.setRecoveryDelay(20);
    ASSERT_TRUE(waitUntil([&] { return editor.session.recoveryProblem().isEmpty(); })) << "tried again by itself";
    EXPECT_EQ(changes.size(), 2);
    EXPECT_TRUE(editor.session.recoveryStore().hasCopy());
    editor.session.close();
}

// Neu laden over unsaved work: the designer's version stays in a recovery copy of its own as
// long as it lies behind the reload in the undo steps, so a crash then loses nothing. Saving,
// closing, or undoing into it (the level's own copy holds it then) end that copy.
TEST_F(FileSession, theVersionBeforeAReloadStaysRecoverableUntilSavedUndoneIntoOrClosed)
{
    using Copies = std::vector<std::string>;
    struct Case {
        const char* what;
        bool unsaved;
        // What the editor does after the reload; the copies a crash then leaves.
        std::function<Copies(Editor&, const std::string& ours)> then;
    };
    const Case cases[] = {
        {"a crash right after the reload", true, [](Editor&, const std::string& ours) { return Copies{ours}; }},
        {"changed after the reload", true,
         [](Editor& e, const std::string& ours) {
             e.document.paint({{30, 30}}, LevelObject(Tile::Wall), QStringLiteral("Wand"));
             e.session.writeRecoveryCopy();
             return Copies{ours, e.document.levelBytes()};
         }},
        {"saved after the reload", true,
         [](Editor& e, const std::string&) {
             EXPECT_TRUE(e.session.save());
             return Copies{};
         }},
        {"undone into, a crash at once", true,
         [](Editor& e, const std::string& ours) {
             e.document.undoStack()->undo();
             return Copies{ours};
         }},
        {"undone into, then its usual copy written", true,
         [](Editor& e, const std::string& ours) {
             e.document.undoStack()->undo();
             e.session.writeRecoveryCopy();
             return Copies{ours};
         }},
        {"undone into and redone", true,
         [](Editor& e, const std::string& ours) {
             e.document.undoStack()->undo();
             e.document.undoStack()->redo();
             return Copies{ours};
         }},
        {"undone into and changed", true,
         [](Editor& e, const std::string&) {
             e.document.undoStack()->undo();
             e.document.paint({{30, 30}}, LevelObject(Tile::Wall), QStringLiteral("Wand"));
             e.document.undoStack()->undo();
             e.session.writeRecoveryCopy();
             return Copies{e.document.levelBytes()};
         }},
        {"closed on purpose", true,
         [](Editor& e, const std::string&) {
             e.session.close();
             return Copies{};
         }},
        {"another level opened", true,
         [&](Editor& e, const std::string&) {
             EXPECT_TRUE(e.session.openFile(folder.write("Anderes.lev", level(3))));
             return Copies{};
         }},
        {"nothing unsaved: the file's version was the editor's", false,
         [](Editor&, const std::string&) { return Copies{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.write("Gang.lev", level(2));
        auto editor = std::make_unique<Editor>(recovery());
        editor->session.askOutsideChange = [](const QString&, bool) { return LevelFileSession::OutsideAnswer::Reload; };
        ASSERT_TRUE(editor->session.openFile(path));
        if (c.unsaved)
            editor->document.paint({{20, 20}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
        const std::string ours = editor->document.levelBytes();
        writeFromOutside(path, level(7));
        editor->session.fileWatch().checkNow();
        ASSERT_EQ(editor->document.levelBytes(), level(7));
        Copies expected = c.then(*editor, ours);
        editor.reset(); // crashed: no close()

        RecoveryStore next(recovery());
        Copies left;
        for (const RecoveryCopy& copy : next.leftBehind()) {
            left.push_back(copy.bytes);
            EXPECT_EQ(copy.levelPath, path);
            next.discard(copy);
        }
        std::sort(left.begin(), left.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
    }
}

// Restored after a crash, the version from before the reload comes back over the file's newer
// one only as the designer's unsaved work, and that file version stays beside it.
TEST_F(FileSession, theVersionBeforeAReloadRestoredKeepsTheFilesVersionAsItsBackup)
{
    const QString path = folder.write("Gang.lev", level(2));
    LevelFileSession::setBackupWanted(false);
    std::string ours;
    {
        auto gone = std::make_unique<Editor>(recovery());
        gone->session.askOutsideChange = [](const QString&, bool) { return LevelFileSession::OutsideAnswer::Reload; };
        ASSERT_TRUE(gone->session.openFile(path));
        gone->document.setTime(5, 0);
        ours = gone->document.levelBytes();
        writeFromOutside(path, level(7));
        gone->session.fileWatch().checkNow();
        ASSERT_EQ(gone->document.levelBytes(), level(7));
        gone.reset();
    }
    Editor next(recovery());
    next.session.startUp(QString());
    EXPECT_EQ(next.document.levelBytes(), ours);
    EXPECT_EQ(next.document.path(), path);
    EXPECT_TRUE(next.document.isModified());
    EXPECT_EQ(fileBytes(path), level(7));
    ASSERT_EQ(next.warnings.size(), 1);
    ASSERT_TRUE(next.session.save());
    EXPECT_EQ(fileBytes(path + QLatin1Char('~')), level(7));
    LevelFileSession::setBackupWanted(true);
    next.session.close();
}
