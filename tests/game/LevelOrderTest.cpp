// SPDX-License-Identifier: GPL-3.0-or-later
// The next level after a win: the following .lev file of the same folder, counted as a
// person counts, for folders named LevelN and for the editor's numbered "01 Name".

#include "LevelOrder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace virelda;
namespace fs = std::filesystem;

namespace {

// Comparing every pair in both directions checks three things: the list is strictly increasing,
// naturalLess is false for a name against itself, and it is never true both ways. A run of digits
// compares by value, so Level9 comes before level10, and letter case is ignored. "02 Zwei" still
// comes before "2 Zwei", even though both numbers are 2.
TEST(LevelOrder, countsDigitsByTheirValueAndIgnoresCase)
{
    const std::vector<std::string> ordered = {
        "01 Anfang.lev", "02 Zwei.lev", "2 Zwei.lev",  "10 Zehn.lev",  "Level.lev",   "level1.lev",
        "Level2.lev",    "Level9.lev",  "level10.lev", "Level10b.lev", "Level11.lev", "Levelx.lev",
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(naturalLess(ordered[i], ordered[j]), i < j) << ordered[i] << " / " << ordered[j];
        }
    }
}

class NextLevel : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder. If mkdtemp fails, ASSERT_NE stops the test before
    // m_dir is used.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "virelda-order-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Level files named "a|b|c".
    void make(const std::string& names)
    {
        // This splits the names on "|". For the last name, find returns npos and std::min clamps
        // it to the string's size, so bar + 1 ends the loop. Each file gets only a minimal time
        // header.
        std::size_t from = 0;
        while (from < names.size()) {
            const std::size_t bar = std::min(names.find('|', from), names.size());
            std::ofstream(m_dir / names.substr(from, bar - from)) << "SEC0\r\nMIN1\r\n";
            from = bar + 1;
        }
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    // This reduces nextLevelFile's full path to its file name, and keeps "" meaning there is no
    // next level.
    std::string next(const std::string& name) const
    {
        const std::string found = nextLevelFile(path(name));
        return found.empty() ? "" : fs::path(found).filename().string();
    }

    fs::path m_dir;
};

// Files are made in list order, yet the next level follows counting order. For example, after
// Level3 comes Level10 and not the Level10 listed before it. Names ending "~" or ".txt" are
// skipped, while ".LEV" counts.
TEST_F(NextLevel, isTheFollowingLevelOfTheFolderInCountingOrder)
{
    struct Case {
        const char* files;
        const char* won;
        const char* next; // empty: the last level of its folder
    };
    const Case cases[] = {
        {"Level1.lev|Level2.lev|Level10.lev|Level3.lev", "Level2.lev", "Level3.lev"},
        {"Level1.lev|Level2.lev|Level10.lev|Level3.lev", "Level3.lev", "Level10.lev"},
        {"Level1.lev|Level2.lev|Level10.lev|Level3.lev", "Level10.lev", ""},
        {"01 Anfang.lev|02 Türen.lev|10 Finale.lev|09 Bomben.lev", "02 Türen.lev", "09 Bomben.lev"},
        {"01 Anfang.lev|02 Türen.lev|10 Finale.lev|09 Bomben.lev", "09 Bomben.lev", "10 Finale.lev"},
        // Only level files count: other files, folders named like levels, any case of ".lev".
        {"Level1.lev|Level2.txt|Level3.lev~|Level4.lev|Level5.LEV", "Level1.lev", "Level4.lev"},
        {"Level1.lev|Level4.lev|Level5.LEV", "Level4.lev", "Level5.LEV"},
        {"a.lev|b.lev", "a.lev", "b.lev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.files) + ", won " + c.won);
        // The folder is rebuilt for every case, so files from an earlier case cannot turn up as a
        // next level.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        make(c.files);
        EXPECT_EQ(next(c.won), c.next);
    }
}

// A folder named Level2.lev is passed over. An empty path, or a path inside a folder that does not
// exist, gives "" instead of failing.
TEST_F(NextLevel, skipsFoldersAndNeedsAPath)
{
    fs::create_directories(m_dir / "Level2.lev");
    std::ofstream(path("Level1.lev")) << "x";
    std::ofstream(path("Level3.lev")) << "x";
    EXPECT_EQ(next("Level1.lev"), "Level3.lev");
    EXPECT_EQ(nextLevelFile(""), "");
    EXPECT_EQ(nextLevelFile(path("gone/Level1.lev")), "");
}

// The record with the latest lastPlayed decides. If that level was won, the next level of its
// folder is offered, or the same level when it is the folder's last. If it was lost, the same
// level is offered again. If its file no longer exists, nothing is offered, even though an older
// record names a level that does exist.
TEST_F(NextLevel, afterARestartTheRecordsOfferTheLevelAfterTheLastWinOrTheLastOnePlayed)
{
    make("Level1.lev|Level2.lev|Level10.lev");
    // A record of a level: its file, won or not, when it was last played.
    const auto played = [&](const std::string& name, bool won, std::int64_t when) {
        LevelProgress p;
        p.path = path(name);
        p.won = won;
        p.lastPlayed = when;
        return p;
    };
    struct Case {
        const char* what;
        RecordBook book;
        const char* offered; // empty: nothing, the dialog shows "*.lev"
    };
    const Case cases[] = {
        {"no records", {}, ""},
        {"won last", {{"a", played("Level1.lev", false, 100)}, {"b", played("Level2.lev", true, 200)}}, "Level10.lev"},
        {"lost last", {{"a", played("Level2.lev", true, 100)}, {"b", played("Level1.lev", false, 200)}}, "Level1.lev"},
        {"won the folder's last level", {{"a", played("Level10.lev", true, 100)}}, "Level10.lev"},
        {"played a level since deleted",
         {{"a", played("Level1.lev", true, 100)}, {"b", played("Gone.lev", false, 200)}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string offered = levelToOffer(c.book);
        EXPECT_EQ(offered.empty() ? "" : fs::path(offered).filename().string(), c.offered);
        // An offered path must lie in the test folder itself, not just carry a matching file name.
        if (!offered.empty()) {
            EXPECT_EQ(fs::path(offered).parent_path(), m_dir);
        }
    }
}

} // namespace
