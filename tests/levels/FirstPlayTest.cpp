// SPDX-License-Identifier: GPL-3.0-or-later
// The first play through the fog on small levels whose newcomer's way can be worked out by
// hand: what the player sees from each cell decides where it goes next.

#include "FirstPlay.h"
#include "AsciiLevel.h"
#include "Fairness.h"
#include "LevelCheck.h"

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::levelcheck;
using virelda::test::asciiLevel;

namespace {

FirstPlay firstPlayOf(const std::string& bytes)
{
    const LevelCheck check = checkLevelData(bytes);
    EXPECT_TRUE(check.solvable());
    return estimateFirstPlay(bytes, check.search.solution);
}

} // namespace

TEST(FirstPlay, exploresTheNearestUnseenGroundFirstAndNeverTwice)
{
    // From the start both ends of the corridor are unseen; ties go to the left (the presses
    // are tried left, up, right, down). The player walks the four cells of the dead end, then
    // back and on to the right, seeing two cells ahead, until the exit shows at 12,2:
    // 4 + 10 + 2 presses where the shortest way takes 8.
    const std::string maze = asciiLevel(1, 0, R"(
###############
#....S.......E#
###############)");
    const FirstPlay play = firstPlayOf(maze);
    EXPECT_TRUE(play.reachedExit);
    EXPECT_TRUE(play.stuck.empty());
    EXPECT_EQ(play.presses, 16);
    EXPECT_EQ(play.transports, 0);
    EXPECT_NEAR(play.seconds, 16 / 3.0, 1e-9);
}

TEST(FirstPlay, goesStraightForAnExitInSight)
{
    // The exit shows from the start once the first step has been made.
    const std::string near = asciiLevel(1, 0, R"(
#######
#S..E.#
#######)");
    const FirstPlay play = firstPlayOf(near);
    EXPECT_TRUE(play.reachedExit);
    EXPECT_EQ(play.presses, 3);
}

TEST(FirstPlay, takesAnUnknownTransporterAsUnseenGroundAndCountsTheTrip)
{
    // The transporter at 4,2 leads past the wall; its trip costs two seconds.
    const std::string warp = asciiLevel(1, 0, R"(
########
#S..#.E#
########)",
                                        {"04.02.WA.06.02"});
    const FirstPlay play = firstPlayOf(warp);
    EXPECT_TRUE(play.reachedExit);
    EXPECT_EQ(play.presses, 3);
    EXPECT_EQ(play.transports, 1);
    EXPECT_NEAR(play.seconds, 3 / 3.0 + 2.0, 1e-9);
}

TEST(FirstPlay, looksRoundOnFootBeforeJumpingIntoAnUnknownTransporter)
{
    // The transporter beside the start strands whoever takes it on the island below; the
    // exit lies four cells to the left, out of sight. Unseen ground on foot comes first.
    const std::string island = asciiLevel(1, 0, R"(
#########
#E....SW#
#########
#...#
#####)",
                                          {"08.02.WA.03.04"});
    const FirstPlay play = firstPlayOf(island);
    EXPECT_TRUE(play.reachedExit) << play.stuck;
    EXPECT_EQ(play.presses, 5);
    EXPECT_EQ(play.transports, 0);
}

TEST(FirstPlay, goesForANeededKeyInSightBeforeUnseenGround)
{
    // The key shows from the start, to the right; unseen ground lies as near on the left.
    // The player takes the key and goes on to the right, never into the dead end: the
    // shortest way's 11 presses.
    const std::string keyInSight = asciiLevel(1, 0, R"(
##################
#....S.g......G.E#
##################)");
    const FirstPlay play = firstPlayOf(keyInSight);
    EXPECT_TRUE(play.reachedExit);
    EXPECT_EQ(play.presses, 11);
}

TEST(FirstPlay, fetchesTheNeededKeyItHasSeenAndSetsTheBombWhereTheWallIs)
{
    // The key lies in a pocket above the start; the door and the light wall come later. The
    // player takes the key as soon as it sees it (1), looks into the dead end on the left (2),
    // walks to the door (2) and through it (1), takes the bomb it now sees (1), sets it where
    // the way wants it once the wall is in sight (2). A blown wall still blocks the view, so
    // it steps into the gap (1) before it sees the exit (1): 11 presses, 9 on the shortest way.
    const std::string objects = asciiLevel(1, 0, R"(
##########
##g#######
#.S.Go.LE#
##########)");
    const FirstPlay play = firstPlayOf(objects);
    EXPECT_TRUE(play.reachedExit);
    EXPECT_EQ(play.presses, 11);
    EXPECT_EQ(play.bombs, 1);
    EXPECT_NEAR(play.seconds, 11 / 3.0 + SecondsPerBomb, 1e-9);
}

TEST(FirstPlay, saysWhenThePlayerStrandsItselfInsteadOfGivingATime)
{
    // The dead end to the left lies behind a one-way tile that shuts it: the player, exploring
    // the nearer ground first, walks in and cannot get out.
    const std::string cave = asciiLevel(1, 0, R"(
###############
#.<.S........E#
###############)");
    const FirstPlay play = firstPlayOf(cave);
    EXPECT_FALSE(play.reachedExit);
    EXPECT_FALSE(play.stuck.empty());
    EXPECT_EQ(play.stuckAt, (Position{2, 2}));
    EXPECT_EQ(play.presses, 3);
}

TEST(FirstPlay, heedsASignThatWarnsOfTheTrapAhead)
{
    // The same cave, with a sign before its one-way tile: having read it, the player looks
    // at the tile (2) but does not go on into the cave; it turns to the right (3 to 6,2) and
    // walks on, seeing two cells ahead, until the exit shows (6) and is reached (2).
    const std::string signedCave = asciiLevel(1, 0, R"(
###############
#.<.S........E#
###############)",
                                              {"04.02.SI.Kein Weg zur\xC3\xBC"
                                               "ck!"});
    const LevelCheck check = checkLevelData(signedCave);
    const Fairness fairness = checkFairness(signedCave, check);
    ASSERT_EQ(fairness.softLocks.locks.size(), 1u);
    ASSERT_TRUE(fairness.softLocks.locks[0].signedWay);
    ASSERT_TRUE(fairness.firstPlayed);
    EXPECT_TRUE(fairness.firstPlay.reachedExit) << fairness.firstPlay.stuck;
    EXPECT_EQ(fairness.firstPlay.presses, 13);
}
