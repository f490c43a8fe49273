// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFile.h"
#include "LevelText.h"

#include <gtest/gtest.h>

using namespace virelda;

namespace {

std::u32string u(const std::string& ascii)
{
    return std::u32string(ascii.begin(), ascii.end());
}

LevelRecord onlyObject(const std::string& line)
{
    const auto level = parseLevelFile("SEC0\r\nMIN1\r\n" + line + "\r\n");
    EXPECT_EQ(level.objects.size(), 1u) << line;
    return level.objects.empty() ? LevelRecord{} : level.objects.front();
}

} // namespace

// The cases show how levelNumber reads a field: it starts at the 1-based position first, takes at
// most two characters, skips a blank on either side and stops at a non-digit. For example "123" at
// 1 gives 12 and "SEC45" at 4 gives 45. A leading minus is kept, so "-5" gives -5. A fraction is
// rounded, so ".6" gives 1 while ".5" gives 0. Text with no digits, or an empty record, gives 0.
TEST(LevelNumber, readsTheDecimalNumberAtTheStartOfATwoCharacterField)
{
    // One case: the record text, the 1-based position of the field's first character, and the
    // number expected there.
    struct Case {
        const char* record;
        int first;
        int expected;
    } cases[] = {
        {"05", 1, 5},     {"5.", 1, 5},   {" 7", 1, 7},   {"7 ", 1, 7},   {"ab", 1, 0}, {"", 1, 0},
        {"-5", 1, -5},    {".5", 1, 0},   {".6", 1, 1},   {"1a", 1, 1},   {"9", 1, 9},  {"123", 1, 12},
        {"SEC45", 4, 45}, {"SEC0", 4, 0}, {"MIN1", 4, 1}, {"x.-.", 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelNumber(u(c.record), c.first), c.expected) << '"' << c.record << "\" at " << c.first;
}

// These cases fix the layout of an object record: x, a separator, y, a separator, then a token.
// Leading tabs and blanks are skipped, and negative coordinates are kept. A start is marked by "s"
// or "S" alone, so "06.10.S " with a trailing blank and "06.10. S" with a leading one are floors
// but not starts. An unknown token takes the tile of the record before it, and here that is the
// default of 0.
TEST(LevelFile, objectRecordsMakeTheirObjects)
{
    struct Case {
        const char* line;
        int x, y, tile;
        bool start;
    } cases[] = {
        {"01.01.B", 1, 1, Tile::Wall, false},
        {"06.10.s", 6, 10, Tile::Floor, true},
        {"06.10.S", 6, 10, Tile::Floor, true},
        {"06.10.S ", 6, 10, Tile::Floor, false}, // the start test does not trim
        {"06.10. S", 6, 10, Tile::Floor, false},
        {"03.04.b2", 3, 4, Tile::LightWall, false},
        {"99.98.EX", 99, 98, Tile::Exit, false},
        {"10.11.gk", 10, 11, Tile::GreenKey, false},
        {"10.11.L2", 10, 11, Tile::RedLaserVertical, false},
        {"10.11.L1", 10, 11, Tile::RedLaserHorizontal, false},
        {"10.11.L4", 10, 11, Tile::BlueLaserHorizontal, false},
        {"10.11.L5", 10, 11, Tile::BlueLaserVertical, false},
        {"10.11.P3", 10, 11, Tile::OneWayLeft, false},
        {"10.11.P4", 10, 11, Tile::OneWayRight, false},
        {"10.11.@", 10, 11, Tile::Darkness, false},
        {"10.11.XY", 10, 11, Tile::Darkness, false}, // unknown first token: the tile before it is 0
        {"\t  07.08.V", 7, 8, Tile::VioletDoor, false},
        {"-5.10.B", -5, 10, Tile::Wall, false},
    };
    // Each record is parsed on its own in a fresh file, so every case's "record before" is the
    // empty default and not the previous case's tile.
    for (const auto& c : cases) {
        const LevelRecord r = onlyObject(c.line);
        EXPECT_EQ(r.x, c.x) << c.line;
        EXPECT_EQ(r.y, c.y) << c.line;
        EXPECT_EQ(r.tile, c.tile) << c.line;
        EXPECT_EQ(r.isStart, c.start) << c.line;
    }
}

// An unknown token copies the tile of the preceding object and clears tokenKnown. A second unknown
// token in a row still repeats LightWall, so the repeat carries forward through a run of unknown
// records.
TEST(LevelFile, anUnknownTokenRepeatsTheTileOfTheRecordBeforeIt)
{
    const auto level = parseLevelFile("SEC0\r\nMIN1\r\n04.05.B2\r\n05.05.XY\r\n06.05.ZZ\r\n");
    ASSERT_EQ(level.objects.size(), 3u);
    EXPECT_EQ(level.objects[1].tile, Tile::LightWall);
    EXPECT_FALSE(level.objects[1].tokenKnown);
    EXPECT_EQ(level.objects[2].tile, Tile::LightWall);
}

// A transporter's destination follows its token as two more fields. Without them, "12.03.WA"
// leaves the destination at 0, 0.
TEST(LevelFile, transportersReadTheirDestination)
{
    const LevelRecord full = onlyObject("27.30.WA.18.05");
    EXPECT_EQ(full.tile, Tile::Transporter);
    EXPECT_EQ(full.warpX, 18);
    EXPECT_EQ(full.warpY, 5);
    const LevelRecord bare = onlyObject("12.03.WA");
    EXPECT_EQ(bare.warpX, 0);
    EXPECT_EQ(bare.warpY, 0);
}

// Sign text is cut to 100 characters and signTextCut is set. An unquoted comma ends the record,
// and parsing goes on with the rest of the same line. recordCount is 4 here: SEC0, MIN1, the sign
// and the wall. So it counts records, not lines.
TEST(LevelFile, signTextsAreCutAtOneHundredCharactersAndEndAtAComma)
{
    const std::string longText(130, 'a');
    const LevelRecord cut = onlyObject("42.10.SI." + longText);
    EXPECT_EQ(cut.signText, std::string(100, 'a'));
    EXPECT_TRUE(cut.signTextCut);

    const auto level = parseLevelFile("SEC0\r\nMIN1\r\n42.10.SI.Halt, 03.04.B\r\n");
    ASSERT_EQ(level.objects.size(), 2u);
    EXPECT_EQ(level.objects[0].signText, "Halt");
    EXPECT_TRUE(level.objects[0].endedAtComma);
    EXPECT_EQ(level.objects[1].x, 3); // blanks after the comma are skipped
    EXPECT_EQ(level.objects[1].tile, Tile::Wall);
    EXPECT_EQ(level.recordCount, 4u);
}

// Inside quotes the comma is part of the text. Whatever follows the closing quote on that line,
// here " rest", yields no object, and the next line is read as usual.
TEST(LevelFile, aQuotedRecordRunsToTheNextQuoteCommasIncluded)
{
    const auto level = parseLevelFile("SEC0\r\nMIN1\r\n\"42.10.SI.Halt, stop\" rest\r\n01.01.B\r\n");
    ASSERT_EQ(level.objects.size(), 2u);
    EXPECT_EQ(level.objects[0].signText, "Halt, stop");
    EXPECT_EQ(level.objects[1].tile, Tile::Wall);
}

// Lines may end in CR LF or in LF alone, and the last line needs no line end. An object's line is
// 1-based: 03.04.EX is the fourth line, so it gets 4. A file with only "SEC30" leaves minutes
// empty rather than 0.
TEST(LevelFile, timeRecordsAndLineEnds)
{
    const auto crlf = parseLevelFile("SEC45\r\nMIN2\r\n01.02.B\r\n");
    EXPECT_EQ(crlf.seconds, 45);
    EXPECT_EQ(crlf.minutes, 2);
    const auto lf = parseLevelFile("SEC05\nMIN1\n01.02.B\n03.04.EX");
    EXPECT_EQ(lf.seconds, 5);
    ASSERT_EQ(lf.objects.size(), 2u);
    EXPECT_EQ(lf.objects[1].tile, Tile::Exit);
    EXPECT_EQ(lf.objects[1].line, 4);
    const auto one = parseLevelFile("SEC30");
    EXPECT_EQ(one.seconds, 30);
    EXPECT_FALSE(one.minutes.has_value());
    EXPECT_TRUE(parseLevelFile("").objects.empty());
}

// Sign bytes that are not valid UTF-8 are read as code page 1252. Text that is already valid UTF-8
// passes through unchanged. Either way the sign text comes out as UTF-8.
TEST(LevelText, codePage1252AndUtf8FilesBothArriveAsUtf8)
{
    // "Ätsch!!!" and "Mach dir nicht´s draus" in code page 1252 ...
    const auto cp = parseLevelFile("SEC0\r\nMIN1\r\n01.01.SI.\xC4tsch!!!\r\n02.01.SI.nicht\xB4s \x80\r\n");
    ASSERT_EQ(cp.objects.size(), 2u);
    EXPECT_EQ(cp.objects[0].signText, "\xC3\x84tsch!!!");
    EXPECT_EQ(cp.objects[1].signText, "nicht\xC2\xB4s \xE2\x82\xAC");
    // ... and the same text written by a modern editor in UTF-8.
    const auto utf8 = parseLevelFile("SEC0\r\nMIN1\r\n01.01.SI.\xC3\x84tsch!!! T\xC3\xBCr\r\n");
    ASSERT_EQ(utf8.objects.size(), 1u);
    EXPECT_EQ(utf8.objects[0].signText, "\xC3\x84tsch!!! T\xC3\xBCr");
    // The bytes that code page 1252 leaves undefined still come through.
    EXPECT_EQ(decodeLevelText("\x81\x8D"), std::u32string({0x81, 0x8D}));
    EXPECT_EQ(toCp1252(fromUtf8("T\xC3\xBCr \xE2\x82\xAC \xE2\x98\x83")), "T\xFCr \x80 ?");
}
