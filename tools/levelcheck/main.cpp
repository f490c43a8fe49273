// SPDX-License-Identifier: GPL-3.0-or-later
// virelda-levelcheck [--json] [--pace N] [--max-states N] [--max-seconds N] [--route-seconds N]
//                    [--max-memory MB] [--solution] [--difficulty] FILE...
// virelda-levelcheck --help | --version
// Proves that levels can be won in their time, and tells the designer what the game would
// silently absorb. Exit status 0 when every file can be won in time, 1 when one cannot (or
// the search gave up), 2 when a file cannot be read.

#include "Difficulty.h"
#include "Fairness.h"
#include "FairnessOutput.h"
#include "LevelCheck.h"
#include "TimeText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace virelda;
using namespace virelda::levelcheck;

namespace {

// Writes the help text to the given stream. main sends it to standard output for --help, and to
// standard error (then exits with 2) for a bad option or when no file is named.
void usage(std::ostream& out)
{
    out << "usage: virelda-levelcheck [--json] [--pace N] [--max-states N] [--max-seconds N] [--route-seconds N]\n"
           "                          [--max-memory MB] [--solution] [--difficulty] FILE...\n"
           "  --json           one JSON object per file and line\n"
           "  --pace N         key presses a second of a player who knows the way (default 3)\n"
           "  --max-states N   give up (verdict \"unknown\") after N search states (default 20000000)\n"
           "  --max-seconds N  give up (verdict \"unknown\") after N seconds of search per file (default 60)\n"
           "  --route-seconds N\n"
           "                   once the level is known to be won in time, stop looking for a quicker route\n"
           "                   when the search has taken N seconds (default 6; 0: up to --max-seconds); the\n"
           "                   route is then the best found, with the least time any win takes\n"
           "  --max-memory MB  give up (verdict \"unknown\") before the search would hold more than MB megabytes:\n"
           "                   it stops at about two thirds, where its next growth still fits (default 1024)\n"
           "  --solution       also print the presses: L U R D, B for a bomb, _ for the space bar\n"
           "  --difficulty     also print how hard the level is, 1 to 10, and the figures behind it\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Each level is also searched for soft-locks (traps from which the exit can no longer\n"
           "be reached), and played once by a simulated newcomer who sees only what the fog\n"
           "reveals: its time is an optimistic estimate of a first play, not a proof.\n";
}

// Formats seconds with one decimal, e.g. 12.34 becomes "12.3" and 7 becomes "7.0". The text lines
// and the JSON lines both print their seconds through it.
std::string seconds(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

// Joins a count and the word that fits it: plural(1, "press", "presses") gives "1 press", and a
// count of 0 gives "0 presses".
std::string plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A route found before the budget ran out, the shortest not proven.
std::string notShortest(const LevelCheck& c)
{
    // Returns an empty string when the route is proven shortest, so verdict can append the result
    // unconditionally.
    if (c.search.shortest)
        return {};
    // A positive leastSeconds is taken as the bound by time. Otherwise the proven count of presses
    // is named instead.
    const std::string least = c.search.leastSeconds > 0
                                  ? seconds(c.search.leastSeconds) + " s"
                                  : plural(std::size_t(c.search.pressesAtLeast), "press", "presses");
    // By time, how much quicker a win may be than the route given.
    const std::string gap = c.search.leastSeconds > 0 && c.estimatedSeconds > c.search.leastSeconds
                                ? ", at most " + seconds(c.estimatedSeconds - c.search.leastSeconds) + " s less"
                                : std::string();
    // budgetName turns the kind of the search's reason into the name of the budget that ran out.
    return " (the best route found, it may not be the shortest: the " + budgetName(c.search.reason.kind) +
           " budget ran out; every win takes at least " + least + gap + ")";
}

// The order of the checks decides the text: an undecided search first, then a proof of no win,
// then the game's own replay of the presses, and the clock last. A route the game rejects is thus
// never called fitting or too slow.
std::string verdict(const LevelCheck& c)
{
    if (c.unknown())
        return "unknown: " + reasonText(c.search.reason);
    // A reason of kind TooLittleTime gets its own wording, because that level is lost only to the
    // clock.
    if (c.search.result == SolveResult::Unwinnable)
        return std::string(c.search.reason.kind == ReasonKind::TooLittleTime ? "cannot be won in time: "
                                                                             : "cannot be won: ") +
               reasonText(c.search.reason);
    if (!c.rulesReplay.won) {
        std::string text = "check failed: the game does not win with the search's presses";
        // divergedAt counts from 0 and is negative when no parting press is known. It is shown
        // counting from 1, so 4 prints as "press 5".
        if (c.rulesReplay.divergedAt >= 0)
            text += " (they part at press " + std::to_string(c.rulesReplay.divergedAt + 1) + ")";
        return text;
    }
    // The estimate at the pace is compared first, and the timed replay is asked only when the
    // estimate fits. For example, 95.0 s against a 90 s level is "too slow" whatever the replay
    // says.
    if (c.estimatedSeconds > c.levelSeconds)
        return "too slow" + notShortest(c);
    if (!c.timedReplay.won)
        return "too slow: the level clock ran out in the replay";
    return "fits" + notShortest(c);
}

void printText(const std::string& file, const LevelCheck& c, double pace, bool showSolution)
{
    std::ostringstream line;
    line << file << ": ";
    if (c.search.result == SolveResult::Solved) {
        const Solution& s = c.search.solution;
        line << plural(s.presses.size(), "press", "presses") << ", "
             << plural(std::size_t(s.transports), "transporter trip", "transporter trips") << ", "
             << plural(std::size_t(s.bombs), "bomb", "bombs") << "; about " << seconds(c.estimatedSeconds) << " s at "
             << pace << " presses/s; ";
    }
    // timeText gets the level time split into minutes and seconds, e.g. 150 s as 2 and 30.
    line << "level time " << c.levelSeconds << " s (" << timeText(c.levelSeconds / 60, c.levelSeconds % 60)
         << "): " << verdict(c);
    std::cout << line.str() << "\n";
    // The presses go on a second, indented line, and only for a solved level.
    if (showSolution && c.search.result == SolveResult::Solved)
        std::cout << "  " << pressText(c.search.solution.presses) << "\n";
}

// One word for scripts: won in time, cannot be won at all, can be won but not in time, or
// not decided (a budget ran out, or the game did not win with the search's presses).
const char* verdictWord(const LevelCheck& c)
{
    // A solution the game does not win with is reported to scripts as undecided, whereas verdict
    // words it as a failed check.
    if (c.unknown() || (c.search.result == SolveResult::Solved && !c.rulesReplay.won))
        return "unknown";
    if (c.search.result == SolveResult::Unwinnable)
        return c.search.reason.kind == ReasonKind::TooLittleTime ? "not-in-time" : "not-winnable";
    // A solved level is "winnable" or "not-in-time" by fits() alone, the same test main uses for
    // the exit status.
    return c.fits() ? "winnable" : "not-in-time";
}

// Builds one JSON object on one line, with keys in a fixed order. The counts, the estimate and the
// reason are always present, as null when they have no value; the remaining keys appear only when
// their condition holds.
void printJson(const std::string& file, const LevelCheck& c, const Fairness& f, bool showSolution,
               const DifficultyFigures* difficulty)
{
    const bool solved = c.search.result == SolveResult::Solved;
    std::ostringstream line;
    // solvable is null while the search is undecided, so scripts can tell "unknown" from false.
    line << "{\"file\":" << jsonString(file) << ",\"verdict\":\"" << verdictWord(c) << "\",\"solvable\":"
         << (c.unknown()    ? "null"
             : c.solvable() ? "true"
                            : "false");
    if (solved) {
        const Solution& s = c.search.solution;
        line << ",\"presses\":" << s.presses.size() << ",\"transports\":" << s.transports << ",\"bombs\":" << s.bombs
             << ",\"estimated_seconds\":" << seconds(c.estimatedSeconds);
    } else {
        line << ",\"presses\":null,\"transports\":null,\"bombs\":null,\"estimated_seconds\":null";
    }
    line << ",\"level_seconds\":" << c.levelSeconds << ",\"fits\":" << (c.fits() ? "true" : "false");
    // The reason is reported only when there is no solution, and an empty reason text becomes
    // null.
    const std::string reason = solved ? std::string() : reasonText(c.search.reason);
    line << ",\"reason\":" << (reason.empty() ? "null" : jsonString(reason));
    if (showSolution)
        line << ",\"solution\":" << (solved ? jsonString(pressText(c.search.solution.presses)) : "null");
    if (solved)
        line << ",\"shortest\":" << (c.search.shortest ? "true" : "false");
    // least_seconds appears only when it is positive, that is, when the search proved a bound in
    // seconds.
    if (c.search.leastSeconds > 0)
        line << ",\"least_seconds\":" << seconds(c.search.leastSeconds);
    // How much quicker than the route a win may be: 0 when the route is proven the quickest.
    if (solved && c.search.leastSeconds > 0)
        line << ",\"gap_seconds\":" << seconds(std::max(0.0, c.estimatedSeconds - c.search.leastSeconds));
    const Reason& r = c.search.reason;
    // The budget keys appear only when the reason names a budget. A cancel has no limit (null), a
    // time budget is printed in seconds with one decimal, and any other budget as a whole number.
    if (!budgetName(r.kind).empty()) {
        line << ",\"budget\":" << jsonString(budgetName(r.kind)) << ",\"budget_limit\":";
        if (r.kind == ReasonKind::Cancelled)
            line << "null";
        else
            line << (r.kind == ReasonKind::TimeBudget ? seconds(r.limit) : std::to_string(std::size_t(r.limit)));
    }
    // search_megabytes is cut down by the shift, so 1.9 MiB held prints 1.
    line << ",\"states\":" << c.search.statesExplored << ",\"search_seconds\":" << seconds(c.search.seconds)
         << ",\"search_megabytes\":" << (c.search.bytesHeld >> 20)
         << ",\"presses_at_least\":" << c.search.pressesAtLeast;
    line << fairnessJson(f);
    // difficulty is non-null only with --difficulty. Its score and objects_on_route print only
    // when the score is known; otherwise the key is null and objects_on_route is left out.
    if (difficulty) {
        line << ",\"difficulty\":";
        if (difficulty->known)
            line << seconds(difficulty->score) << ",\"objects_on_route\":" << difficulty->objectsOnRoute;
        else
            line << "null";
    }
    line << "}";
    std::cout << line.str() << "\n";
}

// Accepts only text that is wholly a number greater than zero: "3" and "2.5" pass, while "3x", "0"
// and "-1" fail. An option that allows 0 must test for it before calling this.
bool parseNumber(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value > 0;
}

} // namespace

int main(int argc, char** argv)
{
    bool json = false;
    bool showSolution = false;
    bool showDifficulty = false;
    CheckOptions options;
    options.stopAtLevelTime = true;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value starts at 0 for each argument. For "--route-seconds 0" the comparison with "0"
        // skips parseNumber, so 0 is what reaches maxSecondsOnceWon.
        double value = 0;
        if (arg == "--json") {
            json = true;
        } else if (arg == "--difficulty") {
            showDifficulty = true;
        } else if (arg == "--solution") {
            showSolution = true;
        } else if (arg == "--route-seconds" && i + 1 < argc &&
                   (std::string_view(argv[i + 1]) == "0" || parseNumber(argv[i + 1], value))) {
            options.limits.maxSecondsOnceWon = value;
            ++i;
        } else if ((arg == "--pace" || arg == "--max-states" || arg == "--max-seconds" || arg == "--max-memory") &&
                   i + 1 < argc && parseNumber(argv[i + 1], value)) {
            // Values are capped before the conversion to size_t: states at 1e15 and memory at 1e9
            // MB. For example, --max-memory 512 gives 512 × 1024 × 1024 bytes. Pace and seconds
            // are taken as given. When the value is missing or not a positive number, the option
            // falls through to the bad-option branch, since it begins with '-'.
            if (arg == "--pace")
                options.pace = value;
            else if (arg == "--max-states")
                options.limits.maxStates = std::size_t(std::min(value, 1e15));
            else if (arg == "--max-memory")
                options.limits.maxBytes = std::size_t(std::min(value, 1e9) * 1024 * 1024);
            else
                options.limits.maxSeconds = value;
            ++i;
        } else if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else if (arg == "--version") {
            std::cout << "virelda-levelcheck " VIRELDA_VERSION "\n";
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "virelda-levelcheck: bad option " << arg << "\n";
            usage(std::cerr);
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        usage(std::cerr);
        return 2;
    }

    // A file that cannot be loaded sets the status to 2, and no later file lowers it. A file that
    // does not fit sets 1 only while the status is still 0.
    int status = 0;
    for (const std::string& file : files) {
        const LevelCheck c = checkLevelFile(file, options);
        if (!c.loaded) {
            std::cerr << file << ": cannot be loaded: " << c.loadError << "\n";
            status = 2;
            continue;
        }
        // The fairness check (soft-locks and the simulated first play) runs for each loaded file
        // and is printed in both output modes.
        const Fairness fairness = checkFairnessFile(file, c, fairnessOptions(options));
        // Warnings go to standard error, with the line only when it is positive, so they stay
        // apart from the result lines on standard output.
        for (const LevelWarning& w : c.warnings) {
            std::cerr << file;
            if (w.line > 0)
                std::cerr << ":" << w.line;
            std::cerr << ": warning: " << w.text << "\n";
        }
        std::string bytes;
        std::string error;
        DifficultyFigures difficulty;
        // The difficulty reads the file's bytes again. If that read fails, the default-constructed
        // figures are printed.
        if (showDifficulty && readLevelFile(file, bytes, error))
            difficulty = levelDifficulty(bytes, c, fairness);
        if (json)
            printJson(file, c, fairness, showSolution, showDifficulty ? &difficulty : nullptr);
        else {
            printText(file, c, options.pace, showSolution);
            std::cout << fairnessText(fairness, c.levelSeconds, showSolution);
            if (showDifficulty)
                std::cout << "  difficulty " << difficultyText(difficulty) << "\n";
        }
        // Any loaded file for which fits() is false raises the status to 1, unless a load failure
        // already set 2.
        if (!c.fits() && status == 0)
            status = 1;
    }
    return status;
}
