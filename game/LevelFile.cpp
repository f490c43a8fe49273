// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFile.h"

#include "LevelText.h"
#include "TimeText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace virelda {
namespace {

// Reads one field as sequential text input does: blanks and tabs in front are skipped; a
// field in double quotes runs to the closing quote (line ends included); any other field
// ends at a comma or at the end of its line.
class FieldReader {
public:
    // Keeps only a view, so the text must outlive the reader; LevelFileReader::Fields keeps the
    // text beside it for that reason.
    explicit FieldReader(std::u32string_view text)
        : m_text(text)
    { }

    // True once the position passes the last character, so a final line end never yields an extra
    // empty field.
    bool atEnd() const { return m_pos >= m_text.size(); }
    int line() const { return m_line; }

    // One field as next() returns it: text views into the reader's text and length equals its
    // size.
    struct Field {
        std::u32string_view text;
        std::size_t length = 0;
        int line = 0;
        // False when the field ended at a line end or at the end of the text.
        bool endedAtComma = false;
    };

    // Skips leading blanks, cuts out one field and consumes the delimiter that ends it. The line
    // number is taken after the blanks, so a quoted field reports the line on which it starts.
    Field next()
    {
        Field field;
        while (m_pos < m_text.size() && (m_text[m_pos] == U' ' || m_text[m_pos] == U'\t'))
            ++m_pos;
        field.line = m_line;
        std::size_t begin = m_pos;
        std::size_t end = m_pos;
        // A quoted field keeps commas and line ends inside the quotes; the quotes themselves are
        // not part of the text.
        if (m_pos < m_text.size() && m_text[m_pos] == U'"') {
            begin = ++m_pos;
            // Line ends inside the quotes still advance the line count, so later records keep
            // their true line numbers.
            while (m_pos < m_text.size() && m_text[m_pos] != U'"')
                countLineEnd(m_pos++);
            end = m_pos;
            // Without a closing quote the field runs to the end of the text.
            if (m_pos < m_text.size())
                ++m_pos;
            // Characters between the closing quote and the next delimiter are passed over and
            // belong to no field, e.g. "AB"CD, gives AB.
            while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
                ++m_pos;
        } else {
            while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
                ++m_pos;
            end = m_pos;
        }
        field.text = m_text.substr(begin, end - begin);
        field.length = end - begin;
        // The delimiter is consumed here; a comma leaves the line count unchanged, a line end
        // raises it.
        if (m_pos < m_text.size()) {
            const char32_t c = m_text[m_pos++];
            if (c == U',') {
                field.endedAtComma = true;
            } else {
                // CR LF counts as one line end, as do a lone CR and a lone LF.
                if (c == U'\r' && m_pos < m_text.size() && m_text[m_pos] == U'\n')
                    ++m_pos;
                ++m_line;
            }
        }
        return field;
    }

private:
    static bool isDelimiter(char32_t c) { return c == U',' || c == U'\r' || c == U'\n'; }

    // Counts a line end inside quotes: an LF, or a CR not followed by an LF. A CR LF pair is
    // therefore counted once, at its LF.
    void countLineEnd(std::size_t at)
    {
        if (m_text[at] == U'\n' || (m_text[at] == U'\r' && (at + 1 >= m_text.size() || m_text[at + 1] != U'\n')))
            ++m_line;
    }

    std::u32string_view m_text;
    std::size_t m_pos = 0;
    // Lines are counted from 1.
    int m_line = 1;
};

// Characters first..first+count-1, counted from 1, shorter when the record is shorter.
std::u32string_view mid(std::u32string_view s, std::size_t first, std::size_t count)
{
    // With first 0 the subtraction wraps round to the largest size_t, so the result is empty.
    // substr shortens count at the end, e.g. mid("27.30.WA", 7, 2) is "WA" and mid("5", 4, 2) is
    // empty.
    if (first - 1 >= s.size())
        return {};
    return s.substr(first - 1, count);
}

// Besides ASCII, the Latin-1 small letters 0xE0 to 0xFE move down by 0x20 to their capitals; 0xF7
// is not a letter and stays.
char32_t upper(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - (U'a' - U'A');
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    return c;
}

// Only spaces are trimmed, not tabs, so " s" and "s " both give the key "S".
std::string tokenKey(std::u32string_view token)
{
    std::size_t b = 0, e = token.size();
    while (b < e && token[b] == U' ')
        ++b;
    while (e > b && token[e - 1] == U' ')
        --e;
    std::string key;
    for (std::size_t i = b; i < e; ++i) {
        const char32_t c = upper(token[i]);
        if (c >= 0x80)
            return "?"; // no token has such a character
        key.push_back(char(c));
    }
    return key;
}

// The token is not trimmed, so "s" and "S" mark the start while " S" does not.
bool isStartToken(std::u32string_view token)
{
    return token.size() == 1 && upper(token[0]) == U'S';
}

// German messages for the common errno values; any other value gets the C library's text.
std::string readError(int err)
{
    switch (err) {
    case ENOENT:
        return "Die Datei wurde nicht gefunden.";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert.";
    case EISDIR:
        return "Das ist ein Ordner, keine Datei.";
    case EFBIG:
        return "Die Datei ist zu groß für ein Level.";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang.";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner.";
    case EIO:
        return "Ein-/Ausgabefehler beim Lesen.";
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien.";
    default:
        return std::strerror(err);
    }
}

} // namespace

std::int16_t levelNumber(std::u32string_view record, int firstCharacter)
{
    // Only two characters are looked at, so "123" at this place reads as 12.
    const std::u32string_view field = mid(record, std::size_t(firstCharacter), 2);
    double value = 0;
    double scale = 0; // digits after the point
    bool negative = false;
    bool signSeen = false;
    bool digitsSeen = false;
    bool pointSeen = false;
    for (char32_t c : field) {
        // Blanks are skipped anywhere in the field, so " 7" gives 7.
        if (c == U' ' || c == U'\t')
            continue;
        // A sign counts only before any digit or point; a later sign ends the number.
        if ((c == U'-' || c == U'+') && !signSeen && !digitsSeen && !pointSeen) {
            negative = c == U'-';
            signSeen = true;
        } else if (c >= U'0' && c <= U'9') {
            digitsSeen = true;
            if (pointSeen) {
                // Each digit after the point is worth a tenth of the one before: ".5" gives 0.5
                // before rounding.
                scale = scale == 0 ? 0.1 : scale / 10;
                value += scale * double(c - U'0');
            } else {
                value = value * 10 + double(c - U'0');
            }
        } else if (c == U'.' && !pointSeen) {
            pointSeen = true;
        } else {
            // Any other character ends the number: "5A" gives 5 and "AB" gives 0.
            break;
        }
    }
    // The sign is applied before rounding.
    return roundToInt16(negative ? -value : value);
}

// The decoded text and the place reached in it. Kept on the heap, so that the field
// reader's view of the text stays valid.
struct LevelFileReader::Fields {
    // text is declared before reader, so it is decoded first and the reader's view points at the
    // finished string.
    explicit Fields(std::string_view bytes)
        : text(decodeLevelText(bytes))
        , reader(text)
    { }
    std::u32string text;
    FieldReader reader;
};

LevelFileReader::LevelFileReader(std::string_view bytes)
    : m_fields(std::make_unique<Fields>(bytes))
{
    FieldReader& reader = m_fields->reader;
    if (!reader.atEnd()) {
        const auto field = reader.next();
        m_seconds = levelNumber(field.text, 4);
        m_secondsLine = field.line;
        ++m_recordCount;
    }
    if (!reader.atEnd()) {
        const auto field = reader.next();
        m_minutes = levelNumber(field.text, 4);
        m_minutesLine = field.line;
        ++m_recordCount;
    }
}

LevelFileReader::~LevelFileReader() = default;

// Each call reads records until one is not blank; the reader's position and m_previous carry over
// from call to call.
bool LevelFileReader::next(LevelRecord& record)
{
    FieldReader& reader = m_fields->reader;
    for (;;) {
        if (reader.atEnd())
            return false;
        const auto field = reader.next();
        // Blank records are counted too, so recordCount matches the records in the file.
        ++m_recordCount;
        if (field.length == 0)
            continue; // a blank line names no cell
        // Reset, so that fields of the record before (warp, sign text) never carry over to this
        // one.
        record = LevelRecord{};
        record.line = field.line;
        record.length = field.length;
        record.endedAtComma = field.endedAtComma;
        // For "27.30.WA.18.05": x 27, y 30, token "WA", and for a transporter warp 18 and 5.
        record.x = levelNumber(field.text, 1);
        record.y = levelNumber(field.text, 4);
        record.token = std::u32string(mid(field.text, 7, 2));
        record.isStart = isStartToken(record.token);
        // The key is trimmed and upper-cased, so "wa", " WA" and "WA" look up the same tile.
        const auto tile = tileForToken(tokenKey(record.token));
        record.tokenKnown = tile.has_value();
        // An unknown token takes the tile of the last record returned; for the first record that
        // is 0.
        record.tile = tile.value_or(m_previous);
        m_previous = record.tile;
        // The tile may be inherited, so a record with an unknown token after a transporter reads
        // warp fields too.
        if (record.tile == Tile::Transporter) {
            record.warpX = levelNumber(field.text, 10);
            record.warpY = levelNumber(field.text, 13);
        } else if (record.tile == Tile::Sign) {
            // Characters 10-109; the record ended at its first comma or line end, so the text
            // holds neither unless it was quoted.
            record.signText = toUtf8(mid(field.text, 10, SignTextLength));
            // 9 + SignTextLength is 109, the last character kept.
            record.signTextCut = field.length > 9 + SignTextLength;
        }
        return true;
    }
}

LevelFileContents parseLevelFile(std::string_view bytes)
{
    LevelFileReader reader(bytes);
    LevelFileContents contents;
    contents.seconds = reader.seconds();
    contents.minutes = reader.minutes();
    contents.secondsLine = reader.secondsLine();
    contents.minutesLine = reader.minutesLine();
    LevelRecord record;
    // Moving out is enough, since next() resets the record before filling it.
    while (reader.next(record))
        contents.objects.push_back(std::move(record));
    contents.recordCount = reader.recordCount();
    return contents;
}

bool readLevelFile(const std::string& path, std::string& bytes, std::string& error)
{
    bytes.clear();
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the file type is checked
    // next, on the same descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = readError(errno);
        return false;
    }
    struct stat info { };
    // fstat on the open descriptor checks the very file that is then read.
    bool ok = ::fstat(fd, &info) == 0;
    int err = ok ? 0 : errno;
    if (ok && S_ISDIR(info.st_mode)) {
        ok = false;
        err = EISDIR;
    } else if (ok && !S_ISREG(info.st_mode)) {
        ok = false; // a pipe or a device could block or never end
        err = EINVAL;
    } else if (ok && std::size_t(info.st_size) > MaxLevelFileSize) {
        ok = false;
        err = EFBIG;
    }
    if (ok) {
        // At most the size fstat reported is read, even if the file has grown since.
        bytes.resize(std::size_t(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A read broken by a signal is tried again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                err = errno;
                break;
            }
            if (n == 0)
                break; // the file shrank meanwhile
            done += std::size_t(n);
        }
        // Keeps only the bytes actually read when the file ended early.
        bytes.resize(done);
    }
    ::close(fd);
    // On failure bytes is always empty, and error is set only in this case.
    if (!ok) {
        bytes.clear();
        // readError has no text of its own for EINVAL, which here stands only for a file that is
        // not regular.
        error = err == EINVAL ? std::string("Das ist keine gewöhnliche Datei.") : readError(err);
    }
    return ok;
}

} // namespace virelda
