// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level as the game loads it, and the comparison of two loaded levels cell by cell.

#include "HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace virelda::test {

// A fresh game that has loaded the bytes. Fresh games on the headless host all draw the
// same background, so two loads of the same level give the same map.
inline std::unique_ptr<HeadlessGame<>> loadedGame(std::string_view bytes)
{
    auto game = std::make_unique<HeadlessGame<>>();
    game->game.LoadLevelData(bytes);
    return game;
}

// Everything a loaded level holds for the player: every cell of every grid, the level time
// and the start.
inline void expectSameLevel(const Game& expected, const Game& actual, const std::string& what)
{
    const LevelMap& a = expected.map();
    const LevelMap& b = actual.map();
    int differences = 0;
    for (int row = 0; row <= MapLast && differences < 5; ++row) {
        for (int col = 0; col <= MapLast && differences < 5; ++col) {
            const bool same = a.Tiles.get(row, col) == b.Tiles.get(row, col) &&
                              a.Transparent.get(row, col) == b.Transparent.get(row, col) &&
                              a.WarpTargetX.get(row, col) == b.WarpTargetX.get(row, col) &&
                              a.WarpTargetY.get(row, col) == b.WarpTargetY.get(row, col) &&
                              a.SignTexts.get(row, col) == b.SignTexts.get(row, col);
            if (!same) {
                ++differences;
                ADD_FAILURE() << what << ": cell column " << col << ", row " << row << " holds tile "
                              << b.Tiles.get(row, col) << ", expected " << a.Tiles.get(row, col);
            }
        }
    }
    EXPECT_EQ(expected.state().Minutes, actual.state().Minutes) << what;
    EXPECT_EQ(expected.state().Seconds, actual.state().Seconds) << what;
    EXPECT_EQ(expected.state().StartX, actual.state().StartX) << what;
    EXPECT_EQ(expected.state().StartY, actual.state().StartY) << what;
}

} // namespace virelda::test
