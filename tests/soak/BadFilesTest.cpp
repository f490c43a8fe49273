// SPDX-License-Identifier: GPL-3.0-or-later
// Broken level files through the real loader, opened while a level is being played. Each
// either loads what the format can read from it or shows the failure message and leaves
// the running level alone; either way the game goes on answering keys.

#include "AsciiLevel.h"
#include "LevelChecks.h"
#include "LevelFixture.h"
#include "RecordingHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace virelda;
using namespace virelda::test;

namespace {

// The level being played when the bad file is opened: the figure at (5, 5) with a wall
// to its right and 2:30 on the clock.
std::string openRunningLevel(TestGame& t, const TempDir& dir)
{
    t.game.LoadLevel(dir.file("running.lev", asciiLevel(2, 30, "oS#", {}, 4, 5)));
    t.press(Key::Left); // picks up the bomb
    t.run(3.0);
    return t.host.timeLabel;
}

// Keys still move the figure and time still passes, and nothing breaks on the way.
void playOn(TestGame& t)
{
    for (int key : {Key::Up, Key::Left, Key::Down, Key::Right, Key::B, Key::Space, Key::Down, Key::Right}) {
        t.press(key);
        t.run(0.3);
        ASSERT_EQ(checks::settled(t.game, t.host, true), "");
    }
}

std::string bytesOf(std::u16string_view text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}

template <std::size_t N> std::string withNuls(const char (&text)[N])
{
    return std::string(text, N - 1);
}

std::string garbage(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    return bytes;
}

std::string hundredThousandRecords()
{
    std::string bytes = "SEC15\r\nMIN4\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += record(1 + i % 99, 1 + (i / 99) % 99, i % 5 ? "B" : "B2") + "\r\n";
    return bytes + "50.50.S\r\n51.50.EX\r\n";
}

} // namespace

TEST(BadFiles, eachLoadsWhatTheFormatCanReadFromIt)
{
    const std::string tenMegabytes(10 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        std::function<void(const TestGame&)> more;
    };
    const Case cases[] = {
        {"empty file", "",
         [](const TestGame& t) {
             // Nothing to read: the clock and the figure keep what the level before left,
             // 2:30 less one tick.
             EXPECT_EQ(t.host.levelTimes.back(), "2:28");
             EXPECT_EQ(t.game.state().PlayerX, 4);
         }},
        {"only one time record", "SEC45\r\n", [](const TestGame& t) { EXPECT_EQ(t.host.levelTimes.back(), "2:45"); }},
        {"binary garbage", garbage(4096), nullptr},
        {"NUL bytes",
         withNuls("SEC2\0\r\nMIN1\r\n05.05.S\r\n06\0"
                  "05.B\r\n07.05.B\0\0\r\n\0\0\0\0"),
         [](const TestGame& t) {
             // A NUL is a character like any other: it ends no record and is no blank.
             EXPECT_EQ(t.host.levelTimes.back(), "1:02");
             EXPECT_EQ(t.game.map().Tiles.get(5, 6), Tile::Wall);
             EXPECT_EQ(t.game.map().Tiles.get(5, 7), Tile::Wall); // "B\0" is unknown: the tile before it
         }},
        {"a single 10 MB line", "SEC0\r\nMIN5\r\n09.09.S\r\n10.09.SI.Lang" + tenMegabytes + "\r\n11.09.B\r\n",
         [](const TestGame& t) {
             EXPECT_EQ(t.game.map().SignTexts.get(9, 10), "Lang" + std::string(96, 'x'));
             EXPECT_EQ(t.game.map().Tiles.get(9, 11), Tile::Wall);
         }},
        {"a whole file in one 10 MB line without line end", "SEC12" + tenMegabytes,
         [](const TestGame& t) { EXPECT_EQ(t.host.levelTimes.back(), "2:12"); }},
        {"100,000 records", hundredThousandRecords(),
         [](const TestGame& t) {
             EXPECT_EQ(t.host.levelTimes.back(), "4:15");
             EXPECT_EQ(t.game.state().PlayerX, 50);
             EXPECT_EQ(t.game.map().Tiles.get(50, 51), Tile::Exit);
         }},
        {"an unterminated double quote", "SEC0\r\nMIN1\r\n05.05.S\r\n04.05.B2\r\n\"06.05.B\r\n07.05.B\r\n08.05.B\r\n",
         [](const TestGame& t) {
             // The quoted record runs to the end of the file. Its token is "B" and the line
             // end after it, which names no tile, so it repeats the light wall before it.
             EXPECT_EQ(t.game.map().Tiles.get(5, 6), Tile::LightWall);
             EXPECT_FALSE(tileInfo(t.game.map().Tiles.get(5, 7)).refusesSilently);
             EXPECT_FALSE(tileInfo(t.game.map().Tiles.get(5, 8)).refusesSilently);
         }},
        {"negative and three-digit numbers",
         "SEC-5\r\nMIN100\r\n05.05.S\r\n-3.04.B\r\n03.-4.B\r\n120.03.B\r\n05.123.L4\r\n08.05.WA.-1.150\r\n",
         [](const TestGame& t) {
             const LevelMap& m = t.game.map();
             // Every number field is two characters wide.
             EXPECT_EQ(t.host.levelTimes.back(), "10:-5");
             EXPECT_EQ(m.Tiles.get(0, 12), Tile::Wall); // "120.03.B": column 12, row ".0", token ".B" repeats the wall
             EXPECT_EQ(m.Tiles.get(12, 5), Tile::Wall); // "05.123.L4": row 12, token ".L" repeats it again
             EXPECT_EQ(m.WarpTargetX.get(5, 8), -1);
             EXPECT_EQ(m.WarpTargetY.get(5, 8), 15);
         }},
        {"UTF-16 text", bytesOf(u"\uFEFFSEC30\r\nMIN2\r\n05.05.S\r\n06.05.B\r\n"),
         [](const TestGame& t) {
             // Read byte by byte, every field starts with a NUL or the byte-order mark: no
             // number can be read, the time is 0:00 and the objects land on column 0.
             EXPECT_EQ(t.host.levelTimes.back(), "0:00");
             EXPECT_EQ(t.game.map().Tiles.get(5, 0), Tile::Darkness);
             EXPECT_NE(t.game.map().Tiles.get(5, 6), Tile::Wall);
             EXPECT_EQ(t.game.state().PlayerX, 4);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TestGame t;
        openRunningLevel(t, dir);
        const GameState before = t.game.state();
        const std::size_t boxes = t.host.boxes.size();

        t.game.LoadLevel(dir.file("bad.lev", c.bytes));

        EXPECT_EQ(t.host.boxes.size(), boxes); // no failure message
        EXPECT_EQ(checks::freshLevel(t.game, t.host, checks::ExpectedLevel(c.bytes), before), "");
        if (c.more)
            c.more(t);
        playOn(t);
    }
}

TEST(BadFiles, aFileThatCannotBeOpenedShowsTheFailureMessageAndTheLevelPlaysOn)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() + "/Ordner.lev");
    const std::string locked = dir.file("locked.lev", asciiLevel(1, 0, "S"));
    ::chmod(locked.c_str(), 0);

    struct Case {
        std::string path;
        const char* reason;
    };
    // Far more than any level needs: refused before a byte is read (the file is sparse).
    const std::string huge = dir.file("riesig.lev", "SEC0\r\nMIN1\r\n");
    std::filesystem::resize_file(huge, MaxLevelFileSize + 1);

    std::vector<Case> cases = {
        {dir.path() + "/Ordner.lev", "Das ist ein Ordner, keine Datei."},
        {huge, "Die Datei ist zu gro\xC3\x9F f\xC3\xBCr ein Level."},
        {dir.path() + "/fehlt.lev", "Die Datei wurde nicht gefunden."},
        {dir.path() + "/fehlt/auch.lev", "Die Datei wurde nicht gefunden."},
        {"/dev/zero", "Das ist keine gew\xC3\xB6hnliche Datei."},
    };
    if (::access(locked.c_str(), R_OK) != 0) // root may read it all the same
        cases.push_back({locked, "Zugriff verweigert."});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TestGame t;
        const std::string timeLabel = openRunningLevel(t, dir);
        const checks::Snapshot before(t.game, t.host);

        t.game.LoadLevel(c.path);

        ASSERT_FALSE(t.host.boxes.empty());
        EXPECT_EQ(t.host.boxes.back(), std::string("Osmara Virelda|Level konnte nicht geladen werden:\r\n") + c.reason);
        EXPECT_TRUE(before == checks::Snapshot(t.game, t.host));
        EXPECT_TRUE(t.game.levelInPlay());
        EXPECT_EQ(t.host.timeLabel, timeLabel);
        t.press(Key::Up);
        EXPECT_EQ(t.game.state().PlayerY, 4);
        playOn(t);
    }
}
