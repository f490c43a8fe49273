// SPDX-License-Identifier: GPL-3.0-or-later
// The grids of a level: cells outside 0..100 do not exist, and the sparse grid of the sign
// texts reads and writes like a full one.

#include "LevelMap.h"

#include <gtest/gtest.h>

#include <string>

namespace virelda {
namespace {

template <class G> class TextGrids : public ::testing::Test { };
using TextGridKinds = ::testing::Types<Grid<std::string>, SparseGrid<std::string>>;
TYPED_TEST_SUITE(TextGrids, TextGridKinds);

TYPED_TEST(TextGrids, cellsOutsideTheMapAreNeitherReadNorWritten)
{
    TypeParam grid;
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {101, 5}, {5, 101}, {-1, 101}};
    for (const auto& [row, col] : outside) {
        grid.set(row, col, "weg");
        EXPECT_EQ(grid.get(row, col, "draußen"), "draußen") << row << ", " << col;
    }
    // Nothing wrapped round onto a neighbouring row.
    for (const auto& [row, col] : {std::pair{0, 100}, {1, 0}, {100, 4}, {4, 100}, {100, 100}, {0, 0}})
        EXPECT_EQ(grid.get(row, col), "") << row << ", " << col;
}

TYPED_TEST(TextGrids, aCellKeepsItsLastTextAndAnEmptyTextClearsIt)
{
    TypeParam grid;
    grid.set(100, 100, "Ecke");
    grid.set(0, 0, "Anfang");
    grid.set(7, 42, "erst");
    grid.set(7, 42, "dann");
    EXPECT_EQ(grid.get(7, 42, "x"), "dann");
    EXPECT_EQ(grid.get(42, 7, "x"), "");
    EXPECT_EQ(grid.get(100, 100), "Ecke");
    EXPECT_EQ(grid.get(0, 0), "Anfang");
    grid.set(7, 42, "");
    EXPECT_EQ(grid.get(7, 42, "x"), "");
}

} // namespace
} // namespace virelda
