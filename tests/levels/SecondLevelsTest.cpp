// SPDX-License-Identifier: GPL-3.0-or-later
// The second set of levels, Level14 to Level25 in levels2/: each passes what the first
// thirteen pass (won in time without warnings, fair to a first player, written from its
// map), and a sign comes before the first meeting with every kind of object in each.

#include "Fairness.h"
#include "FirstSigns.h"
#include "LevelCheck.h"
#include "LevelFile.h"
#include "LevelSketch.h"
#include "LevelWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace virelda;
using namespace virelda::levelcheck;

namespace {

std::string levelPath(int n)
{
    return std::string(VIRELDA_SECOND_LEVELS_DIR) + "/Level" + std::to_string(n) + ".lev";
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class SecondLevel : public testing::TestWithParam<int> { };

} // namespace

TEST_P(SecondLevel, isWonInTimeAndFairAndSignedWithoutWarnings)
{
    const std::string path = levelPath(GetParam());
    const LevelCheck check = checkLevelFile(path);
    ASSERT_TRUE(check.loaded) << check.loadError;
    for (const LevelWarning& w : check.warnings)
        ADD_FAILURE() << "line " << w.line << ": " << w.text;
    ASSERT_EQ(check.search.result, SolveResult::Solved);
    EXPECT_TRUE(check.rulesReplay.won);
    EXPECT_TRUE(check.timedReplay.won) << "the level clock ran out in the replay";
    EXPECT_TRUE(check.fits());

    const Fairness fairness = checkFairnessFile(path, check);
    EXPECT_TRUE(fairness.softLocks.complete);
    for (const SoftLock& lock : fairness.softLocks.locks)
        EXPECT_TRUE(lock.signedWay) << lock.text;
    ASSERT_TRUE(fairness.firstPlay.reachedExit) << fairness.firstPlay.stuck;
    EXPECT_LE(fairness.firstPlay.seconds, check.levelSeconds);

    for (const SignlessKind& unfair : kindsMetBeforeTheirSign(readBytes(path)))
        ADD_FAILURE() << unfair.text;
}

TEST_P(SecondLevel, isWrittenByTheLevelMakerFromItsMap)
{
    const std::string name = "Level" + std::to_string(GetParam());
    const std::string map = readBytes(std::string(VIRELDA_SECOND_MAPS_DIR) + "/" + name + ".map");
    ASSERT_FALSE(map.empty());
    const levelmaker::SketchResult sketch = levelmaker::readLevelSketch(map);
    ASSERT_TRUE(sketch.design) << sketch.error;
    EXPECT_EQ(readBytes(levelPath(GetParam())), writeLevel(*sketch.design))
        << name << ".lev differs from its map: run virelda-levelmaker --maps tools/levelmaker/levels2 --levels levels2";
}

INSTANTIATE_TEST_SUITE_P(Levels, SecondLevel, testing::Range(14, 26),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
