// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test levels stored as files, so that they go through the real loader.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>

namespace virelda::test {

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelda-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

    // Writes bytes as they are.
    std::string file(const std::string& name, const std::string& bytes) const
    {
        const std::string p = m_path + "/" + name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // Writes records as they are given, one a line with CR LF: for the loader's own tests,
    // where the bytes are the point. Other tests write their levels with asciiLevel.
    std::string level(const std::string& name, std::initializer_list<std::string> records) const
    {
        std::string bytes;
        for (const auto& r : records)
            bytes += r + "\r\n";
        return file(name, bytes);
    }

private:
    std::string m_path;
};

} // namespace virelda::test
