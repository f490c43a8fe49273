// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level at a chosen difficulty that the checker itself has proven: winnable in its time,
// with every trap a sign warns of and the trap search complete, a sign before the first
// meeting with each kind of object, and a level time from the first play through the fog
// with a margin that shrinks as the difficulty rises. Drafts (LevelLayout.h) are drawn
// until one passes and scores within reach of the difficulty asked for.
//
// The same options give the same bytes: the draws come from the seed alone, and the
// checker is bounded by states and memory, never by the seconds a machine happens to take.

#include "Difficulty.h"
#include "LevelWriter.h"
#include "ObjectKinds.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace virelda::levelgen {

struct GeneratorOptions {
    int difficulty = 5; // 1 to 10
    int width = 40;     // 15 to 99
    int height = 30;    // 11 to 99
    KindSet kinds = AllKinds;
    std::uint64_t seed = 1;
    int maxDrafts = 60;
    const std::atomic<bool>* cancel = nullptr; // read between the checks and inside them
    std::function<void(int draft)> progress;   // called before each draft is checked
};

struct GeneratedLevel {
    bool ok = false;
    bool cancelled = false;
    std::string error; // German, when no level came out
    std::string bytes; // the level file, written by the game's level writer
    LevelDesign design;
    levelcheck::DifficultyFigures difficulty;
    int drafts = 0; // drawn until this one passed
    int levelSeconds = 0;
};

GeneratedLevel generateLevel(const GeneratorOptions& options);

// What every generated level must pass, all of it decided by the checker.
struct LevelVerdict {
    bool passed = false;
    std::string failure; // English, for the generator's own report: the first check that failed
    levelcheck::LevelCheck check;
    levelcheck::Fairness fairness;
    levelcheck::DifficultyFigures difficulty;
};

LevelVerdict judgeLevel(std::string_view bytes, const std::atomic<bool>* cancel = nullptr);

// The level time for a first play of `firstPlaySeconds` at the difficulty: its margin
// shrinks from 3 times at 1 to 1.05 times at 10, rounded up to 10 s.
int levelTimeFor(double firstPlaySeconds, double difficulty);

} // namespace virelda::levelgen
