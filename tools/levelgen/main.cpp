// SPDX-License-Identifier: GPL-3.0-or-later
// virelda-levelgen --difficulty D --size WxH --objects LIST --seed N [--count K] [--out DIR]
// Writes levels that the level checker proves winnable in time, fair and signed, at a
// difficulty from 1 to 10. K levels take the seeds N, N+1, ...; the same arguments always
// give the same files. Exit status 0 when every level was written, 1 when one could not be
// made or saved, 2 on bad usage.

#include "LevelGenerator.h"
#include "LevelLayout.h"
#include "SafeSave.h"
#include "TimeText.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

using namespace virelda;
using namespace virelda::levelgen;

namespace {

// Writes the help to the given stream: standard output for --help, and standard error after a
// usage error.
void usage(std::ostream& out)
{
    out << "usage: virelda-levelgen --difficulty D --size WxH --objects LIST --seed N [--count K] [--out DIR]\n"
           "  --difficulty D  1 (a walk) to 10 (the hardest of the shipped levels and beyond)\n"
           "  --size WxH      columns and rows of the level, from 15x11 to 99x99\n"
           "  --objects LIST  comma-separated: doors,bombs,lasers,oneway,transporters,darkness; all; none\n"
           "  --seed N        the first seed; the same arguments always give the same levels\n"
           "  --count K       K levels, with the seeds N to N+K-1 (default 1)\n"
           "  --out DIR       the folder to write them to (default: the current folder)\n"
           "  --help          show this help and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "Every level is checked by the level checker: winnable in its time, no soft-lock\n"
           "without a sign (the search complete), a sign before the first meeting with each kind\n"
           "of object, and a level time from the first play through the fog. Its difficulty is\n"
           "the score of virelda-levelcheck --difficulty, within 1 of D.\n";
}

// std::from_chars must consume the whole text, so "12a", "" and " 12" all fail. A value that does
// not fit in T also fails, because from_chars then reports result_out_of_range.
template <class T> bool parseNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseSize(std::string_view text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && parseNumber(text.substr(0, x), width) &&
           parseNumber(text.substr(x + 1), height) && width >= MinWidth && width <= MaxSide && height >= MinHeight &&
           height <= MaxSide;
}

// Builds the name from the options after the seed is set, so each level of a run gets its own
// file. For example, difficulty 4, 31x21 and seed 7 give "level-d4-31x21-7.lev".
std::string fileName(const GeneratorOptions& o)
{
    return "level-d" + std::to_string(o.difficulty) + "-" + std::to_string(o.width) + "x" + std::to_string(o.height) +
           "-" + std::to_string(o.seed) + ".lev";
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorOptions options;
    bool haveDifficulty = false;
    bool haveSize = false;
    bool haveObjects = false;
    bool haveSeed = false;
    int count = 1;
    std::filesystem::path out = ".";
    // Every option except --help, -h and --version takes the next argument as its value. If an
    // option is given twice, the last one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // --help and --version end the program at once. Any option before them has already been
        // checked, and options after them are never looked at.
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        }
        if (arg == "--version") {
            std::cout << "virelda-levelgen " VIRELDA_VERSION "\n";
            return 0;
        }
        // The value check comes before the option name is known. So an unknown option in the last
        // place is reported as needing a value, not as a bad option.
        if (i + 1 >= argc) {
            std::cerr << "virelda-levelgen: " << arg << " needs a value\n";
            usage(std::cerr);
            return 2;
        }
        const std::string value = argv[++i];
        bool good = true;
        if (arg == "--difficulty") {
            // parseNumber writes into options.difficulty before the range test. An out-of-range
            // value still ends the program with status 2 below.
            good = parseNumber(value, options.difficulty) && options.difficulty >= 1 && options.difficulty <= 10;
            haveDifficulty = true;
        } else if (arg == "--size") {
            good = parseSize(value, options.width, options.height);
            haveSize = true;
        } else if (arg == "--objects") {
            // parseKinds returns no value for a bad list. value_or(0) only fills the field until
            // the error exit a few lines down.
            const std::optional<KindSet> kinds = parseKinds(value);
            good = kinds.has_value();
            options.kinds = kinds.value_or(0);
            haveObjects = true;
        } else if (arg == "--seed") {
            good = parseNumber(value, options.seed);
            haveSeed = true;
        } else if (arg == "--count") {
            // The count is limited to 1..1000 levels per run.
            good = parseNumber(value, count) && count >= 1 && count <= 1000;
        } else if (arg == "--out") {
            // The folder is not checked here; it is created just before the first level is
            // written.
            out = value;
        } else {
            std::cerr << "virelda-levelgen: bad option " << arg << "\n";
            usage(std::cerr);
            return 2;
        }
        if (!good) {
            std::cerr << "virelda-levelgen: bad value for " << arg << ": " << value << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    // Difficulty, size, objects and seed have no defaults; leaving out any of them is a usage
    // error.
    if (!haveDifficulty || !haveSize || !haveObjects || !haveSeed) {
        usage(std::cerr);
        return 2;
    }
    std::error_code made;
    // The error_code overload does not throw. If the folder cannot be made, each save below fails
    // and reports its own reason.
    std::filesystem::create_directories(out, made);

    int status = 0;
    const std::uint64_t firstSeed = options.seed;
    for (int k = 0; k < count; ++k) {
        // Seeds follow N, N+1, and so on in unsigned 64-bit arithmetic, so a seed near the maximum
        // wraps around to 0.
        options.seed = firstSeed + std::uint64_t(k);
        const std::string name = fileName(options);
        // One level that cannot be generated or saved does not stop the run. It sets status 1 and
        // the loop goes on with the next seed.
        const GeneratedLevel level = generateLevel(options);
        if (!level.ok) {
            std::cerr << name << ": " << level.error << "\n";
            status = 1;
            continue;
        }
        const SaveResult saved = safeSave((out / name).string(), level.bytes);
        if (!saved) {
            std::cerr << name << ": " << saved.reason << "\n";
            status = 1;
            continue;
        }
        char line[160];
        // snprintf cuts the line to 159 characters, so a long output path shortens the report. The
        // first play time is tightness times the level time. For example, 0.8 times 150 s prints
        // "120 s", beside the level time formatted from 2 minutes and 30 seconds.
        std::snprintf(line, sizeof line, "%s: difficulty %.1f, level time %s, first play %.0f s, %d draft%s",
                      (out / name).string().c_str(), level.difficulty.score,
                      timeText(level.levelSeconds / 60, level.levelSeconds % 60).c_str(),
                      level.difficulty.tightness * level.levelSeconds, level.drafts, level.drafts == 1 ? "" : "s");
        std::cout << line << "\n";
    }
    return status;
}
