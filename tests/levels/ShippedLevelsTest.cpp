// SPDX-License-Identifier: GPL-3.0-or-later
// The levels that come with the game: every one can be won in its time and is written from
// its map, and Level7 to Level13 are the levels the game promises, record for record.

#include "Fairness.h"
#include "FirstSigns.h"
#include "LevelCheck.h"
#include "LevelFile.h"
#include "LevelSketch.h"
#include "LevelText.h"
#include "LevelWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace virelda;
using namespace virelda::levelcheck;

namespace {

std::string levelPath(int n)
{
    return std::string(VIRELDA_LEVELS_DIR) + "/Level" + std::to_string(n) + ".lev";
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string latin(const char* utf8)
{
    return toCp1252(fromUtf8(utf8));
}

class ShippedLevel : public testing::TestWithParam<int> { };

} // namespace

TEST_P(ShippedLevel, isWonInTimeAtThreePressesASecondWithoutWarnings)
{
    const LevelCheck c = checkLevelFile(levelPath(GetParam()));
    ASSERT_TRUE(c.loaded) << c.loadError;
    for (const LevelWarning& w : c.warnings)
        ADD_FAILURE() << "line " << w.line << ": " << w.text;
    ASSERT_EQ(c.search.result, SolveResult::Solved);
    EXPECT_TRUE(c.rulesReplay.won);
    EXPECT_TRUE(c.timedReplay.won) << "the level clock ran out in the replay";
    EXPECT_LE(c.estimatedSeconds, c.levelSeconds);
    EXPECT_TRUE(c.fits());
}

// A newcomer who sees only what the fog reveals still makes it in time, with room to spare
// in the first six levels that each bring something new; and no level can be lost for good
// while the clock runs unless a sign on the way warns of it.
TEST_P(ShippedLevel, isFairToAFirstPlayer)
{
    const std::string path = levelPath(GetParam());
    const LevelCheck check = checkLevelFile(path);
    ASSERT_EQ(check.search.result, SolveResult::Solved);
    const Fairness fairness = checkFairnessFile(path, check);
    EXPECT_TRUE(fairness.softLocks.complete);
    for (const SoftLock& lock : fairness.softLocks.locks)
        EXPECT_TRUE(lock.signedWay) << lock.text;
    ASSERT_TRUE(fairness.firstPlayed);
    ASSERT_TRUE(fairness.firstPlay.reachedExit) << fairness.firstPlay.stuck;
    const double share = GetParam() <= 6 ? 0.8 : 1.0;
    EXPECT_LE(fairness.firstPlay.seconds, share * check.levelSeconds);
}

TEST_P(ShippedLevel, isWrittenByTheLevelMakerFromItsMap)
{
    const std::string name = "Level" + std::to_string(GetParam());
    const std::string map = readBytes(std::string(VIRELDA_MAPS_DIR) + "/" + name + ".map");
    ASSERT_FALSE(map.empty());
    const levelmaker::SketchResult sketch = levelmaker::readLevelSketch(map);
    ASSERT_TRUE(sketch.design) << sketch.error;
    EXPECT_EQ(readBytes(levelPath(GetParam())), writeLevel(*sketch.design))
        << name << ".lev differs from its map: run virelda-levelmaker";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::Range(1, 14),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The first six levels teach one kind of object after another: a newcomer meets none of a
// kind before a sign has said what it does. From Level7 on the player knows every kind.
TEST(FirstSixLevels, haveASignOnEveryWayToTheFirstObjectOfEachKind)
{
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        for (const SignlessKind& unfair : kindsMetBeforeTheirSign(readBytes(levelPath(level))))
            ADD_FAILURE() << unfair.text;
    }
}

namespace {

struct Promised {
    int level;
    int minutes, seconds;
    int startX, startY;
    int minX, maxX, minY, maxY;
    std::size_t records;
    std::vector<std::string> signs; // UTF-8, each as often as it stands in the level
};

const std::vector<Promised> kPromised = {
    {7,
     2,
     30,
     25,
     32,
     1,
     46,
     1,
     38,
     477,
     {"Jetzt schnell zum Ausgang!", "Laser-Barierren lassen sich mit einem Schalter deaktivieren!"}},
    {8, 3, 0, 15, 16, 10, 51, 14, 38, 367, {}},
    {9, 3, 20, 2, 2, 1, 61, 1, 30, 713, {"Hinter dieser Tür ist der Ausgang.", "Stop!!!", "Stop!!!", "Stop!!!"}},
    {10, 1, 45, 6, 10, 1, 29, 1, 48, 447, {"Hier ist der Exit..."}},
    {11,
     4,
     30,
     2,
     2,
     1,
     83,
     1,
     41,
     748,
     {"Such ganz in der Nähe eine leichte Mauer", "Such eine andere leichte Mauer", "Ätsch!!!",
      "Achtung!!! Sie haben wohl die leichte Mauer eben verpasst."}},
    {12,
     6,
     0,
     12,
     11,
     1,
     99,
     9,
     93,
     1257,
     {"Deep Space: No escape!", "Entering security area...", "Soon there will be the end..."}},
    {13,
     6,
     30,
     2,
     2,
     1,
     87,
     1,
     63,
     1336,
     {"Mach dir nicht´s draus", "Hier geht es zum Aanfang!!!", "Hier geht es wieder zum Anfang!!!",
      "Diesen Raum wirst du vileicht noch öfter sehen...", "Hier gibt es einen Bonus!!!"}},
};

} // namespace

TEST(PromisedLevels, haveTheirTimeStartExtentRecordsAndSigns)
{
    for (const Promised& p : kPromised) {
        SCOPED_TRACE("Level" + std::to_string(p.level));
        const LevelFileContents level = parseLevelFile(readBytes(levelPath(p.level)));
        EXPECT_EQ(level.minutes, p.minutes);
        EXPECT_EQ(level.seconds, p.seconds);
        EXPECT_EQ(level.recordCount, p.records);
        ASSERT_FALSE(level.objects.empty());
        int minX = 100, maxX = -1, minY = 100, maxY = -1, starts = 0;
        std::vector<std::string> signs;
        for (const LevelRecord& r : level.objects) {
            minX = std::min<int>(minX, r.x), maxX = std::max<int>(maxX, r.x);
            minY = std::min<int>(minY, r.y), maxY = std::max<int>(maxY, r.y);
            if (r.isStart) {
                ++starts;
                EXPECT_EQ(r.x, p.startX);
                EXPECT_EQ(r.y, p.startY);
            }
            if (r.tile == Tile::Sign)
                signs.push_back(r.signText);
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(minX, p.minX);
        EXPECT_EQ(maxX, p.maxX);
        EXPECT_EQ(minY, p.minY);
        EXPECT_EQ(maxY, p.maxY);
        std::vector<std::string> expected = p.signs;
        std::sort(signs.begin(), signs.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(signs, expected);
    }
}

TEST(PromisedLevels, useEveryTokenButDarknessAndTwoOneWayTiles)
{
    std::set<std::string> used;
    for (const Promised& p : kPromised) {
        for (const LevelRecord& r : parseLevelFile(readBytes(levelPath(p.level))).objects) {
            ASSERT_TRUE(r.tokenKnown) << "Level" << p.level << " line " << r.line;
            used.insert(std::string(tileInfo(r.tile).token));
        }
    }
    std::set<std::string> expected;
    for (int code = 0; code < TileCount; ++code) {
        const std::string token(tileInfo(code).token);
        if (!token.empty() && token != "@" && token != "P1" && token != "P3")
            expected.insert(token);
    }
    EXPECT_EQ(used, expected);
    // The umlauts and the accent of the sign texts are single bytes of code page 1252.
    const std::string level13 = readBytes(levelPath(13));
    EXPECT_NE(level13.find(latin("Mach dir nicht´s draus")), std::string::npos);
    EXPECT_NE(level13.find("nicht\xB4s"), std::string::npos);
}

TEST(PromisedLevels, sendTransportersOnlyToBackgroundCellsOrTheStart)
{
    for (const Promised& p : kPromised) {
        const LevelFileContents level = parseLevelFile(readBytes(levelPath(p.level)));
        std::set<std::pair<int, int>> named;
        for (const LevelRecord& r : level.objects)
            if (!r.isStart)
                named.insert({r.x, r.y});
        for (const LevelRecord& r : level.objects) {
            if (r.tile != Tile::Transporter)
                continue;
            const bool toStart = r.warpX == p.startX && r.warpY == p.startY;
            EXPECT_TRUE(toStart || !named.count({r.warpX, r.warpY}))
                << "Level" << p.level << " line " << r.line << " leads onto a record";
        }
    }
}
