// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelOrder.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace virelda {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII only, so the result never depends on the locale.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// -1, 0 or 1 for a against b, digits by value and letters without case.
int naturalCompare(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Leading zeros are skipped, so "02" and "2" compare as equal here; an all-zero run
            // leaves an empty number.
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            const std::size_t startA = i;
            const std::size_t startB = j;
            while (i < a.size() && isDigit(a[i]))
                ++i;
            while (j < b.size() && isDigit(b[j]))
                ++j;
            const std::string_view numberA = a.substr(startA, i - startA);
            const std::string_view numberB = b.substr(startB, j - startB);
            // After the zeros, the longer run of digits is the greater number: "2" before "10".
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size() ? -1 : 1;
            // Runs of the same length compare by their digits as text, which matches their value.
            if (const int c = numberA.compare(numberB); c != 0)
                return c < 0 ? -1 : 1;
            continue;
        }
        // Compared as unsigned bytes, so bytes from 0x80 up sort after all ASCII.
        if (lower(a[i]) != lower(b[j]))
            return static_cast<unsigned char>(lower(a[i])) < static_cast<unsigned char>(lower(b[j])) ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter one comes first.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

// The suffix is compared without case, so "A.LEV" counts as a level file.
bool isLevelFileName(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix)
        c = lower(c);
    return suffix == ".lev";
}

} // namespace

bool naturalLess(std::string_view a, std::string_view b)
{
    const int c = naturalCompare(a, b);
    // Names equal in natural order fall back to their bytes, so distinct names never tie:
    // "Level02" sorts before "level2" since 'L' is below 'l'.
    return c != 0 ? c < 0 : a < b;
}

std::string nextLevelFile(const std::string& path)
{
    namespace fs = std::filesystem;
    // An empty path has no folder to search.
    if (path.empty())
        return {};
    const fs::path current(path);
    const std::string name = current.filename().string();
    std::optional<fs::path> next;
    std::error_code error;
    // A folder that cannot be opened or read stops the search quietly; files found before the
    // error still count.
    for (fs::directory_iterator it(current.parent_path().empty() ? fs::path(".") : current.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        std::error_code notAFile;
        // Only regular ".lev" files strictly after the current name are candidates; the error code
        // makes a failed check count as not a file.
        if (!isLevelFileName(candidate) || !it->is_regular_file(notAFile) || !naturalLess(name, candidate))
            continue;
        // The least such candidate is kept, giving the one directly after the current file.
        if (!next || naturalLess(candidate, next->filename().string()))
            next = it->path();
    }
    return next ? next->string() : std::string();
}

std::string levelToOffer(const RecordBook& book)
{
    // Among equal lastPlayed times max_element keeps the first entry.
    const auto last = std::max_element(book.begin(), book.end(), [](const auto& a, const auto& b) {
        return a.second.lastPlayed < b.second.lastPlayed;
    });
    if (last == book.end())
        return {};
    const LevelProgress& played = last->second;
    // A won level offers its successor; with none, it falls through and offers the same file
    // again.
    if (played.won) {
        std::string next = nextLevelFile(played.path);
        if (!next.empty())
            return next;
    }
    std::error_code error;
    // Offered only while the file is still a regular file.
    return std::filesystem::is_regular_file(played.path, error) ? played.path : std::string();
}

} // namespace virelda
