// SPDX-License-Identifier: GPL-3.0-or-later
// Every input the fuzzer starts from, and every input that once broke a check
// (regressions/), played through the same checks as in the fuzzer.

#include "PlayLevelBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace virelda;

namespace {

std::vector<std::filesystem::path> filesUnder(const std::string& dir)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST(FuzzCorpus, everyFixtureAndShippedLevelPassesTheFuzzChecks)
{
    auto files = filesUnder(VIRELDA_FUZZ_CORPUS_DIR);
    const std::size_t fixtures = files.size();
    for (const auto& level : filesUnder(VIRELDA_LEVELS_DIR))
        if (level.extension() == ".lev")
            files.push_back(level);
    ASSERT_GT(fixtures, 0u);
    ASSERT_GT(files.size(), fixtures);
    for (const auto& file : files)
        EXPECT_EQ(fuzz::playLevelBytes(contents(file)), "") << file;
}

TEST(FuzzCorpus, theChecksCatchALevelThatIsNotItsFile)
{
    // The checks themselves: a map changed behind the loader's back must be noticed.
    const std::string bytes = "SEC0\r\nMIN1\r\n05.05.S\r\n06.05.B\r\n";
    HeadlessGame<NestingHost> g;
    const GameState before = g.game.state();
    g.game.LoadLevelData(bytes);
    const checks::ExpectedLevel expected(bytes);
    EXPECT_EQ(checks::freshLevel(g.game, g.host, expected, before), "");
    g.game.map().Tiles.set(5, 6, Tile::Floor);
    g.game.map().Tiles.set(0, 3, Tile::BlastFirst);
    const std::string fault = checks::freshLevel(g.game, g.host, expected, before);
    EXPECT_NE(fault.find("tile 6 at (6, 5), file says 1"), std::string::npos) << fault;
    EXPECT_NE(fault.find("blast code left at (3, 0)"), std::string::npos) << fault;
    EXPECT_NE(checks::settled(g.game, g.host, true), "");
}
