// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the whole level check (proofs, search, soft-locks and first play) on a
// small walled level drawn from the bytes, with small budgets. A crash is a find; so is a
// route the search reports that the game does not win, or a search that reports fewer
// presses proven than its own route has. Such a find aborts with what went wrong.

#include "Fairness.h"
#include "LevelCheck.h"
#include "LevelWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace virelda;
using namespace virelda::levelcheck;

namespace {

// What a byte puts on a cell: floor more often than anything else, so that ways exist.
constexpr const char* kTokens[] = {"",   "",   "",   "",   "",   "",   "",   "",   "B",  "B",  "B2", "B2",
                                   "B2", "BO", "BO", "G",  "GK", "R",  "RK", "V",  "VK", "L1", "L2", "L3",
                                   "L4", "L5", "L6", "P1", "P2", "P3", "P4", "WA", "EX", "SI"};
constexpr unsigned kTokenCount = sizeof kTokens / sizeof kTokens[0];

// The bytes as a level: width, height, level time, start; then one byte a cell, row by row,
// and a transporter's destination from the byte after it.
LevelDesign drawLevel(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    auto next = [&]() -> unsigned { return at < size ? data[at++] : 0u; };
    const int width = 3 + int(next() % 12), height = 3 + int(next() % 8);
    LevelDesign design;
    const unsigned time = next();
    design.minutes = std::int16_t(time / 60 % 3);
    design.seconds = std::int16_t(time % 60);
    design.start = CellPosition{2 + int(next() % unsigned(width)), 2 + int(next() % unsigned(height))};
    for (int x = 1; x <= width + 2; ++x) {
        design.setObject(x, 1, LevelObject(Tile::Wall));
        design.setObject(x, height + 2, LevelObject(Tile::Wall));
    }
    for (int y = 2; y <= height + 1; ++y) {
        design.setObject(1, y, LevelObject(Tile::Wall));
        design.setObject(width + 2, y, LevelObject(Tile::Wall));
        for (int x = 2; x <= width + 1; ++x) {
            const std::string token = kTokens[next() % kTokenCount];
            if (token.empty() || CellPosition{x, y} == *design.start)
                continue;
            if (token == "WA") {
                const unsigned to = next();
                design.setObject(x, y,
                                 LevelObject(Tile::Transporter, std::int16_t(2 + int(to % unsigned(width))),
                                             std::int16_t(2 + int(to / 16 % unsigned(height)))));
            } else if (token == "SI") {
                design.setObject(x, y, LevelObject(Tile::Sign, 0, 0, "Vorsicht"));
            } else if (const auto tile = tileForToken(token)) {
                design.setObject(x, y, LevelObject(*tile));
            }
        }
    }
    design.setObject(design.start->x, design.start->y, LevelObject(Tile::Floor));
    return design;
}

[[noreturn]] void fail(const std::string& what, const std::string& bytes)
{
    std::fprintf(stderr, "\n%s\n%s\n", what.c_str(), bytes.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = writeLevel(drawLevel(data, size));
    CheckOptions options;
    options.stopAtLevelTime = (size % 2) == 0;
    options.limits.maxStates = 50'000;
    options.limits.maxSeconds = 2;
    options.limits.maxBytes = std::size_t(64) << 20;
    const LevelCheck check = checkLevelData(bytes, options);
    if (check.search.result == SolveResult::Solved) {
        if (!check.rulesReplay.won)
            fail("the game does not win with the search's presses", bytes);
        // By presses the shortest route's length is the bound; against the clock its time is.
        const int length = int(check.search.solution.presses.size());
        if (check.search.shortest && !options.stopAtLevelTime && check.search.pressesAtLeast != length)
            fail("the route's length is not the fewest presses reported", bytes);
        if (!options.stopAtLevelTime && check.search.pressesAtLeast > length)
            fail("the route is shorter than the fewest presses proven", bytes);
        if (options.stopAtLevelTime && check.search.shortest &&
            std::abs(check.estimatedSeconds - check.search.leastSeconds) > 1e-6)
            fail("the route's time is not the least time reported", bytes);
        if (options.stopAtLevelTime && check.estimatedSeconds < check.search.leastSeconds - 1e-6)
            fail("the route is quicker than the least time proven", bytes);
    }
    if (check.search.result != SolveResult::Solved && reasonText(check.search.reason).empty())
        fail("no reason for a level that was not won", bytes);

    FairnessOptions fairness = fairnessOptions(options);
    fairness.limits.maxStates = 50'000;
    fairness.limits.maxSeconds = 1;
    checkFairness(bytes, check, fairness);
    return 0;
}
