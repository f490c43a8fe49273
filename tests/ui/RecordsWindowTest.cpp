// SPDX-License-Identifier: GPL-3.0-or-later
// The player's records kept by the main window: a win and a loss played in the window, and
// the next New game offering the following level of the folder.

#include "MainWindowFixture.h"
#include "frmSieg.h"

#include <algorithm>

namespace virelda::test {
namespace {

using PlayerRecords = MainWindowFixture;

TEST_F(PlayerRecords, aWinAndALossAreRecordedAndTheNextNewGameOffersTheFollowingLevel)
{
    QTemporaryDir data;
    const std::string recordsFile =
        QFile::encodeName(data.filePath(QStringLiteral("virelda/records.json"))).toStdString();
    window.keepRecords(recordsFile);
    const RecordStore store(recordsFile);

    const std::string won = asciiLevel(2, 0, "\n#####\n#S..E\n#####");
    const std::string lost = asciiLevel(0, 0, "\n###\n#S#\n###");
    levels.write("Level1.lev", asciiLevel(1, 0, "S"));
    const QString level2 = levels.write("Level2.lev", won);
    const QString level10 = levels.write("Level10.lev", lost);
    levels.write("Level3.txt", "not a level");

    std::vector<frmMain::LevelFileRequest> requests;
    QString answer = level2;
    window.chooseLevelFile = [&](const frmMain::LevelFileRequest& request) {
        requests.push_back(request);
        return answer;
    };
    ModalAnswerer answerer(answerQuickly); // the level time, the victory and the game-over box

    window.newGame();
    ASSERT_TRUE(window.game().levelInPlay());
    EXPECT_EQ(store.read().at(levelHash(won)).tries, 1); // the try counts from the start
    press(Qt::Key_Up);                                   // into the wall: a press all the same
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Right); // into the exit
    ASSERT_TRUE(waitUntil([&] { return !window.game().levelInPlay() && !QApplication::activeModalWidget(); }));
    EXPECT_NE(std::find(answerer.seen.begin(), answerer.seen.end(), "virelda::frmSieg"), answerer.seen.end());
    LevelProgress progress = store.read().at(levelHash(won));
    EXPECT_TRUE(progress.won);
    EXPECT_EQ(progress.tries, 1);
    EXPECT_EQ(progress.wins, 1);
    EXPECT_EQ(progress.fewestPresses, 4);
    ASSERT_TRUE(progress.bestSecondsLeft);
    EXPECT_GE(*progress.bestSecondsLeft, 110); // 2:00, less the moments the test took
    EXPECT_LE(*progress.bestSecondsLeft, 120);
    EXPECT_EQ(progress.path, QFile::encodeName(level2).toStdString());
    EXPECT_GT(progress.lastPlayed, 1'700'000'000);

    // After the win New game offers Level10, the next in counting order, with the records.
    answer = level10;
    window.newGame();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].fileName, level10);
    EXPECT_TRUE(requests[1].records.at(levelHash(won)).won);

    // Level10 has no time: lost two seconds later.
    ASSERT_TRUE(waitUntil([&] { return !window.game().levelInPlay() && !QApplication::activeModalWidget(); }, 8000));
    progress = store.read().at(levelHash(lost));
    EXPECT_FALSE(progress.won);
    EXPECT_EQ(progress.tries, 1);
    EXPECT_EQ(progress.wins, 0);
    EXPECT_FALSE(progress.fewestPresses);
    EXPECT_EQ(store.read().size(), 2u);

    // After a loss New game offers the lost level again.
    answer.clear();
    window.newGame();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].fileName, level10);
}

} // namespace
} // namespace virelda::test
