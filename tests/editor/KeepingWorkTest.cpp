// SPDX-License-Identifier: GPL-3.0-or-later
// The editor never loses a level: a save that fails, a file changed by another program, an
// editor that ends without saving, the keys after opening, text on the clipboard.
#include "EditorTestSupport.h"
#include "EditorWindow.h"
#include "LevelSetPanel.h"
#include "LevelWriter.h"
#include "MapView.h"
#include "UiTestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <cerrno>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

// Another program writes the file in place.
void writeFromOutside(const QString& path, const std::string& bytes)
{
    // The file is truncated and written under the same path instead of being replaced, so only its
    // content changes. ASSERT_TRUE in this void helper returns from the helper alone, and the
    // calling test goes on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), qint64(bytes.size()));
}

// Built from a three-row map with a start and an exit, then run through parse, design and write,
// so the bytes have the writer's own form. The tests compare document bytes with level(n)
// directly, and only the minutes differ between calls.
std::string level(int minutes)
{
    return writeLevel(levelDesign(parseLevelFile(asciiLevel(minutes, 0, "#####\n#S.E#\n#####"))));
}

} // namespace

// Every write fails with a full disk. The message must name the file and the reason, the level
// must stay unsaved and the file must stay as it was. Once writes work again, the save succeeds
// and leaves the old version as the backup.
TEST(KeepingWork, aFailedSaveNamesTheFileAndTheReasonAndTheLevelStaysUnsaved)
{
    LevelFolder folder;
    const QString path = folder.write("Alt.lev", level(2));
    EditorWindow window;
    window.show();
    ASSERT_TRUE(window.openFile(path));
    window.document().paint({{20, 20}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
    // The callback returns an errno value for each write it is asked about; returning ENOSPC for
    // every call makes the save fail as on a full disk.
    window.document().saveOptions.failWrite = [](std::size_t, std::size_t) { return ENOSPC; };
    QString shown;
    // Answers the message box the failed save opens: it keeps the box's text for the checks below
    // and clicks Ok so save() can return.
    ModalAnswerer answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(window.save());
    // The file name is expected between German quotation marks, „Alt.lev“.
    EXPECT_NE(shown.indexOf(QStringLiteral("\u201EAlt.lev\u201C")), -1) << shown.toStdString();
    EXPECT_NE(shown.indexOf(QStringLiteral("Der Datenträger ist voll")), -1) << shown.toStdString();
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_NE(window.statusBar()->currentMessage(), QStringLiteral("Alt.lev gespeichert."));
    // The failed write left the file's bytes untouched, so the old level is still on disk.
    EXPECT_EQ(fileBytes(path), level(2));

    window.document().saveOptions.failWrite = nullptr;
    EXPECT_TRUE(window.save());
    EXPECT_FALSE(window.isWindowModified());
    // The backup is the level's path with "~" appended and holds the version the save replaced,
    // level(2).
    EXPECT_EQ(fileBytes(path + QLatin1Char('~')), level(2)) << "the backup beside the level is on by default";
}

// The file changes on disk between opening and Ctrl+S: the editor asks, and does what the
// answer says.
TEST(KeepingWork, aSaveOverAFileChangedOutsideAsksFirst)
{
    // One row per answer: the answer given, the result of save(), whether the disk then holds the
    // editor's bytes, and whether the level still counts as unsaved.
    struct Case {
        LevelFileSession::OutsideAnswer answer;
        bool saved;
        bool onDiskIsOurs;
        bool stillModified;
    };
    // Cancel keeps both versions and the level stays unsaved. Overwrite writes the editor's bytes
    // and the level is saved. Reload does not save but takes the file's 7-minute version, which
    // then matches the disk.
    const Case cases[] = {
        {LevelFileSession::OutsideAnswer::Cancel, false, false, true},
        {LevelFileSession::OutsideAnswer::Overwrite, true, true, false},
        {LevelFileSession::OutsideAnswer::Reload, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        LevelFolder folder;
        const QString path = folder.write("Gang.lev", level(2));
        EditorWindow window;
        int asked = 0;
        window.session().askOutsideChange = [&](const QString& name, bool unsaved) {
            ++asked;
            EXPECT_EQ(name, QStringLiteral("Gang.lev"));
            // The painted bomb is what makes the level unsaved when the question is asked.
            EXPECT_TRUE(unsaved);
            return c.answer;
        };
        ASSERT_TRUE(window.openFile(path));
        window.document().paint({{20, 20}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
        const std::string ours = window.document().levelBytes();
        // The file changes without any wait for the file watch, so it is save() that must notice
        // the change. The question may come more than once, so only at least one is required
        // below.
        writeFromOutside(path, level(7));
        EXPECT_EQ(window.save(), c.saved);
        EXPECT_GE(asked, 1);
        EXPECT_EQ(fileBytes(path), c.onDiskIsOurs ? ours : level(7));
        EXPECT_EQ(window.document().isModified(), c.stillModified);
        EXPECT_EQ(window.document().design().minutes, c.answer == LevelFileSession::OutsideAnswer::Reload ? 7 : 2);
        // Marking the undo stack clean makes the level count as saved in every case, including
        // Cancel, before the session is closed.
        window.document().undoStack()->setClean();
        window.session().close(); // closed on purpose: no copy left for the tests after this one
    }
}

// Return in the question about another program's change keeps both versions as they are.
TEST(KeepingWork, returnInTheOutsideChangeQuestionChangesNothing)
{
    LevelFolder folder;
    const QString path = folder.write("Gang.lev", level(2));
    EditorWindow window;
    window.show();
    ASSERT_TRUE(window.openFile(path));
    window.document().paint({{20, 20}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
    const std::string ours = window.document().levelBytes();
    QString defaultButton;
    // Return is sent to the box and its default button's text is recorded; that button must be
    // Abbrechen, so Return cancels the save and changes nothing.
    ModalAnswerer answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // A box without a default button records an empty text, which fails the check below.
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    writeFromOutside(path, level(7));
    EXPECT_FALSE(window.save());
    EXPECT_EQ(defaultButton, QStringLiteral("Abbrechen"));
    EXPECT_EQ(window.document().levelBytes(), ours);
    EXPECT_TRUE(window.document().isModified());
    EXPECT_EQ(fileBytes(path), level(7));
    window.session().close();
}

// Without changes of its own, the editor follows the file quietly and says so; with them,
// it asks at once; a file that goes away leaves the level to be saved.
TEST(KeepingWork, theOpenFileIsWatchedForChangesFromOutside)
{
    LevelFolder folder;
    const QString path = folder.write("Gang.lev", level(2));
    EditorWindow window;
    int asked = 0;
    window.session().askOutsideChange = [&](const QString&, bool) {
        ++asked;
        return LevelFileSession::OutsideAnswer::Cancel;
    };
    ASSERT_TRUE(window.openFile(path));
    writeFromOutside(path, level(5));
    // No checkNow() is called here, so the reload must come from the session's own file watch
    // while waitUntil polls.
    ASSERT_TRUE(waitUntil([&] { return window.document().design().minutes == 5; }));
    EXPECT_FALSE(window.document().isModified());
    EXPECT_NE(window.statusBar()->currentMessage().indexOf(QStringLiteral("neu geladen")), -1);
    EXPECT_EQ(asked, 0);

    window.document().paint({{20, 20}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
    writeFromOutside(path, level(6));
    ASSERT_TRUE(waitUntil([&] { return asked == 1; }));
    // The bomb at (20, 20) is still there, so after Abbrechen the outside version did not replace
    // the editor's.
    EXPECT_TRUE(window.document().design().object(20, 20).has_value()) << "Abbrechen keeps the level as it is";

    // With the level clean, the file's deletion alone must make it unsaved again. Its path stays,
    // so save() writes the file anew.
    window.document().undoStack()->setClean();
    QFile::remove(path);
    ASSERT_TRUE(waitUntil([&] { return window.document().isModified(); }));
    EXPECT_EQ(window.document().path(), path);
    EXPECT_TRUE(window.save());
    EXPECT_EQ(fileBytes(path), window.document().levelBytes());
}

// An editor that ends without saving leaves a copy; the next one offers it and restores the
// level byte for byte; a save removes the copy. A running editor's copy is never offered.
TEST(KeepingWork, unsavedWorkSurvivesAnEditorThatEndsWithoutSaving)
{
    LevelFolder folder;
    const QString path = folder.write("Gang.lev", level(2));
    std::string edited;
    QString copyPath;
    auto first = std::make_unique<EditorWindow>();
    // A short delay lets the timed recovery copy appear quickly enough for the wait below.
    first->session().setRecoveryDelay(50);
    ASSERT_TRUE(first->openFile(path));
    first->document().paint({{20, 20}}, LevelObject(Tile::Bomb), QStringLiteral("Bombe"));
    first->document().setTime(9, 30);
    edited = first->document().levelBytes();
    copyPath = first->session().recoveryStore().copyPath();
    // The copy lies under XDG_STATE_HOME/virelda/recovery, so the test environment must set that
    // variable.
    EXPECT_TRUE(copyPath.startsWith(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/virelda/recovery/")));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(copyPath); }));

    EditorWindow second;
    second.session().askRecovery = [](const RecoveryCopy& copy) {
        ADD_FAILURE() << "the copy of an editor still running was offered: " << copy.levelPath.toStdString();
        return false;
    };
    // The first editor is still alive, so its copy must not be offered and must not be touched;
    // offerRecovery() reports that nothing was restored.
    EXPECT_FALSE(second.session().offerRecovery());
    EXPECT_TRUE(QFileInfo::exists(copyPath));

    // Destroying the window without close() leaves its copy behind, as a crash would.
    first.reset(); // ends without a word, as a killed editor would
    std::vector<RecoveryCopy> offered;
    second.session().askRecovery = [&](const RecoveryCopy& copy) {
        offered.push_back(copy);
        return true;
    };
    ASSERT_TRUE(second.session().offerRecovery());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].levelPath, path);
    EXPECT_TRUE(offered[0].written.isValid());
    EXPECT_EQ(second.document().levelBytes(), edited);
    EXPECT_EQ(second.document().path(), path);
    EXPECT_TRUE(second.document().isModified());
    // Restoring removes the dead editor's copy, and the second editor at once keeps a copy of its
    // own of the restored, unsaved level.
    EXPECT_FALSE(QFileInfo::exists(copyPath)) << "the old copy gives way to the new editor's own";
    EXPECT_TRUE(second.session().recoveryStore().hasCopy());

    ASSERT_TRUE(second.save());
    EXPECT_EQ(fileBytes(path), edited);
    EXPECT_FALSE(second.session().recoveryStore().hasCopy());
    EXPECT_TRUE(QDir(second.session().recoveryStore().folder()).entryList({QStringLiteral("*.recovery")}).isEmpty());
}

// Two editors end without close(). One leaves a copy of a never-saved level, whose levelPath is
// empty; the other leaves a copy of Gang.lev at 8 minutes. Opening Gang.lev must offer only that
// file's copy. A start-up offer then brings the new level's copy, and Verwerfen removes it.
TEST(KeepingWork, aCopyDiscardedOrOfANewLevelIsOfferedWhenItsFileIsOpened)
{
    LevelFolder folder;
    const QString path = folder.write("Gang.lev", level(2));
    QString copyPath;
    {
        EditorWindow gone;
        gone.document().placeStart({3, 3}); // a new level, never saved
        gone.session().writeRecoveryCopy();
        copyPath = gone.session().recoveryStore().copyPath();
    }
    {
        EditorWindow gone;
        ASSERT_TRUE(gone.openFile(path));
        gone.document().setTime(8, 0);
        gone.session().writeRecoveryCopy();
    }
    EditorWindow window;
    QStringList offered;
    window.session().askRecovery = [&](const RecoveryCopy& copy) {
        offered << copy.levelPath;
        return false; // Verwerfen
    };
    ASSERT_TRUE(window.openFile(path));
    EXPECT_EQ(offered, QStringList({path})) << "opening a file offers that file's copy only";
    // Answering false keeps the file's own 2-minute version open instead of the copy's 8 minutes.
    EXPECT_EQ(window.document().design().minutes, 2);
    // The new level's copy was not offered on opening, so it is still there.
    EXPECT_TRUE(QFileInfo::exists(copyPath));
    EXPECT_FALSE(window.session().offerRecovery());
    EXPECT_EQ(offered, QStringList({path, QString()})) << "at start-up every copy is offered";
    EXPECT_FALSE(QFileInfo::exists(copyPath)) << "Verwerfen removes it";
}

// After Öffnen in the panel the keys are the map's: "3" chooses the Rechteck tool, and a
// time typed into the box counts at once.
TEST(KeepingWork, afterOpeningTheKeysGoToTheMapAndATypedTimeCountsAtOnce)
{
    LevelFolder folder;
    const QString path = folder.write("Gang.lev", level(2));
    EditorWindow window;
    window.show();
    window.activateWindow();
    // The window must really be active, or the focus checks below would not reflect where keys go.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    LevelSetPanel* panel = window.levelSetPanel();
    panel->showFolder(folder.path());
    panel->setCurrentPath(path);
    // Focus starts in the minutes box, so the check after Öffnen shows that opening moves it to
    // the map.
    window.minutesBox()->setFocus();
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Öffnen"))
            button->click();
    ASSERT_EQ(window.document().path(), path);
    EXPECT_EQ(QApplication::focusWidget(), window.mapView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    EXPECT_EQ(window.mapView()->tool(), MapView::Tool::Rectangle);
    // The minutes are still 2, so the "3" went to the map as a tool key and not into the box.
    EXPECT_EQ(window.document().design().minutes, 2);

    window.minutesBox()->setFocus();
    // With the box's text selected, typing "4" replaces the 2, and the value must count before
    // focus leaves the box.
    window.minutesBox()->selectAll();
    QTest::keyClicks(window.minutesBox(), QStringLiteral("4"));
    EXPECT_EQ(window.document().design().minutes, 4) << "without leaving the box";
    ASSERT_TRUE(window.save());
    EXPECT_EQ(parseLevelFile(fileBytes(path)).minutes, 4);

    // A new level also hands the keys to the map.
    window.newLevel();
    EXPECT_EQ(QApplication::focusWidget(), window.mapView());
}

// Text that is not what Kopieren puts on the clipboard changes nothing.
TEST(KeepingWork, pastingTextThatIsNotLevelObjectsIsRefused)
{
    EditorWindow window;
    window.show();
    LevelDocument& document = window.document();
    document.placeStart({5, 5});
    document.paint({{6, 5}}, LevelObject(Tile::Exit), QStringLiteral("Ausgang"));
    const LevelDesign before = document.design();
    const int steps = document.undoStack()->count();

    // A fixed seed makes the random text and bytes the same in every run.
    QRandomGenerator random(23);
    QString randomText;
    for (int i = 0; i < 200'000; ++i)
        randomText += QChar(u"0123456789.SEWBTHP ,\r\nabc"[random.bounded(26)]);
    // One MiB of random bytes. Read as Latin-1, each byte becomes one character.
    QByteArray binary(1 << 20, '\0');
    for (char& byte : binary)
        byte = char(random.bounded(256));
    // A one-row piece, "#E#"; pasted, it adds three objects, as checked at the end.
    const std::string piece = writeLevel(levelDesign(parseLevelFile(asciiLevel(1, 0, "#E#"))));
    const QString texts[] = {
        randomText,
        QString::fromLatin1(binary),
        QString::fromStdString(level(1)) + QStringLiteral("Hallo\r\n"), // a level with a line of prose after it
        QStringLiteral("Eine Einkaufsliste\nBrot\n02.03.W"),
    };
    for (const QString& text : texts) {
        QApplication::clipboard()->setText(text);
        // The status bar is cleared so that the message checked below is this paste's.
        window.statusBar()->clearMessage();
        window.mapView()->paste();
        EXPECT_EQ(window.statusBar()->currentMessage(),
                  QStringLiteral("Die Zwischenablage enthält keine Levelobjekte"));
        EXPECT_EQ(document.design(), before);
        // A refused paste also pushes no undo step.
        EXPECT_EQ(document.undoStack()->count(), steps);
    }

    // A piece that would reach beyond the map is refused whole, not cut.
    window.mapView()->setSelection(CellRect({90, 90}, {91, 91}));
    QApplication::clipboard()->setText(
        QString::fromStdString(writeLevel(levelDesign(parseLevelFile(asciiLevel(1, 0, "#", {record(15, 2, "W")}))))));
    window.mapView()->paste();
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Nichts eingefügt")))
        << window.statusBar()->currentMessage().toStdString();
    EXPECT_EQ(document.design(), before);
    window.mapView()->setSelection(std::nullopt);

    // What Kopieren writes is pasted; the start stays where it is.
    QApplication::clipboard()->setText(QString::fromStdString(piece));
    window.mapView()->paste();
    EXPECT_EQ(document.undoStack()->count(), steps + 1);
    // Pasting a piece leaves the level's start where it was.
    EXPECT_EQ(document.design().start, before.start);
    EXPECT_EQ(document.design().objectCount(), before.objectCount() + 3);
    // The level is marked saved so the window ends the test without unsaved work.
    document.undoStack()->setClean();
}
