// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelWriter.h"
#include "AsciiLevel.h"
#include "SameLevel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace virelda;
using namespace virelda::test;

namespace {

// A file becomes a design through the same parser the game uses, so comparing designs checks the
// writer against what is really read back.
LevelDesign readBack(const std::string& bytes)
{
    return levelDesign(parseLevelFile(bytes));
}

} // namespace

// Seconds are written before minutes, without a leading zero ("SEC5"). Objects follow ordered by y
// and then x, whatever order setObject saw. For example, 06.10 and 42.10 share row 10 and come
// after row 2. The start floor is written "s", and any other floor " S". A negative destination
// keeps its sign, as "-1.00". The UTF-8 sign text comes out with one byte per character.
TEST(LevelWriter, writesTheTimeThenEveryObjectRowByRowAsTheGameWritesLevels)
{
    LevelDesign design;
    design.minutes = 1;
    design.seconds = 5;
    design.setObject(42, 10, LevelObject(Tile::Sign, 0, 0, "Jetzt schnell zum Ausgang!"));
    design.setObject(27, 30, LevelObject(Tile::Transporter, 18, 5));
    design.setObject(1, 1, LevelObject(Tile::Wall));
    design.setObject(2, 1, LevelObject(Tile::LightWall));
    design.setObject(0, 0, LevelObject(Tile::Darkness));
    design.setObject(99, 99, LevelObject(Tile::Exit));
    design.setObject(3, 2, LevelObject(Tile::Sign, 0, 0, "T\xC3\xBCr zu"));
    design.setObject(4, 2, LevelObject(Tile::Floor)); // a floor that is not the start
    design.setObject(5, 2, LevelObject(Tile::Transporter, -1, 0));
    design.setObject(6, 10, LevelObject(Tile::Floor));
    design.start = CellPosition{6, 10};

    EXPECT_EQ(writeLevel(design), "SEC5\r\n"
                                  "MIN1\r\n"
                                  "00.00.@\r\n"
                                  "01.01.B\r\n"
                                  "02.01.B2\r\n"
                                  "03.02.SI.T\xFCr zu\r\n"
                                  "04.02. S\r\n"
                                  "05.02.WA.-1.00\r\n"
                                  "06.10.s\r\n"
                                  "42.10.SI.Jetzt schnell zum Ausgang!\r\n"
                                  "27.30.WA.18.05\r\n"
                                  "99.99.EX\r\n");
}

// The test levels' time as the game reads it back, on both sides of a second digit, with and
// without records given beside the picture.
TEST(LevelWriter, testLevelsCarryAnyTimeALevelFileHolds)
{
    // Minutes of -1 and 99 still round-trip through asciiLevel and the parser. 100 minutes and -10
    // seconds are rejected with std::invalid_argument.
    const std::pair<int, int> times[] = {{0, 0}, {0, 9}, {1, 30}, {9, 59}, {10, 0}, {12, 34}, {99, 59}, {-1, 5}};
    for (const auto& [minutes, seconds] : times) {
        SCOPED_TRACE(std::to_string(minutes) + ":" + std::to_string(seconds));
        // Each time is tried once with no extra records and once with one extra record.
        for (const std::vector<std::string>& extras : {std::vector<std::string>{}, {"05.05.B"}}) {
            const LevelFileContents read = parseLevelFile(asciiLevel(minutes, seconds, "S.E", extras));
            EXPECT_EQ(read.minutes, minutes);
            EXPECT_EQ(read.seconds, seconds);
        }
    }
    EXPECT_THROW(asciiLevel(100, 0, "S.E"), std::invalid_argument);
    EXPECT_THROW(asciiLevel(1, -10, "S.E"), std::invalid_argument);
}

TEST(LevelWriter, aWrittenLevelLoadsIntoTheSameObjectsInTheGame)
{
    LevelDesign design;
    design.minutes = 4;
    design.seconds = 30;
    // x steps by 2, so no two tokens share or touch a cell. Each transporter points at 40, 7, and
    // each sign holds exactly the 100-character maximum.
    int x = 1;
    for (const char* token : {"@",  "B",  "G",  "R",  "V",  "WA", "VK", "RK", "GK", "SI", "B2", "BO",
                              "L2", "L1", "EX", "L3", "P1", "P2", "P4", "P3", "L6", "L4", "L5"}) {
        // This dereferences the result without a check, because every token in the list is one the
        // game knows.
        const TileCode tile = *tileForToken(token);
        design.setObject(x, 3,
                         LevelObject(tile, tile == Tile::Transporter ? 40 : 0, tile == Tile::Transporter ? 7 : 0,
                                     tile == Tile::Sign ? std::string(100, 'x') : std::string()));
        x += 2;
    }
    design.setObject(60, 60,
                     LevelObject(Tile::Sign, 0, 0,
                                 "\xC3\x84tsch!!! Gr\xC3\xBC\xC3\x9F"
                                 "e aber ohne Komma \xE2\x82\xAC"));
    design.setObject(61, 60, LevelObject(Tile::Floor));
    design.setObject(2, 2, LevelObject(Tile::Floor));
    design.start = CellPosition{2, 2};

    const std::string bytes = writeLevel(design);
    // Reading the written bytes back must give an equal design. That includes the start and the
    // 1252-encoded sign.
    EXPECT_EQ(readBack(bytes), design);

    // The game's own loader puts every object where the design has it.
    const auto loaded = loadedGame(bytes);
    const LevelMap& map = loaded->game.map();
    // The design is addressed as (x, y), but the map's grids as (row, col). That is why the
    // lookups below swap to (yy, xx).
    for (int yy = 0; yy < LevelFileCells; ++yy) {
        for (int xx = 0; xx < LevelFileCells; ++xx) {
            const auto& object = design.object(xx, yy);
            if (!object)
                continue;
            EXPECT_EQ(map.Tiles.get(yy, xx), object->tile) << xx << "/" << yy;
            if (object->tile == Tile::Transporter) {
                EXPECT_EQ(map.WarpTargetX.get(yy, xx), object->warpX);
                EXPECT_EQ(map.WarpTargetY.get(yy, xx), object->warpY);
            }
            if (object->tile == Tile::Sign) {
                EXPECT_EQ(map.SignTexts.get(yy, xx), object->signText);
            }
        }
    }
    EXPECT_EQ(loaded->game.state().StartX, 2);
    EXPECT_EQ(loaded->game.state().StartY, 2);
    EXPECT_EQ(loaded->game.state().Minutes, 4);
    EXPECT_EQ(loaded->game.state().Seconds, 30);
}

// Commas and line ends would end a record, so each such character becomes one blank: "\r\n" turns
// into two blanks. Text is cut after 100 characters, not bytes, so 101 two-byte umlauts keep 100
// of them, which is 200 bytes.
TEST(LevelWriter, signTextsLoseWhatWouldEndTheirRecordAndStopAfter100Characters)
{
    EXPECT_EQ(writableSignText("Links, dann rechts"), "Links  dann rechts");
    EXPECT_EQ(writableSignText("zwei\r\nZeilen"), "zwei  Zeilen");
    EXPECT_EQ(writableSignText(std::string(120, 'a')), std::string(100, 'a'));
    // Characters, not bytes: a hundred umlauts fit.
    std::string umlauts;
    for (int i = 0; i < 101; ++i)
        umlauts += "\xC3\xBC";
    EXPECT_EQ(writableSignText(umlauts), umlauts.substr(0, 200));
}

// Files written by hand, read by the game's own parser; the editor saves them in the
// game's form, and the game then loads the very level it loaded from the hand-written file.
TEST(LevelWriter, aHandWrittenFileIsSavedInTheGamesFormAndStillLoadsTheSameLevel)
{
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"lower-case tokens", "SEC30\r\nMIN1\r\n01.01.b\r\n02.01.b2\r\n03.03.s\r\n04.03.ex\r\n05.03.wa.01.02\r\n"},
        {"line feeds only", "SEC30\nMIN1\n01.01.B\n02.02.S\n03.02.EX\n"},
        {"UTF-8", "SEC0\r\nMIN2\r\n02.02.S\r\n03.02.SI.T\xC3\xBCr \xE2\x82\xAC\r\n04.02.EX\r\n"},
        {"two records on a cell", "SEC0\r\nMIN2\r\n05.05.B\r\n05.05.EX\r\n02.02.S\r\n"},
        {"unknown tokens", "SEC0\r\nMIN2\r\n04.05.B2\r\n05.05.XY\r\n06.05.??\r\n02.02.S\r\n"},
        {"records outside the map", "SEC0\r\nMIN2\r\n-1.05.B\r\n05.-3.B\r\n02.02.S\r\n03.02.EX\r\n"},
        {"numbers and separators", "SEC05\r\nMIN 1\r\n1 .2 .B\r\n  03/04/EX\r\n02x02xS\r\n"},
        {"two starts", "SEC0\r\nMIN2\r\n02.02.S\r\n09.09.s\r\n03.02.EX\r\n"},
        {"a sign cut at 100 characters", "SEC0\r\nMIN2\r\n02.02.S\r\n03.02.SI." + std::string(130, 'z') + "\r\n"},
        {"a sign with a comma", "SEC0\r\nMIN2\r\n02.02.S\r\n03.02.SI.Erst links, dann rechts\r\n"},
        {"no minutes", "SEC30\r\n"},
        {"records in any order", "SEC0\r\nMIN2\r\n09.09.EX\r\n02.02.S\r\n01.01.B\r\n"},
    };
    // Every case runs four checks. Writing and reading back gives the same design. Writing again
    // gives the same bytes, so a second save changes nothing. Last, the game loaded from the
    // hand-written bytes and from the written bytes must be the same level.
    for (const Case& c : cases) {
        const LevelDesign design = readBack(c.bytes);
        const std::string written = writeLevel(design);
        EXPECT_EQ(readBack(written), design) << c.what;
        EXPECT_EQ(writeLevel(readBack(written)), written) << c.what;
        expectSameLevel(loadedGame(c.bytes)->game, loadedGame(written)->game, c.what);
    }
}

// A later "B" on the start cell does not move the start away. The design keeps the start at 6, 10
// and records a floor there.
TEST(LevelWriter, aStartThatALaterRecordCoveredStaysTheStartOnAFloor)
{
    const LevelDesign design = readBack("SEC0\r\nMIN2\r\n06.10.s\r\n06.10.B\r\n");
    EXPECT_EQ(design.start, (CellPosition{6, 10}));
    ASSERT_TRUE(design.object(6, 10));
    EXPECT_EQ(design.object(6, 10)->tile, Tile::Floor);
}
