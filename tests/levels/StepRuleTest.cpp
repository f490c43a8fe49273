// SPDX-License-Identifier: GPL-3.0-or-later
// The game and the checker's search decide a key press with the same rule: from random
// situations in the shipped levels and the fuzz corpus, every press leaves the game and the
// search state in the same place, with the same keys, bombs, light walls and lasers. And what a
// press does afterwards (the blast, the switches) is read by the checker from the game's own
// rules, so that its verdict follows a change made there alone.

#include "AsciiLevel.h"
#include "CompactLevel.h"
#include "HeadlessGame.h"
#include "LevelCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

using namespace virelda;
using namespace virelda::levelcheck;

namespace {

std::vector<std::string> levelFiles()
{
    std::vector<std::string> files;
    for (const char* dir : {VIRELDA_LEVELS_DIR, VIRELDA_FUZZ_CORPUS_DIR, VIRELDA_FUZZ_CORPUS_DIR "/regressions"})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".lev")
                files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One situation of a level, as the game holds it and as the search holds it.
class Situation {
public:
    Situation(std::string bytes)
        : m_bytes(std::move(bytes))
    {
        load();
        m_loaded = m_play->game.map();
        m_level = std::make_unique<CompactLevel>(m_loaded);
        // Objects by kind, so that rare ones (a violet key, a switch) are met as often as walls.
        std::map<TileCode, std::vector<Position>> byKind;
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x)
                if (const TileCode t = m_loaded.Tiles.ref(y, x); !isBackgroundFloor(t))
                    byKind[t].push_back({x, y});
        for (auto& [tile, cells] : byKind)
            m_objects.push_back(std::move(cells));
    }

    const CompactLevel& level() const { return *m_level; }

    // A random situation: the figure somewhere (often beside an object), some keys, some
    // lasers off, some bombs carried and taken, some light walls blown.
    std::vector<Word> randomState(std::mt19937& rng) const
    {
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
        Position at{int(rng() % 100), int(rng() % 100)};
        if (!m_objects.empty() && chance(0.8)) {
            const std::vector<Position>& kind = m_objects[rng() % m_objects.size()];
            const Position o = kind[rng() % kind.size()];
            at = {std::clamp(o.x + int(rng() % 3) - 1, 0, 99), std::clamp(o.y + int(rng() % 3) - 1, 0, 99)};
        }
        std::vector<Word> s = m_level->initialState(at);
        CompactLevel::setKeys(s.data(), unsigned(rng() % 8));
        CompactLevel::setLasersOff(s.data(), unsigned(rng() % 4));
        CompactLevel::setCarried(s.data(), unsigned(rng() % 3));
        for (int i = 0; i < m_level->bombCount(); ++i)
            if (chance(0.3))
                m_level->takeBomb(s.data(), i);
        for (int i = 0; i < m_level->lightWallCount(); ++i)
            if (chance(0.3))
                m_level->blowLightWall(s.data(), i);
        return s;
    }

    // Puts the game into the situation the search state describes.
    Game& gameIn(const Word* s)
    {
        if (!m_play->game.levelInPlay())
            load();
        Game& game = m_play->game;
        LevelMap& map = game.map();
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x)
                map.Tiles.set(y, x, m_level->tileAt(s, x, y));
        GameState& state = game.state();
        const Position p = CompactLevel::position(s);
        state.PlayerX = std::int16_t(p.x);
        state.PlayerY = std::int16_t(p.y);
        const unsigned keys = CompactLevel::keys(s);
        state.HasGreenKey = keys & 1u;
        state.HasRedKey = keys & 2u;
        state.HasVioletKey = keys & 4u;
        state.Bombs = std::int16_t(CompactLevel::carried(s));
        state.InputLocked = false;
        m_play->host.victoryShown = false;
        return game;
    }

    // The press through the real rules; a bomb is waited out until it has exploded.
    void press(Press p)
    {
        m_play->press(keyCode(p));
        if (p == Press::Bomb)
            m_play->run(Timing::BombWait);
    }

    bool won() const { return m_play->host.victoryShown; }

    // Where the game and the search state differ, in words; empty when they agree.
    std::string difference(const Word* s) const
    {
        const Game& game = m_play->game;
        const GameState& state = game.state();
        std::ostringstream out;
        const Position p = CompactLevel::position(s);
        if (p.x != state.PlayerX || p.y != state.PlayerY)
            out << "figure at " << state.PlayerX << "," << state.PlayerY << ", search at " << p.x << "," << p.y << "; ";
        const unsigned keys =
            unsigned(state.HasGreenKey) | unsigned(state.HasRedKey) << 1 | unsigned(state.HasVioletKey) << 2;
        if (keys != CompactLevel::keys(s))
            out << "keys " << keys << " against " << CompactLevel::keys(s) << "; ";
        if (unsigned(state.Bombs) != CompactLevel::carried(s))
            out << "bombs " << state.Bombs << " against " << CompactLevel::carried(s) << "; ";
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                const TileCode before = m_loaded.Tiles.ref(y, x);
                if (before != Tile::Bomb && before != Tile::LightWall && laserColour(before) == LaserColour::None)
                    continue;
                const TileCode inGame = game.map().Tiles.ref(y, x);
                const TileCode inSearch = m_level->tileAt(s, x, y);
                if (inGame != inSearch)
                    out << "cell " << x << "," << y << " is " << inGame << " against " << inSearch << "; ";
            }
        }
        return out.str();
    }

private:
    void load()
    {
        m_play = std::make_unique<HeadlessGame<>>();
        m_play->host.onLevelClock = nullptr; // the clock plays no part in where a press leads
        m_play->game.LoadLevelData(m_bytes);
    }

    std::string m_bytes;
    std::unique_ptr<HeadlessGame<>> m_play;
    LevelMap m_loaded;
    std::unique_ptr<CompactLevel> m_level;
    std::vector<std::vector<Position>> m_objects;
};

} // namespace

TEST(StepRule, gameAndSearchAgreeOnEveryPressFromRandomSituations)
{
    std::mt19937 rng(20261213);
    const char* pressNames = "LURDB_";
    for (const std::string& file : levelFiles()) {
        SCOPED_TRACE(file);
        Situation situation(readBytes(file));
        int failures = 0;
        for (int sample = 0; sample < 100 && failures < 3; ++sample) {
            const std::vector<Word> before = situation.randomState(rng);
            for (Press p : kAllPresses) {
                std::vector<Word> s = before;
                situation.gameIn(s.data());
                situation.press(p);
                const CompactLevel::Step step = situation.level().apply(s.data(), p);
                const Position at = CompactLevel::position(before.data());
                if (step.won != situation.won()) {
                    ADD_FAILURE() << "press " << pressNames[int(p)] << " at " << at.x << "," << at.y << ": game "
                                  << (situation.won() ? "won" : "did not win") << ", search "
                                  << (step.won ? "won" : "did not");
                    ++failures;
                } else if (!step.won) {
                    const std::string diff = situation.difference(s.data());
                    if (!diff.empty()) {
                        ADD_FAILURE() << "press " << pressNames[int(p)] << " at " << at.x << "," << at.y << ": "
                                      << diff;
                        ++failures;
                    }
                }
            }
        }
    }
}

// Each level is won exactly when one effect of the game's rules reaches a certain cell. The
// checker's verdict and its replay through the real game must follow that effect, whatever
// it is: neither side keeps a copy of its own.
TEST(StepRule, theCheckersVerdictFollowsTheGamesBlastAndSwitches)
{
    auto blasts = [](CellPosition bomb, CellPosition cell) {
        for (const CellPosition& c : blastCells(bomb))
            if (c == cell)
                return true;
        return false;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool winnable; // by the effect as the game has it
    };
    const Case cases[] = {
        // The only bomb must take both light walls at once: the one below it and the one
        // diagonally beside it.
        {"oneBombForALightWallBelowAndOneDiagonal", test::asciiLevel(1, 0, R"(
#####
#So##
##LL#
###E#
#####)"),
         blasts({3, 2}, {3, 3}) && blasts({3, 2}, {4, 3})},
        // The red switch clears the red laser in the corridor below the start.
        {"redSwitchClearsTheRedLaser", test::asciiLevel(1, 0, R"(
#####
#Sx##
#.###
#|###
#E###
#####)"),
         switchClears(LaserColour::Red, Tile::RedLaserVertical, 2, 4)},
        // The blue switch leaves the red laser standing.
        {"blueSwitchLeavesTheRedLaser", test::asciiLevel(1, 0, R"(
#####
#SX##
#.###
#|###
#E###
#####)"),
         switchClears(LaserColour::Blue, Tile::RedLaserVertical, 2, 4)},
        // A transporter leads onto row 0, where the way to the exit runs through a red laser
        // that the switch cannot reach.
        {"switchesDoNotReachRowZero",
         test::asciiLevel(1, 0, R"(##.|E#
######
#xS.W#
######)",
                          {test::record(5, 2, "WA.03.00")}, 1, 0),
         switchClears(LaserColour::Red, Tile::RedLaserVertical, 4, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const LevelCheck c = checkLevelData(k.bytes);
        ASSERT_TRUE(c.loaded);
        EXPECT_EQ(c.solvable(), k.winnable);
        EXPECT_EQ(c.search.result, k.winnable ? SolveResult::Solved : SolveResult::Unwinnable);
    }
}
