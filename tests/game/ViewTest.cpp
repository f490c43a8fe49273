// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFixture.h"
#include "PlayFixture.h"
#include "RecordingHost.h"

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::test;

namespace {

// A figure at (x, y) on an empty map whose every cell lets sight pass, except those given.
struct SightFixture {
    TestGame t;
    void place(int x, int y)
    {
        t.game.state().PlayerX = std::int16_t(x);
        t.game.state().PlayerY = std::int16_t(y);
        for (int row = 0; row <= MapLast; ++row)
            for (int col = 0; col <= MapLast; ++col) {
                t.game.map().Transparent.set(row, col, true);
                t.game.map().Revealed.set(row, col, false);
            }
    }
    bool revealed(int x, int y) const { return t.game.map().Revealed.get(y, x); }
};

} // namespace

TEST(Sight, eachObjectBlocksOrPassesSightAsItWasLoaded)
{
    // Standing left of the object at (11, 10): is (12, 10) behind it revealed?
    struct Case {
        const char* token;
        bool behindRevealed;
    } cases[] = {
        {"B", false},  {"B2", false}, {"L1", true},  {"L2", true},  {"L4", false}, {"L5", false},
        {"GK", true},  {"RK", true},  {"VK", true},  {"SI", true},  {"BO", true},  {"G", false},
        {"WA", false}, {"EX", false}, {"L3", false}, {"P2", false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        TestGame t;
        t.game.LoadLevel(dir.level("a.lev", {"SEC0", "MIN1", "10.10.S", std::string("11.10.") + c.token}));
        EXPECT_TRUE(t.game.map().Revealed.get(10, 11)) << c.token;
        EXPECT_EQ(t.game.map().Revealed.get(10, 12), c.behindRevealed) << c.token;
        EXPECT_EQ(t.host.view[FigureCell + 2], CellPicture::tile(c.behindRevealed ? t.game.map().Tiles.get(10, 12) : 0))
            << c.token;
    }
}

TEST(Sight, revealsTheNeighboursAndTheRingOfTwoThroughTheCellsBetween)
{
    SightFixture f;
    f.place(50, 50);
    f.t.game.map().Transparent.set(49, 50, false); // the cell above blocks
    f.t.game.map().Transparent.set(51, 51, false); // and the one down right
    f.t.game.CalcVisible();

    EXPECT_FALSE(f.revealed(50, 50)); // the figure's own cell
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) {
                EXPECT_TRUE(f.revealed(50 + dx, 50 + dy));
            }
    EXPECT_FALSE(f.revealed(50, 48));                                             // behind the cell above
    EXPECT_TRUE(f.revealed(49, 48) && f.revealed(48, 48) && f.revealed(48, 49));  // through the upper left
    EXPECT_FALSE(f.revealed(52, 51) || f.revealed(51, 52) || f.revealed(52, 52)); // behind the lower right
    EXPECT_TRUE(f.revealed(52, 50) && f.revealed(48, 50) && f.revealed(50, 52));
    int count = 0;
    for (int row = 0; row <= MapLast; ++row)
        for (int col = 0; col <= MapLast; ++col)
            count += f.t.game.map().Revealed.get(row, col);
    EXPECT_EQ(count, 8 + 16 - 4); // never farther than two cells
}

TEST(Sight, cellsOutsideTheMapAreLeftOutAtTheEdges)
{
    SightFixture f;
    f.place(0, 0);
    f.t.game.CalcVisible();
    EXPECT_TRUE(f.revealed(1, 0) && f.revealed(0, 1) && f.revealed(1, 1) && f.revealed(2, 2));
    f.place(100, 100);
    f.t.game.CalcVisible();
    EXPECT_TRUE(f.revealed(99, 99) && f.revealed(98, 100));
}

TEST(View, followsTheFigureAndShowsDarknessBeyondTheMapEdge)
{
    SightFixture f;
    f.place(99, 99);
    auto& m = f.t.game.map();
    m.Tiles.set(100, 100, Tile::Wall);
    m.Revealed.set(100, 100, true);
    m.Tiles.set(93, 93, Tile::Exit); // view's top-left cell, not revealed
    f.t.game.ClearView();
    f.t.host.view[14] = CellPicture::tile(Tile::Bomb); // whatever a cell beyond the edge showed before
    f.t.game.DrawGameFields();

    EXPECT_EQ(f.t.game.state().ViewLeft, 93);
    EXPECT_EQ(f.t.game.state().ViewTop, 95);
    EXPECT_EQ(f.t.host.view[0], CellPicture::tile(Tile::Darkness)); // unrevealed cells show darkness
    EXPECT_EQ(f.t.host.view[FigureCell], CellPicture::tile(Tile::Figure));
    EXPECT_EQ(f.t.host.view[5 * 15 + 7], CellPicture::tile(Tile::Wall));     // (100, 100)
    EXPECT_EQ(f.t.host.view[5 * 15 + 8], CellPicture::tile(Tile::Darkness)); // column 101
    EXPECT_EQ(f.t.host.view[6 * 15 + 7], CellPicture::tile(Tile::Darkness)); // row 101
    EXPECT_EQ(f.t.host.view[14], CellPicture::tile(Tile::Darkness));         // column 107
}

TEST(View, aLevelStartingInTheCornerShowsNoneOfThePreviousLevelBeyondTheEdge)
{
    Play p;
    // Walking right along row 4 under a row of walls, the figure ends at (8, 4): the walls at
    // columns 2 to 5 then stand in view columns 0 to 3, which lie beyond the map's left edge
    // for a figure at (2, 2).
    p.load(asciiLevel(5, 0, R"(
.........
##########
.
.S.......
)"));
    p.keys("RRRRRR");
    ASSERT_EQ(p.at(), std::make_pair(8, 4));
    for (int k = 2 * 15; k < 2 * 15 + 4; ++k)
        ASSERT_EQ(p.t.host.view[std::size_t(k)], CellPicture::tile(Tile::Wall)) << k;

    p.load(asciiLevel(5, 0, "\n.\n.S"));
    ASSERT_EQ(p.at(), std::make_pair(2, 2));
    for (int k = 0; k < ViewCells; ++k) {
        const int column = k % ViewColumns;
        const int row = k / ViewColumns;
        if (column < 4 || row < 2) {
            EXPECT_EQ(p.t.host.view[std::size_t(k)], CellPicture::tile(Tile::Darkness)) << k;
        }
    }
    EXPECT_EQ(p.t.host.view[FigureCell], CellPicture::tile(Tile::Figure));
}

TEST(View, theFigureIsDrawnInCellSixtySixWhateverItStandsOn)
{
    SightFixture f;
    f.place(30, 30);
    f.t.game.map().Tiles.set(30, 30, Tile::GreenDoor);
    f.t.game.map().Revealed.set(30, 30, true);
    f.t.game.DrawGameFields();
    EXPECT_EQ(f.t.host.view[FigureCell], CellPicture::tile(Tile::Figure));
}
