// SPDX-License-Identifier: GPL-3.0-or-later
// Generated levels over a spread of seeds, difficulties, sizes and object kinds: each one
// passes the checker again on its own bytes, scores within 1 of its difficulty, holds only
// the kinds asked for, has no sealed pocket, no wall standing alone and no key, bomb or
// switch without its door, wall or laser; the same options give the same bytes.

#include "KeyPress.h"
#include "LevelGenerator.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <utility>

using namespace virelda;
using namespace virelda::levelgen;

namespace {

std::optional<ObjectKind> kindOf(TileCode t)
{
    for (const DoorRule& rule : kDoorRules)
        if (t == rule.door || t == rule.key)
            return ObjectKind::Doors;
    if (t == Tile::Bomb || t == Tile::LightWall)
        return ObjectKind::Bombs;
    if (laserColour(t) != LaserColour::None || switchColour(t) != LaserColour::None)
        return ObjectKind::Lasers;
    if (isOneWay(t))
        return ObjectKind::OneWay;
    if (t == Tile::Transporter)
        return ObjectKind::Transporters;
    if (t == Tile::Darkness)
        return ObjectKind::Darkness;
    return std::nullopt;
}

TileCode tileAt(const LevelDesign& design, int x, int y)
{
    const std::optional<LevelObject>& o = design.object(x, y);
    return o ? o->tile : TileCode(Tile::Floor);
}

void expectSoundShape(const LevelDesign& design, const GeneratorOptions& o)
{
    const auto inside = [&](int x, int y) { return x >= 1 && y >= 1 && x <= o.width && y <= o.height; };
    // The rim is wall all round, so nothing inside is open to the random background.
    for (int x = 1; x <= o.width; ++x)
        for (const int y : {1, o.height})
            EXPECT_EQ(tileAt(design, x, y), Tile::Wall) << x << "," << y;
    for (int y = 1; y <= o.height; ++y)
        for (const int x : {1, o.width})
            EXPECT_EQ(tileAt(design, x, y), Tile::Wall) << x << "," << y;

    // Every cell that is not wall can be reached from the start, walking through every
    // object and taking every transporter; every wall touches another wall.
    ASSERT_TRUE(design.start.has_value());
    std::set<std::pair<int, int>> seen{{design.start->x, design.start->y}};
    std::deque<std::pair<int, int>> queue{{design.start->x, design.start->y}};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        std::vector<std::pair<int, int>> next{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        if (const std::optional<LevelObject>& here = design.object(x, y); here && here->tile == Tile::Transporter)
            next.push_back({here->warpX, here->warpY});
        for (const auto& [nx, ny] : next)
            if (inside(nx, ny) && tileAt(design, nx, ny) != Tile::Wall && seen.insert({nx, ny}).second)
                queue.push_back({nx, ny});
    }
    for (int y = 1; y <= o.height; ++y)
        for (int x = 1; x <= o.width; ++x) {
            if (tileAt(design, x, y) != Tile::Wall) {
                EXPECT_TRUE(seen.count({x, y})) << "sealed off: " << x << "," << y;
                continue;
            }
            bool joined = false;
            for (const auto& [nx, ny] :
                 {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}})
                joined = joined || (inside(nx, ny) && tileAt(design, nx, ny) == Tile::Wall);
            EXPECT_TRUE(joined) << "a wall on its own: " << x << "," << y;
        }
}

// Only the kinds asked for, and each key, bomb and switch with the door, wall or laser it
// is for; a key for no door only as a decoy at difficulty 7 and up.
void expectObjectsThatPlayAPart(const LevelDesign& design, const GeneratorOptions& o)
{
    std::map<TileCode, int> count;
    for (int y = 1; y <= o.height; ++y)
        for (int x = 1; x <= o.width; ++x) {
            const TileCode t = tileAt(design, x, y);
            ++count[t];
            if (const std::optional<ObjectKind> kind = kindOf(t)) {
                EXPECT_TRUE(hasKind(o.kinds, *kind)) << kindName(*kind) << " at " << x << "," << y;
            }
        }
    EXPECT_EQ(count[Tile::Exit], 1);
    EXPECT_EQ(count[Tile::Bomb], count[Tile::LightWall]);
    for (const DoorRule& rule : kDoorRules) {
        EXPECT_LE(count[rule.door], count[rule.key]);
        if (o.difficulty < 7) {
            EXPECT_EQ(count[rule.key], count[rule.door] > 0 ? 1 : 0);
        }
    }
    for (int code = 0; code < TileCount; ++code)
        if (switchColour(code) != LaserColour::None) {
            int lasers = 0;
            for (int beam = 0; beam < TileCount; ++beam)
                lasers += laserColour(beam) == switchColour(code) ? count[TileCode(beam)] : 0;
            EXPECT_EQ(count[TileCode(code)] > 0, lasers > 0) << "switch " << code;
        }
}

GeneratorOptions sample(int difficulty, int width, int height, KindSet kinds, std::uint64_t seed)
{
    GeneratorOptions o;
    o.difficulty = difficulty;
    o.width = width;
    o.height = height;
    o.kinds = kinds;
    o.seed = seed;
    return o;
}

TEST(GeneratedLevels, passTheCheckerScoreWithinOneOfTheirDifficultyAndLookDesigned)
{
    const KindSet doorsAndBombs = kindBit(ObjectKind::Doors) | kindBit(ObjectKind::Bombs);
    std::vector<GeneratorOptions> samples;
    for (const int difficulty : {2, 5, 9})
        for (std::uint64_t seed = 1; seed <= 3; ++seed)
            samples.push_back(sample(difficulty, 40, 30, AllKinds, seed));
    samples.push_back(sample(2, 15, 11, AllKinds, 7));
    samples.push_back(sample(7, 63, 41, AllKinds, 4));
    samples.push_back(sample(4, 30, 22, doorsAndBombs, 9));
    samples.push_back(sample(3, 25, 25, 0, 2));

    for (const GeneratorOptions& o : samples) {
        SCOPED_TRACE("difficulty " + std::to_string(o.difficulty) + ", " + std::to_string(o.width) + "x" +
                     std::to_string(o.height) + ", " + kindsText(o.kinds) + ", seed " + std::to_string(o.seed));
        const GeneratedLevel level = generateLevel(o);
        ASSERT_TRUE(level.ok) << level.error;
        EXPECT_EQ(level.bytes, writeLevel(level.design));
        EXPECT_EQ(level.levelSeconds % 10, 0);
        EXPECT_EQ(level.levelSeconds, level.design.minutes * 60 + level.design.seconds);

        const LevelVerdict verdict = judgeLevel(level.bytes);
        EXPECT_TRUE(verdict.passed) << verdict.failure;
        EXPECT_TRUE(verdict.fairness.softLocks.complete);
        EXPECT_NEAR(verdict.difficulty.score, o.difficulty, 1.0);
        // The level time is the first play's with the margin of a difficulty within half a
        // step of the one asked for.
        const double firstPlay = verdict.fairness.firstPlay.seconds;
        EXPECT_GE(level.levelSeconds, levelTimeFor(firstPlay, o.difficulty + 0.5));
        EXPECT_LE(level.levelSeconds, levelTimeFor(firstPlay, o.difficulty - 0.5));

        expectSoundShape(level.design, o);
        expectObjectsThatPlayAPart(level.design, o);
    }
}

TEST(GeneratedLevels, theSameOptionsGiveTheSameBytesAndAnotherSeedAnotherLevel)
{
    const GeneratorOptions options = sample(6, 35, 25, AllKinds, 11);
    GeneratorOptions other = options;
    other.seed = 12;
    const GeneratedLevel first = generateLevel(options);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(generateLevel(options).bytes, first.bytes);
    EXPECT_NE(generateLevel(other).bytes, first.bytes);
}

TEST(GeneratedLevels, aCancelStopsTheGeneratorAtOnce)
{
    std::atomic<bool> cancel{true};
    GeneratorOptions options;
    options.cancel = &cancel;
    const GeneratedLevel level = generateLevel(options);
    EXPECT_FALSE(level.ok);
    EXPECT_TRUE(level.cancelled);
}

} // namespace
