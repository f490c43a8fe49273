// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayFixture.h"

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::test;

namespace {

// A bomb to pick up right of the start, then a 3 x 3 block around (3, 2) with what lies in it.
const char* kBlock = R"(
.L#L.
So.G.
.|L-.
)";

std::vector<TileCode> block(const Play& p, int x, int y)
{
    std::vector<TileCode> cells;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            cells.push_back(p.tile(x + dx, y + dy));
    return cells;
}

bool noBlastAnywhere(const Play& p)
{
    for (int row = 0; row <= MapLast; ++row)
        for (int col = 0; col <= MapLast; ++col)
            if (isBlast(p.tile(col, row)))
                return false;
    return true;
}

} // namespace

TEST(Bombs, withoutABombTheKeyOnlySaysSo)
{
    Play p;
    p.load(asciiLevel(5, 0, "\nS"));
    p.keys("B");
    EXPECT_EQ(p.t.host.calls, (std::vector<std::string>{"status:Noch keine Bombe gefunden!", "arm"}));
    EXPECT_FALSE(p.t.host.bombTimerRunning);
}

TEST(Bombs, aBombExplodesHalfASecondLaterAndBlowsAwayOnlyLightWalls)
{
    Play p;
    p.load(asciiLevel(5, 0, kBlock));
    p.keys("RR");
    EXPECT_EQ(p.t.host.bombCount, "1x");
    p.t.host.calls.clear();
    p.keys("B");
    EXPECT_EQ(p.t.host.calls, (std::vector<std::string>{"status:Bombe gelegt...", "arm", "bombtimer:on"}));
    EXPECT_EQ(p.t.host.bombCount, "1x"); // not lowered when it is set
    const std::vector<TileCode> before = block(p, 3, 2);

    std::vector<std::vector<TileCode>> rounds;
    p.t.host.onWait = [&](double) {
        rounds.push_back(block(p, 3, 2));
        EXPECT_TRUE(p.state().InputLocked);
        EXPECT_EQ(p.t.host.bombCount, "0x");
        p.t.game.KeyDown(Key::Left); // ignored while it burns
    };
    p.t.run(0.49);
    EXPECT_TRUE(rounds.empty());
    const double start = p.t.host.now;
    p.t.run(0.02);
    EXPECT_GE(p.t.host.now - start, 1.6);

    ASSERT_EQ(rounds.size(), 4u);
    for (const auto& r : rounds) {
        for (int i = 0; i < 9; ++i) {
            if (i == 4)
                EXPECT_EQ(r[4], before[4]); // the bomb's own cell does not burn
            else
                EXPECT_TRUE(isBlast(r[std::size_t(i)])) << i;
        }
    }
    EXPECT_NE(rounds[0], rounds[1]); // each round draws new fire

    const std::vector<TileCode> after = block(p, 3, 2);
    const std::vector<TileCode> expected = {Tile::Floor,
                                            Tile::Wall,
                                            Tile::Floor,
                                            before[3],
                                            before[4],
                                            Tile::GreenDoor,
                                            Tile::RedLaserVertical,
                                            Tile::Floor,
                                            Tile::RedLaserHorizontal};
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(p.t.game.map().Transparent.get(3, 3)); // a blown-away light wall still blocks sight
    EXPECT_FALSE(p.state().InputLocked);
    EXPECT_EQ(p.at(), std::make_pair(3, 2));
    EXPECT_TRUE(noBlastAnywhere(p));
}

TEST(Bombs, theBombExplodesWhereItWasSetNotWhereTheFigureStands)
{
    Play p;
    p.load(asciiLevel(5, 0, "\nSoL......L"));
    p.keys("RB");
    p.keys("RRRRRR"); // walk away within the half second
    p.t.run(3.0);
    EXPECT_EQ(p.tile(3, 1), Tile::Floor);
    EXPECT_EQ(p.tile(10, 1), Tile::LightWall);
}

TEST(Bombs, aSecondBWhileArmedMovesTheBombAndOnlyOneExplodes)
{
    Play p;
    p.load(asciiLevel(5, 0, "\nSoo....L\n...L"));
    p.keys("RRB"); // armed at (3, 1), beside the light wall at (4, 2)
    EXPECT_EQ(p.state().Bombs, 2);
    p.keys("RRRRRB"); // moved to (7, 1), beside the light wall at (8, 1)
    p.t.run(3.0);
    EXPECT_EQ(p.state().Bombs, 1);
    EXPECT_EQ(p.t.host.bombCount, "1x");
    EXPECT_EQ(p.t.host.count("bombs:1x"), 2); // picked up, then one explosion
    EXPECT_EQ(p.tile(4, 2), Tile::LightWall);
    EXPECT_EQ(p.tile(8, 1), Tile::Floor);
}

TEST(Bombs, anExplosionEndingAfterTheTimeRanOutKeepsTheKeysLocked)
{
    Play p;
    p.load(asciiLevel(0, 1, "\nSo.E"));
    p.keys("R");
    p.t.run(1.3);
    p.keys("B"); // explodes at about 1.8 s; the clock runs out at 2 s, during the explosion
    p.t.run(5.0);
    EXPECT_FALSE(p.t.game.levelInPlay());
    EXPECT_EQ(p.t.host.gameOverRectanglesShown, 7);
    EXPECT_TRUE(p.state().InputLocked);
    EXPECT_TRUE(noBlastAnywhere(p));
    p.keys("RR");
    EXPECT_EQ(p.at(), std::make_pair(2, 1));
    EXPECT_EQ(p.t.host.victories, 0);
}

TEST(Bombs, aLevelLoadedDuringAnExplosionGetsNoneOfItsCells)
{
    Play p;
    // The bomb lies on row 1, so the blast reaches row 0, which loading never refills.
    p.load(asciiLevel(5, 0, "\nSoL"));
    const std::string next = p.dir.file("next.lev", asciiLevel(4, 0, "\n.S.#", {record(3, 0, "B")}));
    p.keys("RB");
    int waits = 0;
    p.t.host.onWait = [&](double) {
        if (++waits == 2)
            p.t.game.NewGame(next); // the player starts a new game while the bomb burns
    };
    p.t.run(3.0);
    p.t.host.onWait = nullptr;

    EXPECT_EQ(waits, 2); // the interrupted explosion ended at once
    EXPECT_TRUE(noBlastAnywhere(p));
    EXPECT_EQ(p.tile(3, 0), Tile::Wall);
    EXPECT_EQ(p.tile(1, 0), Tile::Darkness); // put back from before the explosion
    EXPECT_EQ(p.tile(4, 1), Tile::Wall);
    EXPECT_NE(p.tile(3, 1), Tile::LightWall);
    EXPECT_EQ(p.at(), std::make_pair(2, 1));
    EXPECT_EQ(p.state().Bombs, 0);
    EXPECT_FALSE(p.state().InputLocked);
    EXPECT_TRUE(p.t.game.levelInPlay());
    EXPECT_FALSE(p.t.host.bombTimerRunning);
    EXPECT_EQ(p.t.host.timeLabel, "4:00"); // the new level's full time: its clock has not ticked yet
    p.keys("L");
    EXPECT_EQ(p.at(), std::make_pair(1, 1));
}

TEST(Bombs, aBombArmedInTheOldLevelNeverExplodesInTheNewOne)
{
    Play p;
    p.load(asciiLevel(5, 0, "\nSoL"));
    p.keys("RB");
    p.t.game.LoadLevel(p.dir.file("next.lev", asciiLevel(4, 0, "\n.SL")));
    p.t.run(3.0);
    EXPECT_EQ(p.tile(3, 1), Tile::LightWall);
    EXPECT_EQ(p.t.host.bombCount, "0x");
}
