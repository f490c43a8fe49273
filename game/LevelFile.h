#pragma once
// The level file format: records read the way sequential text input reads fields, two time
// records ("SEC45", "MIN2") and then one object record per line, e.g. "27.30.WA.18.05".

#include "Tiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virelda {

inline constexpr int SignTextLength = 100;

struct LevelRecord {
    int line = 0;                 // line of the file on which the record starts, from 1
    std::size_t length = 0;       // characters in the record
    bool endedAtComma = false;    // a comma ended it, so the rest of the line is the next record
    std::int16_t x = 0;           // characters 1-2
    std::int16_t y = 0;           // characters 4-5
    std::u32string token;         // characters 7-8 as written
    bool isStart = false;         // characters 7-8 upper-cased, untrimmed, are exactly "S"
    bool tokenKnown = false;
    TileCode tile = 0;            // an unknown token repeats the tile of the record before it
    std::int16_t warpX = 0;       // characters 10-11, transporters only
    std::int16_t warpY = 0;       // characters 13-14
    std::string signText;         // characters 10-109 in UTF-8, signs only
    bool signTextCut = false;     // the record went on past character 109
};

struct LevelFileContents {
    std::optional<std::int16_t> seconds; // characters 4-5 of the first record
    std::optional<std::int16_t> minutes; // characters 4-5 of the second record
    int secondsLine = 0;
    int minutesLine = 0;
    std::vector<LevelRecord> objects;
    std::size_t recordCount = 0;         // every record, the two time records included
};

// Parses level file bytes; never fails, whatever the bytes.
LevelFileContents parseLevelFile(std::string_view bytes);

// The value of the decimal number at the start of a two-character field, blanks skipped,
// rounded to a whole number (halves to even): "05" and "5." give 5, a field without digits 0.
std::int16_t levelNumber(std::u32string_view record, int firstCharacter);

// Reads a whole file. False with a German description of the failure when it cannot be read.
bool readLevelFile(const std::string& path, std::string& bytes, std::string& error);

inline constexpr std::size_t MaxLevelFileSize = 64u * 1024u * 1024u;

} // namespace virelda
