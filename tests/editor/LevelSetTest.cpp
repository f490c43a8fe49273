// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSet.h"
#include "EditorWindow.h"
#include "LevelSetPanel.h"
#include "LevelWriter.h"
#include "UiTestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

// Lists files only, hidden ones included, sorted by name, so tests also see backups such as
// Vier.lev~ and non-level files; a space sorts before a dot, so "Gang Kopie.lev" comes before
// "Gang.lev".
QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A file that cannot be opened yields "(missing)", so a comparison fails with a readable value
// instead of matching an empty file.
std::string contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(missing)");
}

// Entry names carry neither the place number nor the extension, as the checks show: "01
// Level10.lev" is listed as "Level10".
QStringList names(const LevelSet& set)
{
    QStringList list;
    for (const LevelSetEntry& entry : set.entries())
        list << entry.name;
    return list;
}

// asciiLevel's first two numbers are the level time as the panel shows it (1, 0 gives "1:00");
// Corridor has a start and an exit, while NoExit has no exit at all.
const std::string Corridor = asciiLevel(1, 0, "########\n#S....E#\n########");
const std::string NoExit = asciiLevel(2, 5, "####\n#S.#\n####");

} // namespace

TEST(LevelSet, keepsItsOrderInTheFileNamesAsTheDesignerReordersRenamesAndCopies)
{
    LevelFolder folder;
    // Each file holds its own name, so later checks can tell which file ended up under which name.
    for (const char* name : {"Level10.lev", "Level7.lev", "b.lev", "A.lev"})
        folder.write(name, std::string("SEC0\r\nMIN1\r\n") + name + "\r\n");
    // Not a .lev file, so it is never listed or renamed and stays last in every folder listing.
    folder.write("notes.txt", "no level");
    LevelSet set(folder.path());
    // The order ignores case (A before b) and compares digit runs as numbers (Level7 before
    // Level10).
    EXPECT_EQ(names(set), QStringList({"A", "b", "Level7", "Level10"})) << "numbers count as numbers";

    QHash<QString, QString> renamed;
    QString error, newPath;
    // Moving index 3 up three places puts Level10 first; every file then gets a two-digit place
    // prefix, and renamed maps each old path to its new one, four entries because all four names
    // changed.
    ASSERT_TRUE(set.move(3, -3, renamed, error)) << error.toStdString();
    EXPECT_EQ(names(set), QStringList({"Level10", "A", "b", "Level7"}));
    EXPECT_EQ(fileNames(folder.path()),
              QStringList({"01 Level10.lev", "02 A.lev", "03 b.lev", "04 Level7.lev", "notes.txt"}));
    EXPECT_EQ(renamed.size(), 4);
    EXPECT_EQ(renamed.value(QDir(folder.path()).filePath("Level10.lev")),
              QDir(folder.path()).filePath("01 Level10.lev"));
    // The first place's file still holds "Level10.lev", so the bytes moved with the name rather
    // than being rewritten.
    EXPECT_EQ(contents(set.path(0)), "SEC0\r\nMIN1\r\nLevel10.lev\r\n") << "the files went with their names";
    // A fresh LevelSet on the same folder reproduces the order, so the prefixes alone carry it.
    EXPECT_EQ(LevelSet(folder.path()).entries().size(), 4) << "read again, the order is the same";
    EXPECT_EQ(names(LevelSet(folder.path())), names(set));

    renamed.clear();
    // Swapping the first two changes the prefix of just those two files, so only they appear in
    // renamed.
    ASSERT_TRUE(set.move(0, 1, renamed, error));
    EXPECT_EQ(names(set), QStringList({"A", "Level10", "b", "Level7"}));
    EXPECT_EQ(renamed.size(), 2) << "only the two that swapped places";

    // Renaming index 1 keeps its "02 " prefix and swaps only the name after it.
    ASSERT_TRUE(set.rename(1, QStringLiteral("Keller"), newPath, error));
    EXPECT_EQ(QFileInfo(newPath).fileName(), QStringLiteral("02 Keller.lev")) << "the place number stays";
    renamed.clear();
    // The copy goes in at index 2 as "03 Keller Kopie"; b and Level7 move from 03 and 04 to 04 and
    // 05, giving three renames.
    ASSERT_TRUE(set.duplicate(1, newPath, renamed, error));
    EXPECT_EQ(renamed.size(), 3) << "the copy and the two levels after it";
    // With "Keller Kopie" taken, the second copy gets " 2" added and again lands directly after
    // Keller, pushing the first copy down.
    ASSERT_TRUE(set.duplicate(1, newPath, renamed, error));
    EXPECT_EQ(names(set), QStringList({"A", "Keller", "Keller Kopie 2", "Keller Kopie", "b", "Level7"}))
        << "each copy right after its level";
    EXPECT_EQ(QFileInfo(newPath).fileName(), QStringLiteral("03 Keller Kopie 2.lev"));
    // The copy's bytes equal those of the level it was made from.
    EXPECT_EQ(contents(newPath), contents(set.path(1)));
    QString trashPath;
    // Removes "Keller Kopie 2"; trashPath receives where the file went.
    ASSERT_TRUE(set.remove(2, trashPath, error));
    EXPECT_EQ(names(set), QStringList({"A", "Keller", "Keller Kopie", "b", "Level7"}));

    // A folder whose levels carry no numbers gets none from a copy.
    LevelFolder plain;
    // Without place numbers in the folder, the copy only gets " Kopie" added and no prefix.
    plain.write("Gang.lev", "SEC0\r\nMIN1\r\n");
    LevelSet unnumbered(plain.path());
    ASSERT_TRUE(unnumbered.duplicate(0, newPath, renamed, error));
    EXPECT_EQ(fileNames(plain.path()), QStringList({"Gang Kopie.lev", "Gang.lev"}));
}

TEST(LevelSet, aRenameThatCannotBeDoneLeavesTheFolderAsItWas)
{
    LevelFolder folder;
    folder.write("01 A.lev", "SEC0\r\nMIN1\r\n");
    folder.write("02 B.lev", "SEC0\r\nMIN1\r\n");
    LevelSet set(folder.path());
    const QStringList before = fileNames(folder.path());
    QString newPath, error;
    // Each name is refused: "b" differs from the existing B only in case, and the others are
    // empty, hold a slash or start with a dot; the listing must stay unchanged every time.
    for (const QString& bad : {QStringLiteral("b"), QStringLiteral(""), QStringLiteral("x/y"), QStringLiteral(".z")}) {
        // Cleared each round so the next check sees only this name's message.
        error.clear();
        EXPECT_FALSE(set.rename(0, bad, newPath, error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileNames(folder.path()), before);
    }
}

TEST(LevelSetPanel, showsNameTimeAndTheVerdictsAsTheBackgroundChecksFinish)
{
    LevelFolder folder;
    folder.write("1 Gang.lev", Corridor);
    folder.write("2 Sackgasse.lev", NoExit);
    LevelSetPanel panel;
    // Name and time appear as soon as the folder is shown; the verdict column fills in only once
    // the background checks finish.
    panel.showFolder(folder.path());
    QTreeWidget* list = panel.list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Gang"));
    // The time column is minutes and two-digit seconds: asciiLevel(2, 5, …) gives "2:05".
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("2:05"));
    ASSERT_TRUE(waitUntil([&] { return panel.checksDone(); }, 20000));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("lösbar"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("kein Ausgang"));
}

TEST(LevelSetPanel, namesAFileThatIsNoLevelAndShortensALongFolderPathWithAnEllipsis)
{
    LevelFolder folder;
    const QString deep = QDir(folder.path()).filePath(QStringLiteral("ein/recht/tiefer/Ordner/voller/levels"));
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile notes(QDir(deep).filePath(QStringLiteral("Notizen.lev")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // A .lev file whose contents are no level; the panel still lists it, with the verdict "kein
    // Level".
    notes.write("Raum 3: mehr Bomben\r\n");
    notes.close();
    LevelSetPanel panel;
    // The narrow width leaves too little room for the deep path, so the label must shorten it.
    panel.resize(220, 300);
    panel.show();
    panel.showFolder(deep);
    ASSERT_TRUE(waitUntil([&] { return panel.checksDone(); }, 20000));
    ASSERT_EQ(panel.list()->topLevelItemCount(), 1);
    EXPECT_EQ(panel.list()->topLevelItem(0)->text(2), QStringLiteral("kein Level"));

    // Takes the panel's first QLabel child as the path label.
    auto* label = panel.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The path is cut at its start, keeps its last part, and fits within the label's width.
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("…"))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("/levels"))) << "the folder's own name stays";
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_EQ(label->toolTip(), QDir::toNativeSeparators(deep)) << "the whole path on hovering";
}

TEST(LevelSetPanel, theEditorFollowsItsLevelThroughRenameAndDeleteAndAsksFirst)
{
    LevelFolder folder;
    const QString path = folder.write("Gang.lev", Corridor);
    EditorWindow window;
    window.show();
    LevelSetPanel* panel = window.levelSetPanel();
    // Replaces the folder question with a fixed answer; the click on the panel's first tool button
    // then shows that folder.
    panel->askFolder = [&](const QString&) { return folder.path(); };
    panel->findChild<QToolButton*>()->click();
    ASSERT_EQ(panel->list()->topLevelItemCount(), 1);
    panel->list()->setCurrentItem(panel->list()->topLevelItem(0));
    // Opening the selected row loads it into the window's document, whose path is then the file's.
    panel->openCurrent();
    EXPECT_EQ(window.document().path(), path);

    panel->askName = [](const QString&) { return QStringLiteral("Langer Gang"); };
    // The rename runs through askName, and the document's path and the window title follow the new
    // file name.
    panel->renameCurrent();
    EXPECT_EQ(QFileInfo(window.document().path()).fileName(), QStringLiteral("Langer Gang.lev"));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Langer Gang.lev")));

    QString asked;
    bool askedOpen = false;
    // Records the file name and the open flag, then answers no, so nothing may be deleted.
    panel->confirmRemove = [&](const QString& name, bool open) {
        asked = name;
        askedOpen = open;
        return false;
    };
    panel->removeCurrent();
    EXPECT_EQ(asked, QStringLiteral("Langer Gang.lev"));
    EXPECT_TRUE(askedOpen) << "the question says that the level is open";
    EXPECT_TRUE(QFileInfo::exists(window.document().path())) << "not deleted without a yes";
    // After a yes the row is gone and the document loses its path but keeps the design, now
    // modified so it can still be saved.
    panel->confirmRemove = [](const QString&, bool) { return true; };
    panel->removeCurrent();
    EXPECT_EQ(panel->list()->topLevelItemCount(), 0);
    EXPECT_TRUE(window.document().path().isEmpty());
    EXPECT_TRUE(window.document().isModified()) << "the level is still there to be saved";
    // Corridor has 20 non-floor cells: 8 walls above, 8 below, 2 at the ends of the middle row,
    // plus start and exit.
    EXPECT_EQ(window.document().design().objectCount(), 20);
    // Emptying the undo stack and marking it clean leaves no modified document when the window is
    // destroyed.
    window.document().undoStack()->clear();
    window.document().undoStack()->setClean();

    // The next editor shows the folder chosen last.
    EditorWindow next;
    // A new window opens on the folder chosen last by the earlier one.
    EXPECT_EQ(QFileInfo(next.levelSetPanel()->levels().folder()), QFileInfo(folder.path()));
}

TEST(LevelSetPanel, aNewLevelIsSavedInThePlayersOwnLevelsFolderByDefault)
{
    EditorWindow window;
    window.show();
    // Placing a start changes the new document, so saving it has to ask for a path.
    window.document().placeStart({2, 2});
    QString offered;
    // Records the file the save dialog offers and rejects it, which is why save returns false.
    ModalAnswerer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    EXPECT_FALSE(window.save());
    // The players' levels folder lies under XDG_DATA_HOME, and it already exists when the dialog
    // is shown.
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/virelda/levels");
    EXPECT_EQ(offered, folder + QStringLiteral("/Neues Level.lev"));
    EXPECT_EQ(EditorWindow::playerLevelsFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    window.document().undoStack()->setClean();
}

// The folder Drei, Eins, Vier, Zwei with one level open, reordered step by step: the open
// level's path follows its own file whatever order the renames come in, and a save writes
// that file and no other.
TEST(LevelSetPanel, reorderingWithALevelOpenKeepsTheOpenLevelOnItsOwnFile)
{
    // One reorder step: the level moved, by name, and how many places (negative moves up).
    struct Move {
        const char* level;
        int places;
    };
    // Trace of the first case: Drei, Eins, Vier, Zwei with Eins up one gives Eins, Drei, Vier,
    // Zwei, so Vier stays third as "03 Vier.lev"; the fifth case: Vier up two gives Vier, Drei,
    // Eins, Zwei, then Drei down one gives Vier, Eins, Drei, Zwei, so "01 Vier.lev".
    struct Case {
        const char* open;
        std::vector<Move> moves;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"Vier", {{"Eins", -1}}, "03 Vier.lev"},
        {"Drei", {{"Eins", -1}, {"Zwei", -1}, {"Zwei", -1}}, "03 Drei.lev"},
        {"Zwei", {{"Vier", 1}, {"Drei", 3}}, "02 Zwei.lev"},
        {"Eins", {{"Eins", -1}}, "01 Eins.lev"},
        {"Vier", {{"Vier", -2}, {"Drei", 1}}, "01 Vier.lev"},
    };
    const char* const levels[] = {"Drei", "Eins", "Vier", "Zwei"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        LevelFolder folder;
        QHash<QString, std::string> original;
        for (int i = 0; i < 4; ++i) {
            // Going through writeLevel makes each file hold exactly what a save would write, and
            // the differing minutes (1 to 4) make each file's bytes its own.
            const std::string bytes = writeLevel(levelDesign(parseLevelFile(asciiLevel(i + 1, 0, "#S.E#"))));
            original.insert(QString::fromLatin1(levels[i]), bytes);
            folder.write(std::string(levels[i]) + ".lev", bytes);
        }
        // A backup beside Vier.lev; it must be renamed with its level, as the check after the
        // moves shows.
        folder.write("Vier.lev~", "Vier zuletzt");
        EditorWindow window;
        LevelSetPanel* panel = window.levelSetPanel();
        panel->showFolder(folder.path());
        ASSERT_TRUE(window.openFile(QDir(folder.path()).filePath(QString::fromLatin1(c.open) + ".lev")));
        // Looks a path up by name on every call, since each move may rename the files; an unknown
        // name gives an empty path.
        auto pathOf = [&](const char* name) {
            for (int i = 0; i < panel->levels().size(); ++i)
                if (panel->levels().entries()[i].name == QLatin1String(name))
                    return panel->levels().path(i);
            return QString();
        };
        for (const Move& move : c.moves) {
            // Selecting the row first makes moveCurrent act on that level.
            panel->setCurrentPath(pathOf(move.level));
            panel->moveCurrent(move.places);
        }
        EXPECT_EQ(QFileInfo(window.document().path()).fileName().toStdString(), c.fileAfter);
        EXPECT_EQ(contents(pathOf("Vier") + QLatin1Char('~')), "Vier zuletzt") << "the backup goes with its level";
        EXPECT_TRUE(window.windowTitle().startsWith(QString::fromLatin1(c.fileAfter)));

        // The change makes the save write new bytes, so a save to a stale path would show up in
        // the check below.
        window.document().paint({{30, 30}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
        ASSERT_TRUE(window.save());
        // After the save there are still exactly four levels; only the open one holds the
        // document's bytes, every other file its original bytes.
        const LevelSet after(folder.path());
        ASSERT_EQ(after.size(), 4);
        for (int i = 0; i < after.size(); ++i) {
            const QString name = after.entries()[i].name;
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(contents(after.path(i)),
                      name == QLatin1String(c.open) ? window.document().levelBytes() : original.value(name));
        }
    }
}

// Deleting puts the file in the trash; the panel's Rückgängig brings it back as it was.
TEST(LevelSetPanel, aDeletedLevelGoesToTheTrashAndComesBackWithUndo)
{
    LevelFolder folder;
    const QString path = folder.write("Gang.lev", Corridor);
    folder.write("Sackgasse.lev", NoExit);
    LevelSetPanel panel;
    panel.showFolder(folder.path());
    // Agrees to delete only a level that is not open.
    panel.confirmRemove = [](const QString&, bool open) { return !open; };
    // The undo button is found by object name and stays disabled until something has been deleted.
    auto* undo = panel.findChild<QPushButton*>(QStringLiteral("levelSetUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());

    panel.setCurrentPath(path);
    panel.removeCurrent();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(panel.list()->topLevelItemCount(), 1);
    // The file lands in the desktop trash under XDG_DATA_HOME, in its files folder under its own
    // name.
    const QString trashed = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files/Gang.lev");
    EXPECT_EQ(contents(trashed), Corridor) << "in the desktop's trash";

    ASSERT_TRUE(undo->isEnabled());
    // Undo puts the file back with its bytes, clears both the trashed file and its .trashinfo
    // entry, relists both levels and selects the restored one.
    undo->click();
    EXPECT_EQ(contents(path), Corridor);
    EXPECT_FALSE(QFileInfo::exists(trashed));
    EXPECT_FALSE(
        QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/info/Gang.lev.trashinfo")));
    EXPECT_EQ(panel.list()->topLevelItemCount(), 2);
    EXPECT_EQ(panel.currentIndex(), panel.levels().indexOf(path));
}

// The game's own levels are shown to be opened and copied only; a copy lands among the
// player's own levels, and the panel goes there.
TEST(LevelSetPanel, theShippedLevelsAreOpenedAndCopiedOnly)
{
    LevelFolder shipped, own;
    const QString path = shipped.write("Level1.lev", Corridor);
    LevelSetPanel panel;
    panel.show();
    // The first folder is the shipped one, the second where copies of its levels go; that folder
    // does not exist yet.
    panel.setShippedFolders(shipped.path(), own.path() + QStringLiteral("/eigene"));
    panel.showFolder(shipped.path());
    panel.setCurrentPath(path);
    ASSERT_TRUE(panel.isReadOnly());
    EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("readOnlyHint"))->isVisible());
    // Every button is checked: only the four named here may be enabled while the shipped folder is
    // shown.
    for (QAbstractButton* button : panel.findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        // Playing changes nothing in the folder.
        const bool allowed = text == QStringLiteral("Öffnen") || text == QStringLiteral("Kopie") ||
                             text == QStringLiteral("Ordner …") || text == QStringLiteral("Ordner spielen");
        EXPECT_EQ(button->isEnabled(), allowed) << text.toStdString() << " " << button->toolTip().toStdString();
    }
    // Rename and move are still tried and must leave the shipped folder's files as they were.
    panel.askName = [](const QString&) { return QStringLiteral("Anders"); };
    panel.renameCurrent();
    panel.moveCurrent(1);
    EXPECT_EQ(fileNames(shipped.path()), QStringList({QStringLiteral("Level1.lev")}));

    QSignalSpy chosen(&panel, &LevelSetPanel::folderChosen);
    // The copy keeps the file name, lands in the target folder (created on the way), and the panel
    // moves there, no longer read-only, with the copy selected and folderChosen emitted once.
    panel.duplicateCurrent();
    const QString copy = own.path() + QStringLiteral("/eigene/Level1.lev");
    EXPECT_EQ(contents(copy), Corridor);
    EXPECT_EQ(fileNames(shipped.path()), QStringList({QStringLiteral("Level1.lev")}));
    EXPECT_FALSE(panel.isReadOnly());
    EXPECT_EQ(panel.currentIndex(), panel.levels().indexOf(copy));
    EXPECT_EQ(chosen.count(), 1) << "the player's folder is the one remembered";
}

// A level written in place by another program shows its new time.
TEST(LevelSetPanel, aLevelChangedOnDiskShowsItsNewTime)
{
    LevelFolder folder;
    folder.write("Gang.lev", Corridor);
    LevelSetPanel panel;
    panel.showFolder(folder.path());
    ASSERT_EQ(panel.list()->topLevelItem(0)->text(1), QStringLiteral("1:00"));
    QFile file(QDir(folder.path()).filePath(QStringLiteral("Gang.lev")));
    // Written in place through the same path, with no rename, so the panel has to notice a change
    // to a file it already lists.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(asciiLevel(4, 30, "#S.E#").c_str());
    file.close();
    EXPECT_TRUE(waitUntil([&] { return panel.list()->topLevelItem(0)->text(1) == QStringLiteral("4:30"); }));
}

// A rename the system refuses says why in German, the system's words in brackets.
TEST(LevelSet, aRefusedRenameSaysWhyInGerman)
{
    LevelFolder folder;
    folder.write("Gang.lev", Corridor);
    LevelSet set(folder.path());
    // The file is deleted outside the list, so the rename fails because its source is gone.
    QFile::remove(set.path(0)); // gone behind the list's back
    QString newPath, error;
    EXPECT_FALSE(set.rename(0, QStringLiteral("Keller"), newPath, error));
    // Compared exactly, so nothing may follow the German message.
    EXPECT_EQ(error, QStringLiteral("Der Ordner existiert nicht (mehr)")) << "no English system text after it";
}

// Besides ▲ and ▼: Alt+↑ and Alt+↓ on the list, and a drop between two levels, each
// renumbering the files as the buttons do.
TEST(LevelSetPanel, levelsAreReorderedWithAltArrowsAndByDragging)
{
    LevelFolder folder;
    for (const char* name : {"A.lev", "B.lev", "C.lev", "D.lev"})
        folder.write(name, Corridor);
    LevelSetPanel panel;
    panel.resize(400, 500);
    panel.show();
    panel.showFolder(folder.path());
    QTreeWidget* list = panel.list();
    // Selects a row by level name; this is the row moved by the next key or drop.
    auto choose = [&](const char* name) {
        for (int i = 0; i < panel.levels().size(); ++i)
            if (panel.levels().entries()[i].name == QLatin1String(name))
                list->setCurrentItem(list->topLevelItem(i));
    };

    choose("A");
    // Alt+Down moves A one place down, renaming the files just as the buttons do.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(names(panel.levels()), QStringList({"B", "A", "C", "D"}));
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    // Down and then up again returns A to the same place, and A stays selected throughout.
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(names(panel.levels()), QStringList({"B", "A", "C", "D"}));
    EXPECT_EQ(panel.levels().entries()[panel.currentIndex()].name, QStringLiteral("A"))
        << "the moved level stays chosen";
    EXPECT_EQ(fileNames(folder.path()), QStringList({"01 B.lev", "02 A.lev", "03 C.lev", "04 D.lev"}));
    // Without Alt the arrow only changes the selection.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(names(panel.levels()), QStringList({"B", "A", "C", "D"})) << "a plain arrow only walks the list";

    // Where a drop lands: the upper half of a row is the gap before it, the lower half the one after.
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    // Gaps are numbered 0 to 4 around the four rows: 1 pixel below the second row's top is gap 1,
    // 1 pixel above its bottom is gap 2.
    EXPECT_EQ(panel.dropGapAt(second.topLeft() + QPoint(5, 1)), 1);
    EXPECT_EQ(panel.dropGapAt(second.bottomLeft() + QPoint(5, -1)), 2);
    EXPECT_EQ(panel.dropGapAt(QPoint(5, list->viewport()->height() - 2)), 4) << "below the last level: the end";

    struct Drop {
        const char* level;
        int gap;
        QStringList after;
    };
    // Gaps count in the order before the drop: in D, A, C, B, gap 3 lies between C and B, so
    // dropping A there gives D, C, A, B; gap 1 lies right before A itself and leaves the order
    // unchanged.
    const Drop drops[] = {
        {"B", 4, {"A", "C", "D", "B"}},
        {"D", 0, {"D", "A", "C", "B"}},
        {"A", 1, {"D", "A", "C", "B"}}, // the gap beside itself
        {"A", 3, {"D", "C", "A", "B"}},
    };
    for (const Drop& drop : drops) {
        choose(drop.level);
        // Dropping on a gap moves the selected level there and renumbers the files as a move does.
        panel.moveCurrentTo(drop.gap);
        EXPECT_EQ(names(panel.levels()), drop.after) << drop.level << " to " << drop.gap;
    }
}
