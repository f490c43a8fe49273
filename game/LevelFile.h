// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level file format: records read the way sequential text input reads fields, two time
// records ("SEC45", "MIN2") and then one object record per line, e.g. "27.30.WA.18.05".

#include "Tiles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virelda {

inline constexpr int SignTextLength = 100;

struct LevelRecord {
    int line = 0;              // line of the file on which the record starts, from 1
    std::size_t length = 0;    // characters in the record
    bool endedAtComma = false; // a comma ended it, so the rest of the line is the next record
    std::int16_t x = 0;        // characters 1-2
    std::int16_t y = 0;        // characters 4-5
    std::u32string token;      // characters 7-8 as written
    bool isStart = false;      // characters 7-8 upper-cased, untrimmed, are exactly "S"
    bool tokenKnown = false;
    TileCode tile = 0;        // an unknown token repeats the tile of the record before it
    std::int16_t warpX = 0;   // characters 10-11, transporters only
    std::int16_t warpY = 0;   // characters 13-14
    std::string signText;     // characters 10-109 in UTF-8, signs only
    bool signTextCut = false; // the record went on past character 109
};

struct LevelFileContents {
    std::optional<std::int16_t> seconds; // characters 4-5 of the first record
    std::optional<std::int16_t> minutes; // characters 4-5 of the second record
    int secondsLine = 0;
    int minutesLine = 0;
    std::vector<LevelRecord> objects;
    std::size_t recordCount = 0; // every record, the two time records included
};

// Reads level file bytes record by record: the two time records at once, then one object
// record for each call of next(). Never fails, whatever the bytes. Loading goes through it
// so that a file of millions of records needs no memory beyond its text.
class LevelFileReader {
public:
    explicit LevelFileReader(std::string_view bytes);
    ~LevelFileReader();
    LevelFileReader(const LevelFileReader&) = delete;
    LevelFileReader& operator=(const LevelFileReader&) = delete;

    const std::optional<std::int16_t>& seconds() const { return m_seconds; }
    const std::optional<std::int16_t>& minutes() const { return m_minutes; }
    int secondsLine() const { return m_secondsLine; }
    int minutesLine() const { return m_minutesLine; }

    // The next object record; false at the end of the file. Blank records name no cell and
    // are passed over.
    bool next(LevelRecord& record);
    // Records read so far, blank ones and the two time records included.
    std::size_t recordCount() const { return m_recordCount; }

private:
    struct Fields;
    std::unique_ptr<Fields> m_fields;
    std::optional<std::int16_t> m_seconds;
    std::optional<std::int16_t> m_minutes;
    int m_secondsLine = 0;
    int m_minutesLine = 0;
    std::size_t m_recordCount = 0;
    TileCode m_previous = 0; // an unknown token repeats the tile of the record before it
};

// Parses level file bytes whole; never fails, whatever the bytes.
LevelFileContents parseLevelFile(std::string_view bytes);

// The value of the decimal number at the start of a two-character field, blanks skipped,
// rounded to a whole number (halves to even): "05" and "5." give 5, a field without digits 0.
std::int16_t levelNumber(std::u32string_view record, int firstCharacter);

// Reads a whole file. False with a German description of the failure when it cannot be read.
bool readLevelFile(const std::string& path, std::string& bytes, std::string& error);

inline constexpr std::size_t MaxLevelFileSize = 16u * 1024u * 1024u;

} // namespace virelda
