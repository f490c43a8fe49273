// SPDX-License-Identifier: GPL-3.0-or-later
// virelda_levelgen_seeds: the generator over many seeds, each level judged again by the
// checker on its own bytes (winnable in time, soft-lock search complete with no unsigned
// trap, the first play in time, a sign before every kind, the score within 1 of the
// difficulty), with the seconds each level took to make.
//
//   virelda_levelgen_seeds [--seeds N] [--difficulties 2,5,9] [--size WxH]
//   virelda_levelgen_seeds --bench     40x30 at 5 and 99x99 at 9, five seeds each, against
//                                      their budgets of 5 s and 30 s
// Exit status 0 when every level passed (and, with --bench, kept its budget), 1 otherwise.

#include "LevelGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace virelda;
using namespace virelda::levelgen;

namespace {

struct Run {
    int difficulty;
    int width;
    int height;
    int seeds;
    double budget; // seconds for the slowest level; 0 for none
};

bool runOne(const Run& run)
{
    int passed = 0;
    double slowest = 0;
    double total = 0;
    double lowest = 10;
    double highest = 0;
    for (int seed = 1; seed <= run.seeds; ++seed) {
        GeneratorOptions options;
        options.difficulty = run.difficulty;
        options.width = run.width;
        options.height = run.height;
        options.seed = std::uint64_t(seed);
        const auto t0 = std::chrono::steady_clock::now();
        const GeneratedLevel level = generateLevel(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        slowest = std::max(slowest, seconds);
        total += seconds;
        if (!level.ok) {
            std::printf("  seed %d: %s\n", seed, level.error.c_str());
            continue;
        }
        const LevelVerdict verdict = judgeLevel(level.bytes);
        const double score = verdict.difficulty.score;
        if (!verdict.passed || std::abs(score - run.difficulty) > 1.0) {
            std::printf("  seed %d: %s, difficulty %.1f\n", seed, verdict.passed ? "passed" : verdict.failure.c_str(),
                        score);
            continue;
        }
        lowest = std::min(lowest, score);
        highest = std::max(highest, score);
        ++passed;
    }
    const bool inBudget = run.budget <= 0 || slowest <= run.budget;
    std::string budget;
    if (run.budget > 0)
        budget = " (budget " + std::to_string(int(run.budget)) + " s: " + (inBudget ? "kept)" : "MISSED)");
    std::printf("difficulty %d, %dx%d: %d of %d passed, scores %.1f to %.1f, %.2f s a level on average, "
                "%.2f s the slowest%s\n",
                run.difficulty, run.width, run.height, passed, run.seeds, lowest, highest, total / run.seeds, slowest,
                budget.c_str());
    std::fflush(stdout);
    return passed == run.seeds && inBudget;
}

} // namespace

int main(int argc, char** argv)
{
    int seeds = 50;
    std::vector<int> difficulties = {2, 5, 9};
    int width = 40;
    int height = 30;
    bool bench = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--bench") {
            bench = true;
        } else if (arg == "--seeds" && !value.empty()) {
            seeds = std::max(1, std::atoi(value.c_str()));
            ++i;
        } else if (arg == "--size" && std::sscanf(value.c_str(), "%dx%d", &width, &height) == 2) {
            ++i;
        } else if (arg == "--difficulties" && !value.empty()) {
            difficulties.clear();
            for (std::size_t at = 0; at < value.size();) {
                difficulties.push_back(std::atoi(value.c_str() + at));
                const std::size_t comma = value.find(',', at);
                at = comma == std::string::npos ? value.size() : comma + 1;
            }
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: virelda_levelgen_seeds [--seeds N] [--difficulties 2,5,9] [--size WxH] | --bench\n");
            return 2;
        }
    }
    std::vector<Run> runs;
    if (bench) {
        runs = {{5, 40, 30, 5, 5.0}, {9, 99, 99, 5, 30.0}};
    } else {
        for (const int d : difficulties)
            runs.push_back({d, width, height, seeds, 0});
    }
    bool ok = true;
    for (const Run& run : runs)
        ok = runOne(run) && ok;
    return ok ? 0 : 1;
}
