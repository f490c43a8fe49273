// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty score ranks the shipped levels in the order they are played.

#include "Difficulty.h"
#include "LevelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

using namespace virelda;
using namespace virelda::levelcheck;

namespace {

// Ranks from 1, ties sharing the mean of their ranks.
std::vector<double> ranks(const std::vector<double>& values)
{
    // Sorts indices by value, then gives each run of equal values the mean of their 1-based
    // positions. For {5, 3, 5} the order is {1, 0, 2}, index 1 gets rank 1, and the run at
    // positions 1 to 2 gets (1 + 2) / 2 + 1 = 2.5, so the ranks are {2.5, 1, 2.5}.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // std::sort is not stable, but every member of a run of equal values gets the same rank, so
    // their order inside the run does not matter.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> rank(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        for (std::size_t k = i; k <= j; ++k)
            rank[order[k]] = (double(i) + double(j)) / 2.0 + 1.0;
        i = j + 1;
    }
    return rank;
}

double pearson(const std::vector<double>& a, const std::vector<double>& b)
{
    // If every value in a or b is equal, aa or bb is 0 and ab is 0 too, so the result is 0/0,
    // which is NaN, and the EXPECT_GE on rho fails.
    const double n = double(a.size());
    const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
    const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

TEST(Difficulty, ranksTheShippedLevelsInTheirOrderWithASpearmanRhoOfAtLeastPointEight)
{
    std::vector<double> order;
    std::vector<double> scores;
    for (int n = 1; n <= 13; ++n) {
        // Levels 1 to 13 are read in their playing order, and n itself is the order value that
        // gets ranked.
        const std::string path = std::string(VIRELDA_LEVELS_DIR) + "/Level" + std::to_string(n) + ".lev";
        std::string bytes;
        std::string error;
        ASSERT_TRUE(readLevelFile(path, bytes, error)) << path << ": " << error;
        CheckOptions options;
        options.stopAtLevelTime = true;
        const LevelCheck check = checkLevelData(bytes, options);
        // The fairness check uses options derived from the same CheckOptions, so both checks stop
        // at the level time.
        const Fairness fairness = checkFairness(bytes, check, fairnessOptions(options));
        const DifficultyFigures figures = levelDifficulty(bytes, check, fairness);
        ASSERT_TRUE(figures.known) << path;
        EXPECT_GE(figures.score, 1.0) << path;
        EXPECT_LE(figures.score, 10.0) << path;
        order.push_back(n);
        scores.push_back(figures.score);
    }
    // The Pearson correlation of the two rank lists is Spearman's rho: 1 means the scores rise in
    // exactly the playing order.
    const double rho = pearson(ranks(order), ranks(scores));
    EXPECT_GE(rho, 0.8);
    // The first level is the easiest and the last ones the hardest, whatever the ties.
    EXPECT_EQ(*std::min_element(scores.begin(), scores.end()), scores.front());
    EXPECT_EQ(*std::max_element(scores.begin(), scores.end()), scores.back());
}

TEST(Difficulty, lessTimeToSpareOrMoreObjectsOnTheRouteNeverScoreLower)
{
    DifficultyFigures base;
    base.known = true;
    base.routePresses = 100;
    base.objectsOnRoute = 3;
    base.firstPlayPresses = 300;
    base.detour = 3.0;
    base.tightness = 0.5;
    const double score = difficultyScore(base);
    DifficultyFigures tighter = base;
    tighter.tightness = 0.9;
    DifficultyFigures moreObjects = base;
    moreObjects.objectsOnRoute = 7;
    DifficultyFigures trivial = base;
    trivial.tightness = 0.1;
    trivial.objectsOnRoute = 0;
    trivial.firstPlayPresses = 10;
    trivial.detour = 1.0;
    EXPECT_GT(difficultyScore(tighter), score);
    EXPECT_GT(difficultyScore(moreObjects), score);
    // The trivial figures must land exactly on 1.0, the bottom of the 1 to 10 range that the
    // shipped levels are checked against.
    EXPECT_EQ(difficultyScore(trivial), 1.0);
}

} // namespace
