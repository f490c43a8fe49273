// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelGenerator.h"

#include "FirstSigns.h"
#include "LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace virelda::levelgen {

namespace {

using namespace levelcheck;

// Budgets of states and memory only, so that a slower machine comes to the same verdicts.
CheckOptions checkOptions(const std::atomic<bool>* cancel)
{
    // The checker gets no time limit at all: maxSeconds and maxSecondsOnceWon are both 0. Only
    // 2,000,000 states and 512 MiB bound it, and only the cancel flag can stop it earlier.
    CheckOptions options;
    options.stopAtLevelTime = true;
    options.limits.maxStates = 2'000'000;
    options.limits.maxBytes = std::size_t(512) << 20;
    options.limits.maxSeconds = 0;
    options.limits.maxSecondsOnceWon = 0; // the route searched to its end, however long it takes
    options.limits.cancel = cancel;
    return options;
}

// The soft-lock and first-play checks get their own budgets: 400,000 states, 512 MiB and 600
// seconds.
FairnessOptions fairnessLimits(const std::atomic<bool>* cancel)
{
    FairnessOptions options;
    options.limits.maxStates = 400'000;
    options.limits.maxBytes = std::size_t(512) << 20;
    options.limits.maxSeconds = 600;
    options.limits.cancel = cancel;
    return options;
}

// From 3 times the first play at 1 to 1.05 times at 10.
double marginAt(double difficulty)
{
    const double easier = 10.0 - difficulty;
    return 1.05 + 0.11 * easier + 0.012 * easier * easier;
}

// The design is taken by value, so the caller's copy keeps its own time. 150 s is written as 2
// minutes 30 seconds.
std::string bytesWithTime(LevelDesign design, int seconds)
{
    design.minutes = std::int16_t(seconds / 60);
    design.seconds = std::int16_t(seconds % 60);
    return writeLevel(design);
}

std::uint64_t draftSeed(const GeneratorOptions& o, int draft)
{
    // Every option goes into the seed, so that neighbouring sizes or difficulties do not
    // share their drafts.
    std::uint64_t h = o.seed * 0x9E3779B97F4A7C15ull;
    // Each option and the draft number are folded into the hash in turn, so changing any one of
    // them changes every draft's seed.
    for (const std::uint64_t part : {std::uint64_t(o.difficulty), std::uint64_t(o.width), std::uint64_t(o.height),
                                     std::uint64_t(o.kinds), std::uint64_t(draft)})
        h = (h ^ part) * 0x100000001B3ull + 0x632BE59BD9B4E019ull;
    return h;
}

} // namespace

int levelTimeFor(double firstPlaySeconds, double difficulty)
{
    // Example: a first play of 47 s at difficulty 5 gives 47 × 1.9 = 89.3, and 8.93 tens round up
    // to 90 s. The small subtraction keeps a product that lands a hair above a multiple of 10 from
    // rounding up a whole step. No level gets less than 10 s.
    return std::max(10, int(std::ceil(firstPlaySeconds * marginAt(difficulty) / 10.0 - 1e-9)) * 10);
}

LevelVerdict judgeLevel(std::string_view bytes, const std::atomic<bool>* cancel)
{
    // The checks run in a fixed order, and the first that fails ends the verdict. failure
    // therefore names one check, and the checks after it are skipped.
    LevelVerdict v;
    v.check = checkLevelData(bytes, checkOptions(cancel));
    if (!v.check.loaded) {
        v.failure = "not loaded: " + v.check.loadError;
        return v;
    }
    if (!v.check.warnings.empty()) {
        v.failure = "warning: " + v.check.warnings.front().text;
        return v;
    }
    // fits() is also false when the search was undecided; unknown() tells the two apart here.
    if (!v.check.fits()) {
        v.failure = v.check.unknown() ? "not decided" : "not winnable in time";
        return v;
    }
    // The fairness checks build on the check's result, so they run only for levels already proven
    // winnable in time.
    v.fairness = checkFairness(bytes, v.check, fairnessLimits(cancel));
    if (!v.fairness.softLocks.complete) {
        v.failure = "soft-lock search incomplete";
        return v;
    }
    if (v.fairness.anyUnsignedSoftLock()) {
        v.failure = "unsigned soft-lock: " + v.fairness.softLocks.locks.front().text;
        return v;
    }
    if (!v.fairness.firstPlayed || !v.fairness.firstPlay.reachedExit) {
        v.failure = "first play stuck: " + v.fairness.firstPlay.stuck;
        return v;
    }
    if (v.fairness.firstPlay.seconds > double(v.check.levelSeconds)) {
        v.failure = "first play too slow";
        return v;
    }
    if (const std::vector<SignlessKind> unsigned_ = kindsMetBeforeTheirSign(bytes); !unsigned_.empty()) {
        v.failure = "unsigned kind: " + unsigned_.front().text;
        return v;
    }
    // A level passes only when, after every other check, its difficulty could be scored.
    v.difficulty = levelDifficulty(bytes, v.check, v.fairness);
    v.passed = v.difficulty.known;
    if (!v.passed)
        v.failure = "no difficulty";
    return v;
}

GeneratedLevel generateLevel(const GeneratorOptions& options)
{
    const int d = std::clamp(options.difficulty, 1, 10);
    LayoutOptions layout;
    layout.difficulty = d;
    layout.width = std::clamp(options.width, MinWidth, MaxSide);
    layout.height = std::clamp(options.height, MinHeight, MaxSide);
    layout.kinds = options.kinds;

    GeneratedLevel best;
    // How far the kept level's score lies from the difficulty. It is 1e9 until a level is kept, so
    // the first draft that comes within 1 is always taken.
    double bestOff = 1e9;
    for (int draft = 0; draft < options.maxDrafts; ++draft) {
        // Cancelling returns no level, even when one was already kept.
        if (options.cancel && options.cancel->load()) {
            best = {};
            best.cancelled = true;
            best.error = "Abgebrochen.";
            return best;
        }
        if (options.progress)
            options.progress(draft);
        // Each draft has its own generator, seeded from the options and its number. Draft 7
        // therefore draws the same design whatever happened to drafts 0 to 6.
        GeneratorRandom random(draftSeed(options, draft));
        const std::optional<LevelDesign> design = drawLevel(layout, random);
        if (!design)
            continue;
        // The drawn design carries the 60 minutes that write() gives it. This first verdict
        // therefore measures the first play with the level time out of the way.
        const LevelVerdict draftVerdict = judgeLevel(writeLevel(*design), options.cancel);
        if (!draftVerdict.passed)
            continue;
        // The level time within the difficulty's band of margins that brings the score
        // closest to the difficulty; the margin still shrinks from one difficulty to the next.
        const double firstPlay = draftVerdict.fairness.firstPlay.seconds;
        int seconds = levelTimeFor(firstPlay, d);
        DifficultyFigures figures = draftVerdict.difficulty;
        double off = 1e9;
        // The times tried run in steps of 10 s, from the shorter margin of d + 0.45 to the longer
        // one of d − 0.45. At a first play of 47 s and difficulty 5 these are 90 s and 100 s. Each
        // time sets the tightness and is scored, and on a tie the shorter time stays.
        for (int t = levelTimeFor(firstPlay, d + 0.45); t <= levelTimeFor(firstPlay, d - 0.45); t += 10) {
            figures.tightness = firstPlay / double(t);
            const double o = std::abs(difficultyScore(figures) - d);
            if (o < off - 1e-9) {
                off = o;
                seconds = t;
            }
        }
        // A draft is dropped when no time brings its score within 1, or when it cannot beat the
        // level already kept.
        if (off > 1.0 || off >= bestOff)
            continue;
        std::string bytes = bytesWithTime(*design, seconds);
        // The level is judged again at its chosen time, because the time changes whether the first
        // play fits and what the score is. The rejudged score, not the estimate, must lie within
        // 1, and it becomes bestOff.
        const LevelVerdict verdict = judgeLevel(bytes, options.cancel);
        if (!verdict.passed || std::abs(verdict.difficulty.score - d) > 1.0)
            continue;
        best.ok = true;
        best.bytes = std::move(bytes);
        best.design = *design;
        best.design.minutes = std::int16_t(seconds / 60);
        best.design.seconds = std::int16_t(seconds % 60);
        best.difficulty = verdict.difficulty;
        best.drafts = draft + 1;
        best.levelSeconds = seconds;
        bestOff = std::abs(verdict.difficulty.score - d);
        // Within 0.5 the drafting stops. Otherwise drafts go on until maxDrafts, looking for a
        // closer level.
        if (bestOff <= 0.5)
            break;
    }
    // When no level was kept, a cancel seen after the last draft is reported as a cancel rather
    // than as a failure to find one.
    if (!best.ok) {
        if (options.cancel && options.cancel->load()) {
            best.cancelled = true;
            best.error = "Abgebrochen.";
        } else {
            best.error = "Kein passendes Level gefunden: versuche eine andere Größe, andere Objekte oder einen "
                         "anderen Startwert.";
        }
    }
    return best;
}

} // namespace virelda::levelgen
