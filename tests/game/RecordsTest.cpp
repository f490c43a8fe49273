// SPDX-License-Identifier: GPL-3.0-or-later
// The player's records: what a win and a loss leave in the file, a damaged file set aside,
// two games writing at once, and the strict reading of the file.

#include "Records.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace virelda;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder under the temporary folder; TearDown removes it along with
// everything the store wrote there.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place in the string's buffer, so pattern holds the real
        // name afterwards; the ASSERT stops the test if no folder was made.
        std::string pattern = (fs::temp_directory_path() / "virelda-records-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // In a folder that does not exist yet, as on a first start.
    std::string recordsPath() const { return (m_dir / "virelda" / "records.json").string(); }
    // Reads in binary so every byte comes back unchanged; the tests compare set-aside files byte
    // for byte against what was written.
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
};

// Two levels whose bytes differ in their timing lines, so their hashes differ and they land under
// separate keys; the paths and times are only carried along.
const PlayedLevel kLevel3{levelHash("SEC0\r\nMIN3\r\n01.01.S\r\n"), "/levels/Level3.lev", 1'800'000'000};
const PlayedLevel kLevel4{levelHash("SEC30\r\nMIN2\r\n01.01.S\r\n"), "/levels/Level4.lev", 1'800'000'100};

TEST(LevelHash, namesTheBytesNotTheFile)
{
    EXPECT_EQ(levelHash(""), "cbf29ce484222325"); // 64-bit FNV-1a of nothing
    // The same bytes as a char pointer and as a std::string hash alike; one changed digit, or two
    // swapped bytes, give another hash.
    EXPECT_EQ(levelHash("SEC0\r\nMIN3\r\n"), levelHash(std::string("SEC0\r\nMIN3\r\n")));
    EXPECT_NE(levelHash("SEC0\r\nMIN3\r\n"), levelHash("SEC0\r\nMIN4\r\n"));
    EXPECT_NE(levelHash("ab"), levelHash("ba"));
}

TEST_F(RecordsTest, aWinKeepsTheBestTimeAndTheFewestPressesAndALossOnlyItsTry)
{
    RecordStore store(recordsPath());
    EXPECT_TRUE(store.read().empty()); // no file yet

    ASSERT_TRUE(store.started(kLevel3));
    // The loss's own time (+180) becomes lastPlayed, not the time of the start; a loss sets
    // neither best.
    ASSERT_TRUE(store.lost({kLevel3.hash, kLevel3.path, kLevel3.when + 180}));
    LevelProgress p = store.read().at(kLevel3.hash);
    EXPECT_EQ(p.tries, 1);
    EXPECT_EQ(p.wins, 0);
    EXPECT_FALSE(p.won);
    EXPECT_FALSE(p.bestSecondsLeft);
    EXPECT_FALSE(p.fewestPresses);
    EXPECT_EQ(p.lastPlayed, kLevel3.when + 180);

    ASSERT_TRUE(store.started(kLevel3));
    ASSERT_TRUE(store.won(kLevel3, 83, 140));
    ASSERT_TRUE(store.started(kLevel3));
    ASSERT_TRUE(store.won(kLevel3, 61, 120)); // slower but with fewer presses
    // A renamed copy is the same level: its records follow it to the new path.
    ASSERT_TRUE(store.started({kLevel3.hash, "/home/p/Kopie.lev", kLevel3.when + 999}));
    // The renamed start moves path and lastPlayed to the copy but keeps the counts; size 1 shows
    // no second entry was made.
    p = store.read().at(kLevel3.hash);
    EXPECT_EQ(p.tries, 4);
    EXPECT_EQ(p.wins, 2);
    EXPECT_TRUE(p.won);
    EXPECT_EQ(p.bestSecondsLeft, 83);
    EXPECT_EQ(p.fewestPresses, 120);
    EXPECT_EQ(p.path, "/home/p/Kopie.lev");
    EXPECT_EQ(p.lastPlayed, kLevel3.when + 999);
    EXPECT_EQ(store.read().size(), 1u);
}

// One damaged file after another: each goes beside the ones set aside before it.
TEST_F(RecordsTest, aDamagedFileIsSetAsideAndTheRecordsStartAfresh)
{
    const std::string damaged[] = {
        "",
        "{\"version\": 1, \"levels\": {",   // cut off
        std::string(8, '\0'),               // zeros after a crash
        "{\"version\": 2, \"levels\": {}}", // a later game's file
    };
    // The names each round's file must take: earlier set-aside files stay, so every round takes
    // the next number.
    const std::string aside[] = {".bad", ".bad.1", ".bad.2", ".bad.3"};
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        const std::string& bytes = damaged[i];
        SCOPED_TRACE(bytes);
        // Each round starts with a new store whose started writes a good file, which is then
        // overwritten with the damaged bytes.
        RecordStore store(recordsPath());
        ASSERT_TRUE(store.started(kLevel4));
        std::ofstream(recordsPath(), std::ios::binary | std::ios::trunc) << bytes;

        // Loading finds the damage, returns an empty book, and reports where the file went; the
        // records path itself is gone afterwards.
        const RecordsRead found = store.load();
        EXPECT_TRUE(found.book.empty());
        EXPECT_TRUE(found.setAside.found);
        EXPECT_EQ(found.setAside.path, recordsPath() + aside[i]);
        EXPECT_FALSE(fs::exists(recordsPath()));
        // Every earlier set-aside file must still hold its own bytes, so no later round overwrote
        // it.
        for (std::size_t before = 0; before <= i; ++before)
            EXPECT_EQ(read(recordsPath() + aside[before]), damaged[before]) << aside[before];

        // Writing after a set-aside starts a new file: kLevel4's try went with the damaged file,
        // so only kLevel3 with one try remains.
        ASSERT_TRUE(store.started(kLevel3));
        const RecordBook book = store.read();
        ASSERT_EQ(book.size(), 1u);
        EXPECT_EQ(book.at(kLevel3.hash).tries, 1);
        // Only the new file is removed, so the next round meets the set-aside files but no records
        // file.
        fs::remove(recordsPath());
    }
}

// The first free name is taken; whatever holds a name already, even a link to nowhere or a
// folder, stays as it is.
TEST_F(RecordsTest, aDamagedFileTakesTheFirstFreeNameAndReplacesNothingSetAsideBefore)
{
    enum class Kind { File, DanglingLink, Folder };
    // what names the case, there lists the suffixes already taken and what holds them, and
    // expected is the suffix the damaged file must get. E.g. with .bad and .bad.2 taken, .bad.1 is
    // the first free name; with only .bad.1 taken, .bad itself is free.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Kind>> there;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing set aside yet", {}, ".bad"},
        {"one set aside", {{".bad", Kind::File}}, ".bad.1"},
        {"two set aside", {{".bad", Kind::File}, {".bad.1", Kind::File}}, ".bad.2"},
        {"a gap after the first", {{".bad", Kind::File}, {".bad.2", Kind::File}}, ".bad.1"},
        {"only a later one", {{".bad.1", Kind::File}}, ".bad"},
        {"a link to nowhere", {{".bad", Kind::DanglingLink}}, ".bad.1"},
        {"a folder", {{".bad", Kind::Folder}}, ".bad.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = fs::path(recordsPath()).parent_path();
        fs::create_directories(folder);
        for (const auto& [suffix, kind] : c.there) {
            const std::string name = recordsPath() + suffix;
            if (kind == Kind::File)
                std::ofstream(name, std::ios::binary) << "older " << suffix;
            else if (kind == Kind::DanglingLink)
                fs::create_symlink("nowhere", name);
            else
                fs::create_directory(name);
        }
        // An object that never closes, so the read must fail and set the file aside.
        std::ofstream(recordsPath(), std::ios::binary) << "{\"version\": 1";

        const RecordsRead found = RecordStore(recordsPath()).load();
        EXPECT_TRUE(found.setAside.found);
        // An error of 0 means the move succeeded, not merely that a name was found.
        EXPECT_EQ(found.setAside.error, 0);
        EXPECT_EQ(found.setAside.path, recordsPath() + c.expected);
        EXPECT_EQ(read(recordsPath() + c.expected), "{\"version\": 1");
        // Each name that was there before keeps its content, its link target, or its empty folder.
        for (const auto& [suffix, kind] : c.there) {
            const std::string name = recordsPath() + suffix;
            if (kind == Kind::File)
                EXPECT_EQ(read(name), "older " + suffix);
            else if (kind == Kind::DanglingLink)
                EXPECT_EQ(fs::read_symlink(name), "nowhere");
            else
                EXPECT_TRUE(fs::is_directory(name) && fs::is_empty(name));
        }
        // The whole folder goes, so the next case starts from nothing.
        fs::remove_all(folder);
    }
}

// Two unreadable cases: a link loop always, and a file without permissions only when not running
// as root, since root could still read it.
TEST_F(RecordsTest, anUnreadableFileIsSetAsideTooButAFolderInItsPlaceIsLeftAlone)
{
    // A loop of links cannot be read even by root; a file without permissions by anyone else.
    struct Unreadable {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    std::vector<Unreadable> cases = {
        {"a link to itself", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }},
    };
    if (::geteuid() != 0)
        cases.push_back({"no permissions", [](const std::string& p) {
                             std::ofstream(p) << "{}";
                             fs::permissions(p, fs::perms::none);
                         }});
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(fs::path(recordsPath()).parent_path());
        c.make(recordsPath());
        RecordStore store(recordsPath());
        const RecordsRead found = store.load();
        EXPECT_TRUE(found.book.empty());
        EXPECT_TRUE(found.setAside.found);
        EXPECT_EQ(found.setAside.error, 0);
        // A moved link loop does not exist when followed, so is_symlink has to recognise it.
        EXPECT_TRUE(fs::is_symlink(recordsPath() + ".bad") || fs::exists(recordsPath() + ".bad"));
        // symlink_status checks the name itself, so a link left behind would also count.
        EXPECT_FALSE(fs::exists(fs::symlink_status(recordsPath())));
        // The write after the set-aside succeeds and makes a new file.
        const RecordsChange change = store.started(kLevel3);
        EXPECT_TRUE(change);
        EXPECT_FALSE(change.setAside.found); // told once, at the read that moved it
        fs::remove_all(fs::path(recordsPath()).parent_path());
    }

    // With a folder at the records path, load sets nothing aside and the write fails; the folder
    // stays and no .bad appears.
    fs::create_directories(recordsPath());
    RecordStore store(recordsPath());
    EXPECT_FALSE(store.load().setAside.found);
    const RecordsChange change = store.started(kLevel3);
    EXPECT_FALSE(change);
    EXPECT_FALSE(change.setAside.found);
    EXPECT_TRUE(fs::is_directory(recordsPath()));
    EXPECT_FALSE(fs::exists(recordsPath() + ".bad"));
}

TEST_F(RecordsTest, twoGamesWritingAtOnceLoseNoneOfEachOthersRecords)
{
    // Two stores on one file, as two running games hold them: each change re-reads the file.
    RecordStore first(recordsPath());
    RecordStore second(recordsPath());
    ASSERT_TRUE(first.started(kLevel3));
    ASSERT_TRUE(second.started(kLevel4));
    ASSERT_TRUE(first.won(kLevel3, 50, 99));
    ASSERT_TRUE(second.lost(kLevel4));
    // Each store re-read before its change, so the win on kLevel3 and the loss on kLevel4 are both
    // in the file.
    RecordBook book = first.read();
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book.at(kLevel3.hash).wins, 1);
    EXPECT_EQ(book.at(kLevel4.hash).tries, 1);

    // And truly at the same time, each from its own thread.
    constexpr int Tries = 40;
    // Each thread uses its own store on the same file and starts its level 40 times; one lost
    // write would show as a lower count.
    const auto play = [&](const PlayedLevel& level) {
        RecordStore store(recordsPath());
        for (int i = 0; i < Tries; ++i)
            store.started(level);
    };
    std::thread a(play, kLevel3);
    std::thread b(play, kLevel4);
    std::thread c(play, kLevel4);
    a.join();
    b.join();
    c.join();
    book = first.read();
    // Trace: kLevel3 has 1 earlier try plus 40 from thread a (41); kLevel4 has 1 plus 40 each from
    // b and c (81). The earlier win must survive all these writes.
    EXPECT_EQ(book.at(kLevel3.hash).tries, 1 + Tries);
    EXPECT_EQ(book.at(kLevel4.hash).tries, 1 + 2 * Tries);
    EXPECT_EQ(book.at(kLevel3.hash).wins, 1);
}

TEST_F(RecordsTest, aRecordThatCannotBeSavedSaysWhy)
{
    // A plain file where the store's folder must go makes creating that folder fail with ENOTDIR.
    std::ofstream(m_dir / "virelda") << "a file where the folder should be";
    RecordStore store(recordsPath());
    const SaveResult result = store.started(kLevel3);
    // The result is false, carries the errno and a non-empty text, and nothing readable was
    // stored.
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, ENOTDIR);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(store.read().empty());
}

TEST(RecordsFile, readsBackWhatItWritesPathsOfAnyBytesIncluded)
{
    RecordBook book;
    // The first path holds a non-ASCII letter, quotes, a backslash, a tab and a line break, all of
    // which must survive escaping; the second entry has no bests.
    book[levelHash("a")] = {"/levels/Ä \"quoted\"\\ back\ttab\nline.lev", true, 125, 77, 3, 1, 1'800'000'000};
    book[levelHash("b")] = {"/levels/plain.lev", false, std::nullopt, std::nullopt, 2, 0, 0};
    const std::optional<RecordBook> again = recordsFromJson(recordsToJson(book));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, book);
    // An empty book also survives the round trip.
    EXPECT_EQ(recordsFromJson(recordsToJson({})), RecordBook{});

    // A path that is not UTF-8 is kept readable, with its odd byte replaced.
    RecordBook odd;
    odd[levelHash("c")] = {"/levels/caf\xE9.lev", false, std::nullopt, std::nullopt, 1, 0, 5};
    const std::optional<RecordBook> oddAgain = recordsFromJson(recordsToJson(odd));
    ASSERT_TRUE(oddAgain);
    // The lone byte becomes U+FFFD, the three bytes EF BF BD, while the rest of the path is kept.
    EXPECT_EQ(oddAgain->at(levelHash("c")).path, "/levels/caf\xEF\xBF\xBD.lev");
}

TEST(RecordsFile, rejectsAnythingDamaged)
{
    const std::string hash = "\"" + levelHash("a") + "\"";
    const std::string fields = "\"won\": true, \"best_seconds_left\": 5, \"fewest_presses\": 9, \"tries\": 1, "
                               "\"wins\": 1, \"last_played\": 7";
    // Wraps one level's fields in a version 1 file under a valid hash, so each case below breaks
    // just one thing.
    const auto file = [&](const std::string& level) {
        return "{\"version\": 1, \"levels\": {" + hash + ": {" + level + "}}}";
    };
    const std::string good = file("\"path\": \"/x.lev\", " + fields);
    ASSERT_TRUE(recordsFromJson(good));
    ASSERT_TRUE(recordsFromJson(file("\"path\": \"/\\u00c4\\ud83d\\ude00\\n.lev\", " + fields)));

    const std::string cases[] = {
        good.substr(0, good.size() - 1),                                                // cut off
        good + "x",                                                                     // something after the end
        good + good,                                                                    // twice
        "{\"version\": 1}",                                                             // no levels
        "{\"levels\": {}}",                                                             // no version
        "{\"version\": 1, \"levels\": {}, \"more\": 1}",                                // an unknown field
        "{\"version\": 1, \"version\": 1, \"levels\": {}}",                             // a field twice
        "{\"version\": 1.0, \"levels\": {}}",                                           // not a whole number
        "{\"version\": 01, \"levels\": {}}",                                            // a leading zero
        "{\"version\": 1, \"levels\": []}",                                             // a list
        "{\"version\": 1, \"levels\": {\"xyz\": {}}}",                                  // not a hash
        file(fields),                                                                   // no path
        file("\"path\": 5, " + fields),                                                 // a number for a path
        file("\"path\": \"/x\xFF.lev\", " + fields),                                    // not UTF-8
        file("\"path\": \"/x\n.lev\", " + fields),                                      // a raw line break
        file("\"path\": \"/\\ud83d.lev\", " + fields),                                  // half a surrogate pair
        file("\"path\": \"/\\q.lev\", " + fields),                                      // an unknown escape
        file("\"path\": \"/x.lev\", \"extra\": 1, " + fields),                          // an unknown level field
        file("\"path\": \"/x.lev\", " + fields.substr(0, fields.rfind(','))),           // no last_played
        file("\"path\": \"/x.lev\", \"won\": false" + fields.substr(fields.find(','))), // won with wins
        file("\"path\": \"/x.lev\", \"won\": true, \"best_seconds_left\": null, \"fewest_presses\": 9, "
             "\"tries\": 1, \"wins\": 1, \"last_played\": 7"), // won without a time
        file("\"path\": \"/x.lev\", \"won\": true, \"best_seconds_left\": -5, \"fewest_presses\": 9, "
             "\"tries\": 1, \"wins\": 1, \"last_played\": 7"), // a negative time
        file("\"path\": \"/x.lev\", \"won\": true, \"best_seconds_left\": 5, \"fewest_presses\": 9, "
             "\"tries\": 99999999999, \"wins\": 1, \"last_played\": 7"), // too many to count
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(recordsFromJson(text)) << text;
}

TEST(RecordsFile, liesInTheXdgDataHomeElseBelowTheHome)
{
    // The environment is shared by the whole process, so the test saves XDG_DATA_HOME and puts it
    // back afterwards.
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string saved = savedData ? savedData : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/data/of/player", 1);
    EXPECT_EQ(defaultRecordsPath(), "/data/of/player/virelda/records.json");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(defaultRecordsPath(), home + "/.local/share/virelda/records.json");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultRecordsPath(), home + "/.local/share/virelda/records.json");
    // The value is restored only if it was set; if it was unset before, the unsetenv above leaves
    // it unset.
    if (savedData)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

} // namespace
