// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFixture.h"
#include "RecordingHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace virelda;
using namespace virelda::test;

namespace {

// VIRELDA_LEVELS_DIR comes from the build and names the folder of the shipped levels.
const std::string kLevel1 = std::string(VIRELDA_LEVELS_DIR) + "/Level1.lev";

// This copies the host calls recorded from index from onward. from must not exceed the number of
// calls.
std::vector<std::string> callsSince(const RecordingHost& host, std::size_t from)
{
    return {host.calls.begin() + std::ptrdiff_t(from), host.calls.end()};
}

} // namespace

// The view is 15 cells wide, with the figure 6 cells from the left and 4 from the top. With the
// figure at (2, 2), index 0 is (2-6, 2-4) = (-4, -2), which shows darkness. FigureCell - 16 is one
// row up and one column left, which is (1, 1). The map's grids take (row, col).
TEST(Loading, aShippedLevelLoadsWithItsTimeStartObjectsAndView)
{
    TestGame t;
    t.game.LoadLevel(kLevel1);
    const auto& s = t.game.state();
    const auto& m = t.game.map();
    EXPECT_EQ(t.host.levelTimes, std::vector<std::string>{"3:00"});
    EXPECT_EQ(s.Minutes, 3);
    EXPECT_EQ(s.Seconds, 0);
    EXPECT_EQ(s.PlayerX, 2);
    EXPECT_EQ(s.PlayerY, 2);
    EXPECT_EQ(s.StartX, 2);
    EXPECT_EQ(m.Tiles.get(1, 1), Tile::Wall);
    EXPECT_EQ(m.Tiles.get(2, 2), Tile::Floor);
    EXPECT_EQ(m.Tiles.get(8, 18), Tile::Exit);
    EXPECT_FALSE(m.Transparent.get(2, 2)); // the start cell blocks sight
    EXPECT_TRUE(m.Revealed.get(1, 1));
    EXPECT_FALSE(m.Revealed.get(2, 2));
    EXPECT_EQ(t.host.view[FigureCell], CellPicture::tile(Tile::Figure));
    EXPECT_EQ(t.host.view[FigureCell - 16], CellPicture::tile(Tile::Wall)); // (1, 1)
    EXPECT_EQ(t.host.view[0], CellPicture::tile(Tile::Darkness));           // (-4, -2) lies outside the map
    EXPECT_TRUE(t.host.levelClockRunning);
    EXPECT_EQ(t.host.bombCount, "0x");
    EXPECT_EQ(t.host.statusText, "Los geht\xC2\xB4s!");
    EXPECT_TRUE(t.game.levelInPlay());
}

// The order matters. The clock and the bomb timer stop before loading, and the time is reported as
// "1:05". The status is cleared, then keys and bombs are reset. The clock restarts only at the
// end, after the ready message.
TEST(Loading, runsItsStepsInOrder)
{
    TempDir dir;
    TestGame t;
    t.game.LoadLevel(dir.level("a.lev", {"SEC5", "MIN1", "03.03.S"}));
    const std::vector<std::string> expected = {
        "clock:off",
        "bombtimer:off",
        "status:Lade Level...",
        "leveltime:1:05",
        "status:",
        "keys:---",
        "arm",
        "bombs:0x",
        "time:1:05",
        "clock:on",
        "status:Los geht\xC2\xB4s!",
        "arm",
    };
    EXPECT_EQ(t.host.calls, expected);
}

// Every map cell from 1 to MapLast that holds no level object becomes one of six floor codes, and
// sight passes through all of them. The 100 * 100 - 2 total shows MapLast is 100. The tolerance of
// 300 allows for the random draw around the 2400 and 2000 expected cells.
TEST(Loading, theBackgroundIsRandomFloorThatSightPassesAndDiffersEachLoad)
{
    TempDir dir;
    const std::string path = dir.level("a.lev", {"SEC0", "MIN1", "05.05.S", "06.05.B"});
    TestGame t;
    t.game.LoadLevel(path);
    const auto first = t.game.map().Tiles;
    int counts[TileCount] = {};
    for (int row = 1; row <= MapLast; ++row)
        for (int col = 1; col <= MapLast; ++col) {
            if ((row == 5 && (col == 5 || col == 6)))
                continue;
            ++counts[first.get(row, col)];
            ASSERT_TRUE(t.game.map().Transparent.get(row, col));
        }
    int total = 0;
    for (int code : {6, 11, 12, 13, 15, 16}) {
        EXPECT_GT(counts[code], 0) << code;
        total += counts[code];
    }
    EXPECT_EQ(total, 100 * 100 - 2);
    EXPECT_NEAR(counts[12], 2400, 300); // 24 in 100
    EXPECT_NEAR(counts[6], 2000, 300);  // 20 in 100

    // Loading the same file again draws a new background, at least 1000 cells differ, but the
    // level's own wall at (5, 6) stays.
    t.game.LoadLevel(path);
    int differing = 0;
    for (int row = 1; row <= MapLast; ++row)
        for (int col = 1; col <= MapLast; ++col)
            differing += first.get(row, col) != t.game.map().Tiles.get(row, col);
    EXPECT_GT(differing, 1000);
    EXPECT_EQ(t.game.map().Tiles.get(5, 6), Tile::Wall);
}

// Loading does not reset row 0 or column 0, so b.lev still shows a.lev's wall, door and key there.
// Row 1 and column 1 are redrawn, so the wall at (1, 1) is gone.
TEST(Loading, rowZeroAndColumnZeroKeepWhatAnEarlierLevelWroteThere)
{
    TempDir dir;
    TestGame t;
    t.game.LoadLevel(dir.level("a.lev", {"SEC0", "MIN1", "00.00.B", "07.00.G", "00.09.VK", "05.05.S", "01.01.B"}));
    t.game.LoadLevel(dir.level("b.lev", {"SEC0", "MIN1", "05.05.S"}));
    const auto& m = t.game.map();
    EXPECT_EQ(m.Tiles.get(0, 0), Tile::Wall);
    EXPECT_EQ(m.Tiles.get(0, 7), Tile::GreenDoor);
    EXPECT_EQ(m.Tiles.get(9, 0), Tile::VioletKey);
    EXPECT_NE(m.Tiles.get(1, 1), Tile::Wall);
}

// The map grids take (row, col), so the record at x 27, y 30 is read at (30, 27). In row 20, sight
// passes the key, the red laser L1 and the bomb, but not the blue laser L4 or the wall. The
// records at x -5 and y -3 are dropped.
TEST(Loading, objectsGetTheirSightTransporterDestinationAndSignText)
{
    TempDir dir;
    TestGame t;
    t.game.LoadLevel(dir.level("a.lev", {"SEC0", "MIN1", "10.10.S", "27.30.WA.18.05", "12.03.WA",
                                         "42.10.SI.Jetzt schnell zum Ausgang!", "20.20.VK", "21.20.L1", "22.20.L4",
                                         "23.20.BO", "24.20.B", "-5.10.B", "10.-3.SI.weg"}));
    const auto& m = t.game.map();
    EXPECT_EQ(m.WarpTargetX.get(30, 27), 18);
    EXPECT_EQ(m.WarpTargetY.get(30, 27), 5);
    EXPECT_EQ(m.WarpTargetX.get(3, 12), 0);
    EXPECT_EQ(m.SignTexts.get(10, 42), "Jetzt schnell zum Ausgang!");
    EXPECT_EQ(m.Tiles.get(10, 42), Tile::Sign);
    for (auto [col, sight] : {std::pair{20, true}, {21, true}, {22, false}, {23, true}, {24, false}})
        EXPECT_EQ(m.Transparent.get(20, col), sight) << col;
}

// The starts at -5, 10 and at 7, -1 lie outside the map and are dropped, so the first start, 5, 6,
// holds.
TEST(Loading, aStartOutsideTheMapIsIgnoredLikeAnyRecordOutsideIt)
{
    TempDir dir;
    TestGame t;
    t.game.LoadLevel(dir.level("a.lev", {"SEC0", "MIN1", "05.06.S", "-5.10.S", "07.-1.s"}));
    EXPECT_EQ(t.game.state().PlayerX, 5);
    EXPECT_EQ(t.game.state().PlayerY, 6);
}

// The figure keeps its position from the previous level, and MIN0 with SEC0 is reported as "0:00".
TEST(Loading, aLevelWithoutStartLeavesTheFigureWhereItWas)
{
    TempDir dir;
    TestGame t;
    t.game.LoadLevel(dir.level("a.lev", {"SEC0", "MIN1", "05.06.S"}));
    t.game.LoadLevel(dir.level("b.lev", {"SEC0", "MIN0", "01.01.B"}));
    EXPECT_EQ(t.game.state().PlayerX, 5);
    EXPECT_EQ(t.game.state().PlayerY, 6);
    EXPECT_EQ(t.host.levelTimes.back(), "0:00");
}

// For each bad path, the running level must stay exactly as it was. That covers state, tiles and
// revealed cells, the status, and the running clock. The only host call is the message box.
TEST(Loading, aFileThatCannotBeReadLeavesTheRunningLevelAsItWas)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() + "/folder.lev");
    const std::string unreadable = dir.file("secret.lev", "SEC0\r\nMIN1\r\n");
    ::chmod(unreadable.c_str(), 0);
    // A process running as root can still read a file with mode 0. In that case the access-denied
    // case cannot happen and is left out.
    const bool canReadAnyway = ::access(unreadable.c_str(), R_OK) == 0; // root reads everything

    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {dir.path() + "/missing.lev", "Die Datei wurde nicht gefunden."},
        {dir.path() + "/folder.lev", "Das ist ein Ordner, keine Datei."},
    };
    if (!canReadAnyway)
        cases.push_back({unreadable, "Zugriff verweigert."});

    for (const auto& c : cases) {
        TestGame t;
        t.game.LoadLevel(dir.level("good.lev", {"SEC30", "MIN2", "05.05.S", "06.05.B", "09.09.GK"}));
        // Running 2 seconds first means the unchanged state includes a clock that has already
        // moved.
        t.run(2.0);
        const auto tilesBefore = t.game.map().Tiles;
        const auto revealedBefore = t.game.map().Revealed;
        const GameState stateBefore = t.game.state();
        const std::string status = t.host.statusText;
        const std::size_t mark = t.host.calls.size();

        t.game.LoadLevel(c.path);

        EXPECT_EQ(callsSince(t.host, mark), std::vector<std::string>{"box:Osmara Virelda"}) << c.path;
        // The box is reported as title, "|", then text, and the reason follows a CR LF line break.
        EXPECT_EQ(t.host.boxes.back(), "Osmara Virelda|Level konnte nicht geladen werden:\r\n" + c.reason);
        EXPECT_EQ(t.host.statusText, status);
        EXPECT_TRUE(t.host.levelClockRunning);
        EXPECT_TRUE(t.game.levelInPlay());
        EXPECT_TRUE(stateBefore == t.game.state());
        for (int row = 0; row <= MapLast; ++row)
            for (int col = 0; col <= MapLast; ++col) {
                ASSERT_EQ(tilesBefore.get(row, col), t.game.map().Tiles.get(row, col));
                ASSERT_EQ(revealedBefore.get(row, col), t.game.map().Revealed.get(row, col));
            }
    }
}
