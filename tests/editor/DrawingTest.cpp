// SPDX-License-Identifier: GPL-3.0-or-later
#include "Drawing.h"
#include "AsciiLevel.h"
#include "EditorTestSupport.h"
#include "SightPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace virelda;
using namespace virelda::editor;
using virelda::test::asciiLevel;
using virelda::test::record;

namespace {

// Parses a level file's bytes, then builds the editor's design from the parsed level.
LevelDesign designOf(const std::string& bytes)
{
    return levelDesign(parseLevelFile(bytes));
}

// A set keeps each (x, y) pair once, so a set smaller than the vector shows that a cell was listed
// twice.
std::set<std::pair<int, int>> asSet(const std::vector<CellPosition>& cells)
{
    std::set<std::pair<int, int>> set;
    for (const CellPosition& c : cells)
        set.insert({c.x, c.y});
    return set;
}

// A closed room of walls, 5 x 5 with its corner at column 1, row 1; a light wall touches its
// corner only diagonally.
const std::string Room = asciiLevel(1, 0, R"(
#####
#...#
#...#
#...#
#####
     L)");

} // namespace

TEST(Drawing, floodFillStopsAtOtherTilesAtDiagonalsAndAtTheMapsEdge)
{
    const LevelDesign room = designOf(Room);
    struct Case {
        const char* what;
        CellPosition from;
        std::size_t cells;
    };
    // The walls give 16, the border of 5 x 5, and not 17: the light wall at 6/6 touches the corner
    // 5/5 only diagonally, and the fill moves to side neighbours only. Outside the room, 100 x 100
    // cells less the room's 25 and the light wall remain, since the walls cut the 9 inner cells
    // off.
    const Case cases[] = {
        {"inside the room", {3, 3}, 9},
        {"the walls, not the light wall beside a corner", {1, 1}, 16},
        {"the light wall alone", {6, 6}, 1},
        {"everything around the room, up to row and column 99", {0, 0}, 100 * 100 - 25 - 1},
        {"the same area from the far corner", {99, 99}, 100 * 100 - 25 - 1},
        {"column 100 is no cell a level can name", {100, 5}, 0},
    };
    for (const Case& c : cases) {
        const auto cells = floodCells(room, c.from);
        EXPECT_EQ(cells.size(), c.cells) << c.what;
        EXPECT_EQ(asSet(cells).size(), cells.size()) << c.what << ": a cell twice";
        for (const CellPosition& cell : cells) {
            ASSERT_TRUE(isLevelFileCell(cell.x, cell.y)) << c.what;
            // An empty cell counts as -1 on both sides, so background matches only background and
            // a tile only the same tile.
            ASSERT_EQ(room.object(cell.x, cell.y) ? int(room.object(cell.x, cell.y)->tile) : -1,
                      room.object(c.from.x, c.from.y) ? int(room.object(c.from.x, c.from.y)->tile) : -1)
                << c.what;
        }
    }
}

TEST(Drawing, aFrameIsTheBorderOfTheRectangleEachCellOnce)
{
    struct Case {
        CellPosition a, b;
        std::size_t cells;
    };
    // From 2/2 to 5/4 is 4 x 3 cells with 2 x 4 + 2 x 1 = 10 on the border, and the same with the
    // corners swapped; one column of 5 gives 5, and the whole map gives 4 x 100 - 4 = 396.
    for (const Case& c : {Case{{2, 2}, {5, 4}, 10}, Case{{5, 4}, {2, 2}, 10}, Case{{3, 3}, {3, 7}, 5},
                          Case{{4, 4}, {4, 4}, 1}, Case{{0, 0}, {99, 99}, 396}}) {
        const CellRect rect(c.a, c.b);
        const auto cells = frameCells(rect);
        EXPECT_EQ(cells.size(), c.cells);
        EXPECT_EQ(asSet(cells).size(), cells.size());
        for (const CellPosition& cell : cells)
            EXPECT_TRUE(cell.x == rect.left || cell.x == rect.right || cell.y == rect.top || cell.y == rect.bottom);
    }
}

TEST(Drawing, aPieceGoesThroughLevelTextAndLandsWhereItIsPlaced)
{
    // The walls stand at 1/1, 2/1 and 1/2 and the start at 2/2; with the records at 5/1 and 6/2
    // that makes six objects in the rectangle 1/1 to 6/2, while 9/9 lies outside it.
    LevelDesign design =
        designOf(asciiLevel(2, 30, R"(
##
#S)",
                            {record(5, 1, "WA.40.41"), record(6, 2, "SI.T\xFCr zu!"), record(9, 9, "B")}));
    const CellRect rect({1, 1}, {6, 2});
    const std::string text = pieceText(design, rect).text;
    // SEC30 and MIN2 come from the 30 seconds and 2 minutes given to asciiLevel; both lines with
    // their CRLF ends are 13 bytes.
    EXPECT_EQ(text.substr(0, 13), "SEC30\r\nMIN2\r\n") << "a level file's text, time first";

    // Placed at 20/30, every cell moves 19 columns and 29 rows away from the rectangle's corner
    // 1/1: the start 2/2 lands at 21/31, and the 6 x 2 rectangle covers 20/30 to 25/31.
    const PlacedPiece placed = placePiece(text, {20, 30});
    ASSERT_EQ(placed.cells.size(), 6u) << "the wall at 9/9 lies outside the piece";
    EXPECT_EQ(placed.start, (CellPosition{21, 31}));
    EXPECT_EQ(placed.covered, CellRect({20, 30}, {25, 31}));
    for (std::size_t i = 0; i < placed.cells.size(); ++i) {
        const CellPosition from{placed.cells[i].x - 19, placed.cells[i].y - 29};
        EXPECT_EQ(placed.objects[i], *design.object(from.x, from.y)) << from.x << "/" << from.y;
    }

    // Near the edge what falls beyond row and column 99 is left out.
    const PlacedPiece edge = placePiece(text, {96, 98});
    // At 96/98 the objects from 5/1 and 6/2 would land at 100/98 and 101/99, off the map, so two
    // are left out and four stay.
    EXPECT_EQ(edge.leftOut, 2);
    EXPECT_EQ(edge.cells.size(), 4u);
}

TEST(Drawing, aLevelStartingOnACellPutsTheFigureThereAndKeepsEveryObject)
{
    const std::string bytes = asciiLevel(1, 0, R"(
#####
#S..#
#####)",
                                         {record(4, 2, "GK"), record(3, 4, "SI.Hallo")});
    const LevelDesign design = designOf(bytes);
    const auto asLevel = test::loadedGame(bytes);
    for (const CellPosition cell : {CellPosition{4, 2}, CellPosition{3, 4}, CellPosition{2, 2}, CellPosition{30, 30}}) {
        // Each start goes through the level's bytes and the game's loader; the player must stand
        // on that cell, be it an object's cell, the old start or the empty 30/30.
        const auto game = test::loadedGame(levelBytesStartingAt(design, cell));
        EXPECT_EQ(game->game.state().PlayerX, cell.x);
        EXPECT_EQ(game->game.state().PlayerY, cell.y);
        const LevelMap& a = asLevel->game.map();
        const LevelMap& b = game->game.map();
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (CellPosition{x, y} == cell && !design.object(x, y))
                    continue; // a background cell becomes the start's floor
                // Tiles.get takes the row first, then the column.
                EXPECT_EQ(a.Tiles.get(y, x), b.Tiles.get(y, x)) << x << "/" << y << " from " << cell.x;
                EXPECT_EQ(a.SignTexts.get(y, x), b.SignTexts.get(y, x));
                EXPECT_EQ(a.Transparent.get(y, x), b.Transparent.get(y, x));
            }
        }
    }
}

// The view toggle shows the game's own reveal rule: walls and blue lasers block sight at
// distance two, red lasers and keys let it pass.
TEST(Drawing, theSightAroundACellIsWhatTheGameReveals)
{
    const LevelDesign design = designOf(
        asciiLevel(1, 0, "", {record(11, 10, "B"), record(10, 11, "L1"), record(9, 10, "L4"), record(10, 9, "RK")}));
    SightPreview sight;
    // The 5 x 5 cells around 10/10 come row by row; at turns an offset of -2 to 2 into an index,
    // so 0/-2 is 2, the centre is 12 and 2/0 is 14.
    const auto seen = sight.seenFrom(design, 1, {10, 10});
    auto at = [&](int dx, int dy) { return seen[std::size_t((dy + 2) * 5 + dx + 2)]; };
    EXPECT_FALSE(at(2, 0)) << "behind the wall";
    EXPECT_TRUE(at(0, 2)) << "past the red laser";
    EXPECT_FALSE(at(-2, 0)) << "behind the blue laser";
    EXPECT_TRUE(at(0, -2)) << "past the key";
    // The wall's own cell 1/0 is seen; only the cell behind it is hidden.
    EXPECT_TRUE(at(1, 0) && at(0, 0) && at(1, 1));
    EXPECT_TRUE(at(-2, -2)) << "through the open diagonal";
}
