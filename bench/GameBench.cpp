// SPDX-License-Identifier: GPL-3.0-or-later
// How long the rules take for what the player does most: a key press, and loading a level.

#include "HeadlessGame.h"
#include "LevelFile.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

using namespace virelda;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const std::string& level13()
{
    static const std::string bytes = readFile(std::string(VIRELDA_LEVELS_DIR) + "/Level13.lev");
    return bytes;
}

// A host that does what the main window does with a view cell: remember its picture.
struct QuietHost : HeadlessHost {
    QuietHost() { levelTimeWindowSeconds = 0; }
};

// An arrow key through the rules: the move, the reveal and the redraw of all 165 cells.
void BM_KeyDownArrow(benchmark::State& state)
{
    HeadlessGame<QuietHost> play;
    play.game.LoadLevelData("SEC0\r\nMIN9\r\n50.50.S\r\n");
    int key = Key::Right;
    for (auto _ : state) {
        play.game.KeyDown(key);
        key = key == Key::Right ? Key::Left : Key::Right;
        benchmark::DoNotOptimize(play.host.view[FigureCell]);
    }
}
BENCHMARK(BM_KeyDownArrow);

// A key the figure bumps into a wall with: the rules stop early.
void BM_KeyDownIntoWall(benchmark::State& state)
{
    HeadlessGame<QuietHost> play;
    play.game.LoadLevelData("SEC0\r\nMIN9\r\n50.50.S\r\n51.50.B\r\n");
    for (auto _ : state)
        play.game.KeyDown(Key::Right);
}
BENCHMARK(BM_KeyDownIntoWall);

// Loading the largest shipped level without the level-time window: read, parse,
// background fill, reveal, draw.
void BM_LoadLevel13(benchmark::State& state)
{
    if (level13().empty()) {
        state.SkipWithError("Level13.lev not found");
        return;
    }
    HeadlessGame<QuietHost> play;
    for (auto _ : state)
        play.game.LoadLevelData(level13());
}
BENCHMARK(BM_LoadLevel13)->Unit(benchmark::kMicrosecond);

void BM_ParseLevel13(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parseLevelFile(level13()));
}
BENCHMARK(BM_ParseLevel13)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
