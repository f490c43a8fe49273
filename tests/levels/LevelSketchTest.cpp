// SPDX-License-Identifier: GPL-3.0-or-later
// The level maker's map reader: what a map draws becomes the records of a level file, and a
// map it cannot read is refused with the line at fault.

#include "LevelSketch.h"
#include "SketchLegend.h"

#include <gtest/gtest.h>

#include <set>

using namespace virelda;
using namespace virelda::levelmaker;

// The origin 3 7 puts the map's first character at column 3, row 7, so '#' becomes 03.07.B, '.'
// and blanks write nothing, the start S at (4, 8) gets the lowercase record s, and warp 1 names S,
// so it leads to 04.08.
TEST(LevelSketch, writesEveryCellTheMapDrawsWithSignsTransportersAndTheStart)
{
    // The first map row ends in CR LF, yet its records come out the same as those of the rows
    // ending in a plain LF.
    const std::string map = "; a comment\n"
                            "time: 1:05\n"
                            "origin: 3 7\n"
                            "sign a: Tür, Schlüssel\n"
                            "warp 1: S\n"
                            "warp 2: 3\n"
                            "warp 3: 40 2\n"
                            "warp 4: z\n"
                            "map:\n"
                            "#L.oE\r\n"
                            " S a1z\n"
                            "v|X234\n"
                            "\n";
    const SketchResult sketch = readLevelSketch(map);
    ASSERT_TRUE(sketch.design) << sketch.error;
    // The destination z gets no record; the comma of the sign becomes a blank, its umlauts
    // single bytes; 3 leads on to another transporter.
    EXPECT_EQ(writeLevel(*sketch.design), "SEC5\r\nMIN1\r\n"
                                          "03.07.B\r\n04.07.B2\r\n06.07.BO\r\n07.07.EX\r\n"
                                          "04.08.s\r\n06.08.SI.T\xFCr  Schl\xFCssel\r\n07.08.WA.04.08\r\n"
                                          "03.09.VK\r\n04.09.L2\r\n05.09.L6\r\n06.09.WA.07.09\r\n"
                                          "07.09.WA.40.02\r\n08.09.WA.08.08\r\n");
    // The 15 counts SEC5 and MIN1 along with the 13 cell records, and columns 3-8 run from the '#'
    // in column 3 to the undrawn z in column 8.
    EXPECT_EQ(designSummary(*sketch.design), "1:05, start 4,8, columns 3-8, rows 7-9, 15 records");
}

// Each error is matched as a part of the message, so the reader may add more text around it.
TEST(LevelSketch, refusesAMapItCannotWriteAndNamesTheLine)
{
    const struct {
        const char* map;
        const char* error;
    } cases[] = {
        {"map:\n#S#\n", "needs a time line"},
        {"time: 1:00\n", "needs a time line and a map"},
        {"time: 90\nmap:\n", "line 1: the time is written minutes:seconds"},
        {"time: 1:00\nsize: 3\nmap:\n", "line 2: unknown header line"},
        {"time: 1:00\norigin 1 1\nmap:\n", "line 2: header line without ':'"},
        {"time: 1:00\nsign E: Ausgang\nmap:\n", "line 2: 'E' already stands for something"},
        {"time: 1:00\nsign a: eins\nwarp a: S\nmap:\n", "line 3: 'a' is named twice"},
        {"time: 1:00\nmap:\n#S#\n#?#\n", "line 4: unknown map character '?' at column 2, row 2"},
        {"time: 1:00\nmap:\nSS\n", "line 3: a second start at column 2, row 1"},
        {"time: 1:00\nwarp 1: z\nmap:\nS1\n", "transporter '1' leads to 'z', which must be drawn exactly once"},
        {"time: 1:00\nwarp 1: z\nmap:\nS1zz\n", "which must be drawn exactly once"},
        {"time: 1:00\norigin: 98 1\nmap:\nS##\n", "line 4: column 100, row 1 does not fit in two digits"},
    };
    // SCOPED_TRACE prints the failing map, since no case carries a name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const SketchResult sketch = readLevelSketch(c.map);
        EXPECT_FALSE(sketch.design);
        EXPECT_NE(sketch.error.find(c.error), std::string::npos) << sketch.error;
    }
}

// Each legend entry must use a character and a tile that no other entry uses, and neither a
// background character nor the start character.
TEST(SketchLegendTest, drawsEveryObjectALevelCanNameWithItsOwnCharacter)
{
    std::set<char> characters;
    std::set<TileCode> tiles;
    for (const SketchSymbol& symbol : SketchLegend) {
        EXPECT_TRUE(characters.insert(symbol.character).second) << symbol.character;
        EXPECT_TRUE(tiles.insert(symbol.tile).second) << symbol.character;
        EXPECT_FALSE(isSketchBackground(symbol.character));
        EXPECT_NE(symbol.character, SketchStart);
    }
    // Transporters and signs are named in a map's header, the floor only by the start.
    for (int code = 0; code < TileCount; ++code) {
        // A tile is drawable when it has a token and is none of the three tiles that are named in
        // other ways, and the legend must list exactly those tiles, each once, and no tile without
        // a token.
        const bool drawable =
            !tileInfo(code).token.empty() && code != Tile::Transporter && code != Tile::Sign && code != Tile::Floor;
        EXPECT_EQ(tiles.count(TileCode(code)) == 1, drawable) << tileInfo(code).token;
    }
}
