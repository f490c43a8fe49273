// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeSave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace virelda;
namespace fs = std::filesystem;

namespace {

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the trailing six X characters of the pattern in place, so the pattern
        // must end in exactly those and be a writable buffer; on success pattern.data() then names
        // the new folder.
        std::string pattern = (fs::temp_directory_path() / "virelda-safesave-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    // remove_all takes the folder with everything still in it, so a test that fails midway leaves
    // nothing behind for the next one.
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Binary mode writes the bytes with no newline translation, and the temporary stream is closed
    // at the end of the statement, so the file is complete before the test goes on.
    static void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // Everything in the folder but the given names: a save leaves no temporary file behind.
    std::size_t strayFiles(std::initializer_list<std::string> expected) const
    {
        // Counts the folder's entries whose file name is not among the expected ones; any
        // temporary file a save left behind raises the count above zero.
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator(m_dir))
            if (std::find(expected.begin(), expected.end(), entry.path().filename().string()) == expected.end())
                ++n;
        return n;
    }

    fs::path m_dir;
};

} // namespace

TEST_F(SafeSaveTest, replacesTheWholeFileAndLeavesNothingElseBehind)
{
    const std::string level = path("Eins.lev");
    write(level, "old content that is longer than the new one");
    const std::string bytes(200000, 'x'); // several pieces
    const SaveResult r = safeSave(level, bytes);
    ASSERT_TRUE(r.ok) << r.reason;
    // Reading back exactly the 200000 bytes shows that the new content replaced the old file
    // entirely.
    EXPECT_EQ(read(level), bytes);
    EXPECT_EQ(strayFiles({"Eins.lev"}), 0u);
}

TEST_F(SafeSaveTest, aWriteThatFailsHalfwayLeavesTheOldFileByteForByteAndSaysWhyInGerman)
{
    struct Case {
        int error;
        const char* german;
    };
    const Case cases[] = {
        {ENOSPC, "Der Datenträger ist voll"},
        {EROFS, "Der Datenträger ist schreibgeschützt"},
        {EACCES, "Keine Berechtigung"},
        {EIO, "Lese- oder Schreibfehler"},
        {EFBIG, "zu groß"},
    };
    const std::string level = path("Alt.lev");
    const std::string old = "SEC0\r\nMIN2\r\n05.05.@\r\n09.09.EX\r\n";
    write(level, old);
    for (const Case& c : cases) {
        SaveOptions options;
        // The first piece goes through, the second fails: the cut a full disk used to leave.
        options.failWrite = [&](std::size_t written, std::size_t) { return written > 0 ? c.error : 0; };
        const SaveResult r = safeSave(level, std::string(150000, 'n'), options);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_NE(r.reason.find(c.german), std::string::npos) << r.reason;
        // The reason must carry only the German text and never the system's own message for that
        // code.
        EXPECT_EQ(r.reason.find(std::strerror(c.error)), std::string::npos) << "no system text: " << r.reason;
        // Every case saves over the same file, so this also shows that the earlier failed saves
        // left the old content untouched.
        EXPECT_EQ(read(level), old);
        EXPECT_EQ(strayFiles({"Alt.lev"}), 0u);
    }
}

TEST(SaveErrorReason, aRareCauseKeepsTheSystemsOwnText)
{
    const std::string reason = saveErrorReason(EXDEV);
    // rfind with start position 0 can only match at the very beginning, so this checks that the
    // reason starts with that prefix.
    EXPECT_EQ(reason.rfind("Unbekannter Fehler (", 0), 0u) << reason;
    EXPECT_NE(reason.find(std::strerror(EXDEV)), std::string::npos) << reason;
}

TEST_F(SafeSaveTest, aFolderThatIsGoneIsReportedAndNothingIsCreated)
{
    // The folder "weg" was never created, so the save must fail without creating it.
    const SaveResult r = safeSave(path("weg/Neu.lev"), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find("Der Ordner existiert nicht"), std::string::npos) << r.reason;
    EXPECT_FALSE(fs::exists(path("weg")));
}

TEST_F(SafeSaveTest, theBackupHoldsThePreviouslySavedVersion)
{
    const std::string level = path("Vier.lev");
    SaveOptions backup;
    backup.keepBackup = true;
    ASSERT_TRUE(safeSave(level, "first", backup).ok);
    // With keepBackup the earlier version goes to the name with "~" appended; a first save has no
    // earlier version, so no backup exists yet.
    EXPECT_FALSE(fs::exists(level + "~")) << "a new file has no earlier version";
    ASSERT_TRUE(safeSave(level, "second", backup).ok);
    ASSERT_TRUE(safeSave(level, "third", backup).ok);
    EXPECT_EQ(read(level), "third");
    // After three saves the backup holds "second", not "first": each save replaces the backup with
    // the version it overwrites.
    EXPECT_EQ(read(level + "~"), "second");
    EXPECT_EQ(strayFiles({"Vier.lev", "Vier.lev~"}), 0u);
}

TEST_F(SafeSaveTest, aLinkIsSavedThroughToTheFileItNamesAndKeepsItsPermissions)
{
    const std::string real = path("real.lev");
    write(real, "old");
    // Sets the mode to owner read and write plus group read, so the test can check that the save
    // keeps these bits.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, path("link.lev"));
    ASSERT_TRUE(safeSave(path("link.lev"), "new").ok);
    EXPECT_TRUE(fs::is_symlink(path("link.lev")));
    EXPECT_EQ(read(real), "new");
    // Masking with perms::all leaves only the permission bits, so other status bits cannot upset
    // the comparison.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
