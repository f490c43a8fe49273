// SPDX-License-Identifier: GPL-3.0-or-later
// The player's records kept by the main window: a win and a loss played in the window, the
// next New game offering the following level of the folder, also after a restart, and a
// records file that gives trouble told to the player.

#include "MainWindowFixture.h"
#include "StatusPanel.h"
#include "WindowTexts.h"
#include "frmSieg.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace virelda::test {
namespace {

using PlayerRecords = MainWindowFixture;

// The window keeps its records in a fresh temporary file, and the level folder holds Level1,
// Level2, Level10 and a non-level text file; the test wins Level2, loses Level10, and checks what
// each game wrote and which file each New game offers.
TEST_F(PlayerRecords, aWinAndALossAreRecordedAndTheNextNewGameOffersTheFollowingLevel)
{
    QTemporaryDir data;
    // The file lies in a "virelda" subfolder that the fresh temporary folder does not have yet.
    const std::string recordsFile =
        QFile::encodeName(data.filePath(QStringLiteral("virelda/records.json"))).toStdString();
    window.keepRecords(recordsFile);
    // A second store on the same file: each read() below sees what the window has written by then.
    const RecordStore store(recordsFile);

    // Two minutes, the figure three cells left of the exit, walls above and below.
    const std::string won = asciiLevel(2, 0, "\n#####\n#S..E\n#####");
    // No time at all and the start walled in on every side, so this level can only be lost.
    const std::string lost = asciiLevel(0, 0, "\n###\n#S#\n###");
    // Level1 sits before Level2 in the folder, and Level3.txt has another suffix; after Level2 the
    // offer is Level10, so the text file is not counted among the levels.
    levels.write("Level1.lev", asciiLevel(1, 0, "S"));
    const QString level2 = levels.write("Level2.lev", won);
    const QString level10 = levels.write("Level10.lev", lost);
    levels.write("Level3.txt", "not a level");

    // The lambda stands in for the file dialog: each request is kept, and the dialog's answer is
    // whatever `answer` holds at that moment.
    std::vector<frmMain::LevelFileRequest> requests;
    QString answer = level2;
    window.chooseLevelFile = [&](const frmMain::LevelFileRequest& request) {
        requests.push_back(request);
        return answer;
    };
    ModalAnswerer answerer(answerQuickly); // the level time, the victory and the game-over box

    window.newGame();
    ASSERT_TRUE(window.game().levelInPlay());
    // One try is counted as soon as the level starts, before any press.
    EXPECT_EQ(store.read().at(levelHash(won)).tries, 1); // the try counts from the start
    // fewestPresses below is 4: this press plus the three to the right.
    press(Qt::Key_Up);                                   // into the wall: a press all the same
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Right); // into the exit
    // The level has ended and the victory box has been answered and closed.
    ASSERT_TRUE(waitUntil([&] { return !window.game().levelInPlay() && !QApplication::activeModalWidget(); }));
    EXPECT_NE(std::find(answerer.seen.begin(), answerer.seen.end(), "virelda::frmSieg"), answerer.seen.end());
    LevelProgress progress = store.read().at(levelHash(won));
    EXPECT_TRUE(progress.won);
    EXPECT_EQ(progress.tries, 1);
    EXPECT_EQ(progress.wins, 1);
    EXPECT_EQ(progress.fewestPresses, 4);
    ASSERT_TRUE(progress.bestSecondsLeft);
    // 2:00 is 120 seconds; the lower bound leaves ten seconds for the test's own running time.
    EXPECT_GE(*progress.bestSecondsLeft, 110); // 2:00, less the moments the test took
    EXPECT_LE(*progress.bestSecondsLeft, 120);
    EXPECT_EQ(progress.path, QFile::encodeName(level2).toStdString());
    // Only checks that lastPlayed was set from the clock, not left at zero.
    EXPECT_GT(progress.lastPlayed, 1'700'000'000);

    // After the win New game offers Level10, the next in counting order, with the records.
    answer = level10;
    // The second request is the offer made after the win.
    window.newGame();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].fileName, level10);
    // The request carries the records, so the dialog can show the win on Level2.
    EXPECT_TRUE(requests[1].records.at(levelHash(won)).won);

    // Level10 has no time: lost two seconds later.
    ASSERT_TRUE(waitUntil([&] { return !window.game().levelInPlay() && !QApplication::activeModalWidget(); }, 8000));
    // The wait is up to 8000 ms, longer than the default, for the loss on a level with no time.
    progress = store.read().at(levelHash(lost));
    EXPECT_FALSE(progress.won);
    EXPECT_EQ(progress.tries, 1);
    EXPECT_EQ(progress.wins, 0);
    // A loss leaves fewestPresses empty; it is only set by a win.
    EXPECT_FALSE(progress.fewestPresses);
    // Two entries: Level1 was never started, so it has none.
    EXPECT_EQ(store.read().size(), 2u);

    // After a loss New game offers the lost level again.
    answer.clear();
    // An empty answer is a cancelled dialog; the request is still made and counted.
    window.newGame();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].fileName, level10);
}

// A store written before the window reads the file stands in for an earlier run of the game that
// won Level1.
TEST_F(PlayerRecords, afterARestartNewGameOffersTheLevelAfterTheLastWin)
{
    QTemporaryDir data;
    const std::string recordsFile = QFile::encodeName(data.filePath(QStringLiteral("records.json"))).toStdString();
    const std::string first = asciiLevel(1, 0, "S");
    const QString level1 = levels.write("Level1.lev", first);
    const QString level2 = levels.write("Level2.lev", asciiLevel(2, 0, "S"));
    // The game before the restart won Level1.
    RecordStore before(recordsFile);
    // The hash, the file's path in the file system's encoding, and the time it was played.
    const PlayedLevel played{levelHash(first), QFile::encodeName(level1).toStdString(), 1'800'000'000};
    // started() comes before won(), in the same order the window records a try and its win.
    ASSERT_TRUE(before.started(played));
    ASSERT_TRUE(before.won(played, 30, 12));

    // The window is pointed at the file only after the earlier win is in it.
    window.keepRecords(recordsFile);
    QString offered;
    window.chooseLevelFile = [&](const frmMain::LevelFileRequest& request) {
        offered = request.fileName;
        // An empty answer opens nothing; only the offered file name matters here.
        return QString();
    };
    window.newGame();
    EXPECT_EQ(offered, level2);
}

// Lines the game wrote to standard error about its records.
int recordsLines(const std::string& err)
{
    // Counts lines that begin with "virelda: "; rfind with position 0 only looks at the start of
    // the line.
    std::istringstream lines(err);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.rfind("virelda: ", 0) == 0 ? 1 : 0;
    return count;
}

// Each case spoils the place of the records file in its own way. The level must still start and be
// won, the trouble must reach standard error once at the start, and again at the win only when
// nothing could be saved, and whatever the player already had there must be left in place.
TEST_F(PlayerRecords, aRecordsFileThatGivesTroubleIsToldOnceAndTheGameGoesOn)
{
    namespace fs = std::filesystem;
    const QString notSaved = WindowText::text(WindowText::RecordsNotSaved);
    const QString damaged = WindowText::text(WindowText::RecordsDamaged);
    const auto bytesOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    // A records file cut off in the middle of its JSON object.
    const std::string cut = "{\"version\": 1, \"levels\": {";
    struct Case {
        const char* what;
        std::function<void(const fs::path& records)> make;
        QString atStart;                                   // the status line once the level has started
        bool winIsSaved;                                   // else told again at the win
        std::function<bool(const fs::path& records)> kept; // what the player had there is still there
    };
    std::vector<Case> cases = {
        {"a folder in the file's place", [](const fs::path& r) { fs::create_directories(r / "mine"); }, notSaved, false,
         [](const fs::path& r) { return fs::is_directory(r / "mine"); }},
        {"a file in the folder's place",
         [](const fs::path& r) {
             // r.parent_path() is the "virelda" folder; a plain file with that name is written
             // where the folder should be.
             fs::create_directories(r.parent_path().parent_path());
             std::ofstream(r.parent_path()) << "mine";
         },
         notSaved, false, [&](const fs::path& r) { return bytesOf(r.parent_path()) == "mine"; }},
        {"a damaged file",
         [&](const fs::path& r) {
             fs::create_directories(r.parent_path());
             // The truncated JSON, written as records.json.
             std::ofstream(r) << cut;
         },
         damaged, true, [&](const fs::path& r) { return bytesOf(r.string() + ".bad") == cut; }},
        {"a file no one can read",
         [](const fs::path& r) {
             fs::create_directories(r.parent_path());
             // records.json becomes a symbolic link that points at its own name, a loop that no
             // open can follow.
             fs::create_symlink(r.filename(), r);
         },
         damaged, true, [](const fs::path& r) { return fs::is_symlink(r.string() + ".bad"); }},
    };
    if (::geteuid() != 0) // root writes into any folder
        cases.push_back({"a read-only folder",
                         [](const fs::path& r) {
                             fs::create_directories(r.parent_path());
                             // The owner may list the folder but not create anything in it.
                             fs::permissions(r.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                         },
                         notSaved, false, [](const fs::path& r) { return fs::is_empty(r.parent_path()); }});

    // Two minutes, the exit two cells right of the start.
    const std::string level = asciiLevel(2, 0, "\n#####\n#S.E\n#####");
    const QString path = levels.write("Level1.lev", level);
    const auto* status = window.findChild<StatusPanel*>(QStringLiteral("pnlStatus"));
    ASSERT_NE(status, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir data;
        // A fresh temporary folder for each case, so no case sees another's leftovers.
        const fs::path records = QFile::encodeName(data.filePath(QStringLiteral("virelda/records.json"))).toStdString();
        c.make(records);
        // keepRecords is called again for each case, so the window reports the new file's trouble
        // and not an earlier one.
        window.keepRecords(records.string());
        window.chooseLevelFile = [&](const frmMain::LevelFileRequest&) { return path; };

        // Standard error is captured around the start alone, so the lines at the start and those
        // at the win are counted apart.
        testing::internal::CaptureStderr();
        {
            // The answerer lives only inside the block; when it is destroyed its timer stops
            // before the next capture.
            ModalAnswerer answerer(answerQuickly);
            window.newGame();
        }
        const std::string errAtStart = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(window.game().levelInPlay());
        EXPECT_EQ(status->text(), c.atStart);
        // Exactly one line about the records at the start, whatever the trouble.
        EXPECT_EQ(recordsLines(errAtStart), 1) << errAtStart;

        testing::internal::CaptureStderr();
        {
            ModalAnswerer answerer(answerQuickly);
            press(Qt::Key_Right);
            press(Qt::Key_Right); // into the exit
            ASSERT_TRUE(waitUntil([&] { return !window.game().levelInPlay() && !QApplication::activeModalWidget(); }));
        }
        const std::string errAtWin = testing::internal::GetCapturedStderr();
        // At the win, silence when the records could be saved, one more line when they still
        // cannot.
        EXPECT_EQ(recordsLines(errAtWin), c.winIsSaved ? 0 : 1) << errAtWin;
        // With a damaged file set aside, the win lands in a new records file that a fresh store
        // can read.
        if (c.winIsSaved)
            EXPECT_TRUE(RecordStore(records.string()).read().at(levelHash(level)).won);
        else
            EXPECT_EQ(status->text(), notSaved);
        EXPECT_TRUE(c.kept(records));
        // Write access is given back so the temporary folder can be removed; in the "file in the
        // folder's place" case the parent is a file, and that check skips it.
        if (fs::is_directory(records.parent_path()))
            fs::permissions(records.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

} // namespace
} // namespace virelda::test
