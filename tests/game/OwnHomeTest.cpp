// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program runs in a home of its own (tests/own-home.sh): nothing a test writes
// into settings, records or the temporary folder reaches the player's real home.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

TEST(TestHome, isAFolderOfItsOwnWithItsOwnXdgFoldersAndTemporaryFolder)
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_NE(std::filesystem::path(home), std::filesystem::path(user->pw_dir));
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* folder = std::getenv(name);
        ASSERT_NE(folder, nullptr) << name;
        EXPECT_EQ(std::string(folder).rfind(std::string(home) + "/", 0), 0u) << name << "=" << folder;
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << name;
    }
}

} // namespace
