// SPDX-License-Identifier: GPL-3.0-or-later
#include "Records.h"

#include "JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virelda {

namespace {

// Written as "version" and the only value recordsFromJson accepts, so a file naming any other
// version reads as damaged and load sets it aside.
constexpr std::int64_t RecordsVersion = 1;
// 32767 * 60 + 59 is 1966079 seconds: won clamps to it, and readProgress refuses a larger
// best_seconds_left.
constexpr int MaxSecondsLeft = 32767 * 60 + 59; // the clock's minutes and seconds are 16 bits
constexpr int MaxSetAside = 999;                // "<path>.bad.999" is the last name tried

// ---- Writing ----

// The length of the UTF-8 sequence that starts at text[i], 0 when it is not a valid one.
std::size_t utf8Length(std::string_view text, std::size_t i)
{
    // Past the end of the text a byte reads as 0, which fails the continuation test, so a sequence
    // cut off by the end of the text returns 0 instead of reading beyond it.
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned lead = byte(i);
    const auto follows = [&](std::size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms; e.g. 0xC3
    // 0xA9 gives 2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned second = byte(i + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) // overlong, surrogate
            return 0;
        return follows(i + 1) && follows(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned second = byte(i + 1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) // overlong, beyond U+10FFFF
            return 0;
        return follows(i + 1) && follows(i + 2) && follows(i + 3) ? 4 : 0;
    }
    // Lone continuation bytes 0x80 to 0xBF and the leads 0xC0, 0xC1 and 0xF5 to 0xFF all land
    // here.
    return 0;
}

// Writes the number or the literal null, the two forms optionalIn reads back.
void appendOptional(std::string& out, const std::optional<int>& value)
{
    out += value ? std::to_string(*value) : "null";
}

// ---- Reading ----

// A reader for exactly the records' shape: objects, strings, whole numbers, true, false and
// null. Anything else, or anything left over, fails the whole text.
class JsonReader {
public:
    // Keeps only a view: the text must outlive the reader. m_at starts at 0 and only moves
    // forward.
    explicit JsonReader(std::string_view text)
        : m_text(text)
    { }

    // Blanks are skipped first, so the newline recordsToJson ends its text with still counts as
    // the end.
    bool atEnd()
    {
        skipBlanks();
        return m_at == m_text.size();
    }

    // Every token may be preceded by blanks, since each reading step skips them before looking.
    bool take(char c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool takeWord(std::string_view word)
    {
        skipBlanks();
        // substr stops at the end of the text, so a remainder shorter than the word just compares
        // unequal.
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // `{ "key": value, ... }`: each member's value is read by `member`, which fails on a key it
    // does not know. A key given twice fails too.
    bool object(const std::function<bool(const std::string& key)>& member)
    {
        // An empty object succeeds without calling member. A trailing comma, as in {"a": 1,},
        // fails because string then finds '}' where it wants a quote.
        if (!take('{'))
            return false;
        if (take('}'))
            return true;
        std::set<std::string> seen;
        do {
            std::string key;
            if (!string(key) || !seen.insert(key).second || !take(':') || !member(key))
                return false;
        } while (take(','));
        return take('}');
    }

    bool string(std::string& out)
    {
        // Inside the quotes no blanks are skipped; raw control bytes below 0x20 fail, and other
        // bytes are copied a whole checked UTF-8 sequence at a time.
        if (!take('"'))
            return false;
        out.clear();
        while (m_at < m_text.size()) {
            const unsigned char c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!escape(out))
                    return false;
                continue;
            }
            const std::size_t length = utf8Length(m_text, m_at);
            if (length == 0)
                return false;
            out.append(m_text.substr(m_at, length));
            m_at += length;
        }
        // The text ran out before a closing quote.
        return false;
    }

    // A whole number: no fraction, no exponent, no leading zeros, at most 18 digits.
    bool integer(std::int64_t& out)
    {
        skipBlanks();
        const bool negative = m_at < m_text.size() && m_text[m_at] == '-';
        std::size_t at = m_at + (negative ? 1 : 0);
        const std::size_t first = at;
        std::int64_t value = 0;
        while (at < m_text.size() && m_text[at] >= '0' && m_text[at] <= '9' && at - first < 18)
            value = value * 10 + (m_text[at++] - '0');
        const std::size_t digits = at - first;
        if (digits == 0 || (digits > 1 && m_text[first] == '0'))
            return false;
        if (at < m_text.size() &&
            (m_text[at] == '.' || m_text[at] == 'e' || m_text[at] == 'E' || (m_text[at] >= '0' && m_text[at] <= '9')))
            return false;
        m_at = at;
        out = negative ? -value : value;
        return true;
    }

    // The range is checked after the number is read; e.g. "tries": -1 fails the whole text.
    bool integerIn(std::int64_t low, std::int64_t high, std::int64_t& out)
    {
        return integer(out) && out >= low && out <= high;
    }

    bool boolean(bool& out)
    {
        if (takeWord("true"))
            out = true;
        else if (takeWord("false"))
            out = false;
        else
            return false;
        return true;
    }

private:
    // Space, LF, CR and tab, the blanks JSON allows between tokens.
    void skipBlanks()
    {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' || m_text[m_at] == '\t'))
            ++m_at;
    }

    bool escape(std::string& out)
    {
        if (m_at + 1 >= m_text.size())
            return false;
        const char c = m_text[m_at + 1];
        m_at += 2;
        switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        unsigned code = 0;
        if (!hex4(code))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (m_text.substr(m_at, 2) != "\\u")
                return false;
            m_at += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        appendUtf8(out, code);
        return true;
    }

    // Needs four characters left, and consumes each before checking it; a bad digit fails the
    // whole text anyway.
    bool hex4(unsigned& out)
    {
        if (m_at + 4 > m_text.size())
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Codes here are at most 0x10FFFF, so four bytes always suffice; e.g. 0xE9 becomes 0xC3 0xA9.
    static void appendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// Exactly the form levelHash writes: upper-case digits or another length fail the whole file.
bool isHash(const std::string& text)
{
    if (text.size() != 16)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// null clears the value; otherwise a whole number from 0 to high. Negative values fail.
bool optionalIn(JsonReader& in, std::int64_t high, std::optional<int>& out)
{
    if (in.takeWord("null")) {
        out.reset();
        return true;
    }
    std::int64_t value = 0;
    if (!in.integerIn(0, high, value))
        return false;
    out = int(value);
    return true;
}

// The upper bound INT32_MAX keeps the value within int before the cast.
bool countIn(JsonReader& in, int& out)
{
    std::int64_t value = 0;
    if (!in.integerIn(0, INT32_MAX, value))
        return false;
    out = int(value);
    return true;
}

// object already fails on unknown and repeated keys, so seven distinct keys in given means every
// field was present.
std::optional<LevelProgress> readProgress(JsonReader& in)
{
    LevelProgress p;
    std::set<std::string> given;
    const bool ok = in.object([&](const std::string& key) {
        given.insert(key);
        if (key == "path")
            return in.string(p.path);
        if (key == "won")
            return in.boolean(p.won);
        if (key == "best_seconds_left")
            return optionalIn(in, MaxSecondsLeft, p.bestSecondsLeft);
        if (key == "fewest_presses")
            return optionalIn(in, INT32_MAX, p.fewestPresses);
        if (key == "tries")
            return countIn(in, p.tries);
        if (key == "wins")
            return countIn(in, p.wins);
        if (key == "last_played")
            return in.integerIn(0, INT64_C(253402300799), p.lastPlayed); // up to the year 9999
        return false;
    });
    // A win and its best figures come together.
    const bool consistent =
        p.won == (p.wins > 0) && p.won == p.bestSecondsLeft.has_value() && p.won == p.fewestPresses.has_value();
    // Consistent means all or none: won true with wins 0, or won false with a best time set,
    // fails.
    if (!ok || given.size() != 7 || !consistent)
        return std::nullopt;
    return p;
}

// The bytes of the file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are, CR LF included.
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file reads as a failed stream: it is damaged all the same.
    if (!in.good() && !in.eof())
        return std::nullopt;
    return bytes.str();
}

// Holds an exclusive lock on "<records>.lock" for as long as it lives: the other game waits.
class RecordsLock {
public:
    // open creates the lock file when missing; flock is retried only after EINTR. If open fails,
    // or flock fails any other way, the object holds no lock and the caller goes on without one.
    explicit RecordsLock(const std::string& recordsPath)
        : m_fd(::open((recordsPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
    }
    ~RecordsLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // the lock goes with the descriptor
    }
    // A copy would close the same descriptor twice.
    RecordsLock(const RecordsLock&) = delete;
    RecordsLock& operator=(const RecordsLock&) = delete;

private:
    int m_fd;
};

} // namespace

// The empty input leaves the offset basis itself, written as "cbf29ce484222325"; %016llx pads to
// 16 digits and text holds them plus the terminating zero.
std::string levelHash(std::string_view levelBytes)
{
    std::uint64_t hash = UINT64_C(14695981039346656037);
    for (const char c : levelBytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= UINT64_C(1099511628211);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// RecordBook is a std::map, so levels come out in hash order and the same book always gives the
// same text. An empty book gives an empty "levels": {} object.
std::string recordsToJson(const RecordBook& book)
{
    std::string out = "{\n  \"version\": " + std::to_string(RecordsVersion) + ",\n  \"levels\": {";
    bool first = true;
    for (const auto& [hash, p] : book) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        out += jsonString(hash);
        out += ": {\"path\": ";
        out += jsonString(p.path);
        out += ", \"won\": ";
        out += p.won ? "true" : "false";
        out += ", \"best_seconds_left\": ";
        appendOptional(out, p.bestSecondsLeft);
        out += ", \"fewest_presses\": ";
        appendOptional(out, p.fewestPresses);
        out += ", \"tries\": " + std::to_string(p.tries) + ", \"wins\": " + std::to_string(p.wins) +
               ", \"last_played\": " + std::to_string(p.lastPlayed) + "}";
    }
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

// Both "version" and "levels" must appear, and nothing but blanks may follow the closing brace.
std::optional<RecordBook> recordsFromJson(std::string_view json)
{
    JsonReader in(json);
    RecordBook book;
    std::int64_t version = 0;
    bool hasVersion = false;
    bool hasLevels = false;
    const bool ok = in.object([&](const std::string& key) {
        if (key == "version") {
            hasVersion = in.integerIn(RecordsVersion, RecordsVersion, version);
            return hasVersion;
        }
        if (key == "levels") {
            hasLevels = true;
            return in.object([&](const std::string& hash) {
                if (!isHash(hash))
                    return false;
                const std::optional<LevelProgress> p = readProgress(in);
                if (p)
                    book[hash] = *p;
                return p.has_value();
            });
        }
        return false;
    });
    if (!ok || !hasVersion || !hasLevels || !in.atEnd())
        return std::nullopt;
    return book;
}

std::string defaultRecordsPath()
{
    // Only an absolute XDG_DATA_HOME is used. Otherwise HOME is used, e.g. HOME=/home/player gives
    // /home/player/.local/share/virelda/records.json; without HOME the folder becomes
    // /.local/share.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string folder;
    if (data && data[0] == '/') {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.local/share";
    }
    return folder + "/virelda/records.json";
}

namespace {

// A damaged file goes to the first free name of "<path>.bad", "<path>.bad.1", "<path>.bad.2",
// …: a file set aside before may hold records the player still wants, so none is ever
// replaced. The move claims the name only while it is free (where the file system cannot say
// so in the move itself, the name is looked at first).
SetAside setAside(const std::string& path)
{
    // found is always set: load calls this only for a file it could not use. Number 0 is plain
    // ".bad", then ".bad.1" up to ".bad.999", 1000 names in all.
    SetAside result;
    result.found = true;
    for (int number = 0; number <= MaxSetAside; ++number) {
        const std::string aside = path + ".bad" + (number == 0 ? "" : "." + std::to_string(number));
        // RENAME_NOREPLACE fails with EEXIST when the name is taken; EINVAL or ENOSYS mean the
        // kernel or file system lacks the flag, and then lstat and rename do the check and the
        // move.
        int failed = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (failed == EINVAL || failed == ENOSYS) {
            struct stat taken;
            if (::lstat(aside.c_str(), &taken) == 0)
                failed = EEXIST;
            else
                failed = std::rename(path.c_str(), aside.c_str()) == 0 ? 0 : errno;
        }
        // A taken name moves on to the next. Any other error stops the search with the file left
        // in place and path empty.
        if (failed == EEXIST)
            continue;
        result.error = failed;
        if (failed == 0)
            result.path = aside;
        return result;
    }
    // All 1000 names were taken: the file stays where it is.
    result.error = EEXIST;
    return result;
}

} // namespace

// Nothing is read here; each load reads the file afresh.
RecordStore::RecordStore(std::string path)
    : m_path(std::move(path))
{ }

// The error_code overload of status does not throw; a failed status gives none, which is treated
// as damage below. A missing file reads as an empty book with nothing set aside.
RecordsRead RecordStore::load() const
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(m_path, error).type();
    if (type == fs::file_type::not_found)
        return {};
    // A folder or a device in its place is nothing to read and nothing to move: whatever
    // the player keeps there stays where it is.
    if (type != fs::file_type::regular && type != fs::file_type::none && type != fs::file_type::unknown)
        return {};
    if (type == fs::file_type::regular) {
        if (const std::optional<std::string> bytes = readWholeFile(m_path))
            if (std::optional<RecordBook> book = recordsFromJson(*bytes))
                return {std::move(*book), {}};
    }
    // Damaged, or not even its kind can be found out (a loop of links).
    RecordsRead damaged;
    damaged.setAside = setAside(m_path);
    return damaged;
}

// The folder is created first so the first save has somewhere to go; its errors are ignored
// because safeSave reports the failure.
RecordsChange RecordStore::change(const PlayedLevel& level, const std::function<void(LevelProgress&)>& apply)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ignored);
    // The lock is taken before load and released only when the function returns, after safeSave,
    // so reading, changing and saving form one step that the other game cannot interleave.
    const RecordsLock lock(m_path);
    RecordsRead before = load();
    // A level seen for the first time gets a fresh LevelProgress. After a damaged file was set
    // aside, the book is empty and the save writes a file with this level alone.
    LevelProgress& progress = before.book[level.hash];
    progress.path = level.path;
    progress.lastPlayed = level.when;
    apply(progress);
    RecordsChange result;
    // The saved result fills the SaveResult base of result; setAside then reports what load met.
    static_cast<SaveResult&>(result) = safeSave(m_path, recordsToJson(before.book));
    result.setAside = before.setAside;
    return result;
}

RecordsChange RecordStore::started(const PlayedLevel& level)
{
    // A try is counted at the start, so a loss or a win never adds one.
    return change(level, [](LevelProgress& p) { ++p.tries; });
}

RecordsChange RecordStore::lost(const PlayedLevel& level)
{
    // Only the path and the time of play change.
    return change(level, [](LevelProgress&) {});
}

RecordsChange RecordStore::won(const PlayedLevel& level, int secondsLeft, int presses)
{
    secondsLeft = std::clamp(secondsLeft, 0, MaxSecondsLeft);
    presses = std::max(presses, 0);
    return change(level, [&](LevelProgress& p) {
        p.won = true;
        ++p.wins;
        // The first win takes its figures as they are. Later wins keep the better one: a best of
        // 120 seconds left against 90 stays 120, and 40 presses against 35 become 35.
        p.bestSecondsLeft = std::max(p.bestSecondsLeft.value_or(secondsLeft), secondsLeft);
        p.fewestPresses = std::min(p.fewestPresses.value_or(presses), presses);
    });
}

} // namespace virelda
