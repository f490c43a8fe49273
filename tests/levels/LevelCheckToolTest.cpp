// SPDX-License-Identifier: GPL-3.0-or-later
// The checker program as a designer or a build script runs it: its exit status and its
// one-line JSON answers.

#include "AsciiLevel.h"
#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>

using virelda::test::asciiLevel;
using virelda::test::TempDir;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun levelcheck(const std::string& args)
{
    ToolRun run;
    const std::string command = std::string(VIRELDA_LEVELCHECK) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), int(buf.size()), pipe))
        run.out += buf.data();
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

const std::string kLevel1 = std::string(VIRELDA_LEVELS_DIR) + "/Level1.lev";

// The start walled in on all four sides, the exit away from it.
const std::string kSealed = asciiLevel(1, 0, R"(
.#
#S#
.#

....E)");

} // namespace

TEST(LevelCheckTool, exitsZeroOneOrTwoForWonLostAndUnreadableLevels)
{
    TempDir dir;
    const std::string sealed = dir.file("sealed.lev", kSealed);
    const std::string tooShort = dir.file("short.lev", asciiLevel(0, 1, "\n.S......E"));

    EXPECT_EQ(levelcheck(kLevel1).status, 0);
    EXPECT_EQ(levelcheck(kLevel1 + " " + sealed).status, 1);
    EXPECT_EQ(levelcheck(tooShort).status, 1);
    EXPECT_EQ(levelcheck(kLevel1 + " " + dir.path() + "/missing.lev").status, 2);
    EXPECT_EQ(levelcheck(sealed + " " + dir.path() + "/missing.lev").status, 2);
    EXPECT_EQ(levelcheck(dir.path()).status, 2); // a folder is no level
    EXPECT_EQ(levelcheck("--pace 0 " + kLevel1).status, 2);
}

TEST(LevelCheckTool, printsOneJsonObjectPerFileAndLine)
{
    TempDir dir;
    const std::string corridor = dir.file("corridor.lev", asciiLevel(1, 0, "\n.S..E"));
    const std::string sealed = dir.file("sealed.lev", kSealed);
    const ToolRun run = levelcheck("--json --pace 2 " + corridor + " " + sealed);
    EXPECT_EQ(run.status, 1);
    const std::string expected =
        "{\"file\":\"" + corridor +
        "\",\"verdict\":\"winnable\",\"solvable\":true,\"presses\":3,\"transports\":0,\"bombs\":0,\"estimated_"
        "seconds\":1.5,"
        "\"level_seconds\":60,\"fits\":true,\"reason\":null,\"shortest\":true,\"least_seconds\":1.5,"
        "\"gap_seconds\":0.0,\"presses_at_least\":3,\"first_play_seconds\":1.5,\"first_play_presses\":3,"
        "\"soft_locks\":[],\"soft_locks_complete\":true}\n"
        "{\"file\":\"" +
        sealed +
        "\",\"verdict\":\"not-winnable\",\"solvable\":false,\"presses\":null,\"transports\":null,\"bombs\":null,"
        "\"estimated_seconds\":null,"
        "\"level_seconds\":60,\"fits\":false,\"reason\":\"Der Start ist eingemauert: Selbst mit offenen "
        "T\xC3\xBCren, abgeschalteten Lasern und gesprengten leichten W\xC3\xA4nden f\xC3\xBChrt von ihm kein Weg "
        "zum Ausgang.\",\"presses_at_least\":0,\"first_play_seconds\":null,\"first_play_presses\":null,"
        "\"soft_locks\":[],\"soft_locks_complete\":true}\n";
    // What the search took depends on the machine.
    static const std::regex measured(",\"states\":[0-9]+,\"search_seconds\":[0-9.]+,\"search_megabytes\":[0-9]+");
    EXPECT_EQ(std::regex_replace(run.out, measured, ""), expected) << run.out;
}

TEST(LevelCheckTool, listsSoftLocksAndTheFirstPlayWithoutChangingTheExitStatus)
{
    TempDir dir;
    // The only bomb can be set on its own cell, too far from the light wall.
    const std::string trap = dir.file("trap.lev", asciiLevel(1, 0, R"(
########
#So..LE#
########)"));
    const ToolRun run = levelcheck("--json " + trap);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(
        run.out.find("\"soft_locks\":[{\"kind\":\"bomb\",\"text\":\"B auf (3, 2) vor der leichten Wand: die einzige "
                     "Bombe ist verloren\",\"signed\":false,\"presses\":2,\"way\":\"RB\",\"from\":[3,2],"
                     "\"cells\":[[3,2]]}],\"soft_locks_complete\":true}"),
        std::string::npos)
        << run.out;
    // The newcomer takes the bomb, walks on until it sees the wall, sets the bomb beside it
    // and steps into the gap, where the exit shows: the shortest way's six presses, 2 s of
    // them and 2.1 s for the explosion.
    EXPECT_NE(run.out.find("\"first_play_seconds\":4.1,\"first_play_presses\":6,"), std::string::npos) << run.out;
}

TEST(LevelCheckTool, addsThePressesToTheJsonWhenAskedForTheSolution)
{
    TempDir dir;
    const std::string bomb = dir.file("bomb.lev", asciiLevel(1, 0, R"(
.####
#SoLE
.####)"));
    const std::string sealed = dir.file("sealed.lev", kSealed);
    const ToolRun run = levelcheck("--json --solution " + bomb + " " + sealed);
    EXPECT_NE(run.out.find("\"fits\":true,\"reason\":null,\"solution\":\"RBRR\","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"solution\":null,"), std::string::npos) << run.out;
    EXPECT_EQ(levelcheck("--json " + bomb).out.find("solution"), std::string::npos);
}

// A script reads one word: won in time, not at all, not in time, or undecided with the budget
// that ran out.
TEST(LevelCheckTool, saysInOneWordWhetherTheLevelCanBeWonInTimeAndWhichBudgetRanOut)
{
    TempDir dir;
    const std::string sealed =
        dir.level("sealed.lev", {"SEC0", "MIN1", "02.02.S", "01.02.B", "03.02.B", "02.01.B", "02.03.B", "05.05.EX"});
    const std::string tooShort = dir.level("short.lev", {"SEC1", "MIN0", "02.02.S", "09.02.EX"});
    const std::string level13 = std::string(VIRELDA_LEVELS_DIR) + "/Level13.lev";
    const struct {
        std::string args;
        int status;
        std::string fields;
    } cases[] = {
        {kLevel1, 0, "\"verdict\":\"winnable\",\"solvable\":true,"},
        {sealed, 1, "\"verdict\":\"not-winnable\",\"solvable\":false,"},
        {tooShort, 1, "\"verdict\":\"not-in-time\",\"solvable\":false,"},
        {"--max-states 50 " + level13, 1, "\"verdict\":\"unknown\",\"solvable\":null,"},
        {"--max-states 50 " + level13, 1, "\"budget\":\"states\",\"budget_limit\":50,\"states\":50,"},
        {"--max-memory 1 " + level13, 1, "\"budget\":\"memory\",\"budget_limit\":1,"},
    };
    for (const auto& c : cases) {
        const ToolRun run = levelcheck("--json " + c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.out.find(c.fields), std::string::npos) << c.args << "\n" << run.out;
    }
    const ToolRun text = levelcheck("--max-memory 1 " + level13);
    EXPECT_NE(text.out.find("unknown: Unbekannt: Die Suche hat ihre Speichergrenze von 1 MB erreicht"),
              std::string::npos)
        << text.out;
    const std::string help = levelcheck("--help").out;
    for (const char* option : {"--max-states N", "(default 20000000)", "--max-seconds N", "(default 60)",
                               "--route-seconds N", "(default 6;", "--max-memory MB", "(default 1024)"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
