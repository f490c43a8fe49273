// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSketch.h"

#include "SketchLegend.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <vector>

namespace virelda::levelmaker {
namespace {

// Returns a view into the same characters with spaces, tabs and carriage returns removed from both
// ends. Nothing is copied.
std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits on spaces and tabs, dropping empty words: "  sign  C " gives {"sign", "C"}. The views
// point into `s`, so they must not outlive the text they came from.
std::vector<std::string_view> words(std::string_view s)
{
    std::vector<std::string_view> out;
    s = trimmed(s);
    while (!s.empty()) {
        // find_first_of returns npos for the last word; std::min clamps it to the end of the text.
        const std::size_t end = std::min(s.find_first_of(" \t"), s.size());
        out.push_back(s.substr(0, end));
        s = trimmed(s.substr(end));
    }
    return out;
}

// The whole text must be one int: "", " 3" and "3x" fail, while "-2" is accepted.
std::optional<int> number(std::string_view s)
{
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// Holds everything read before and after "map:". The rows are copied into strings. A character is
// named at most once across signs, warpsToCells and warpsToMarks.
struct Header {
    std::optional<std::pair<int, int>> time; // minutes, seconds
    int originX = 1;
    int originY = 1;
    std::map<char, std::string> signs;
    std::map<char, std::pair<int, int>> warpsToCells;
    std::map<char, char> warpsToMarks;
    std::vector<std::string> rows;
    // This stays 0 until "map:" is seen; after that it is the file line of the first row, used in
    // error messages.
    int firstRowLine = 0;
};

// The header line's error, or nothing when it was understood.
std::optional<std::string> readHeaderLine(std::string_view text, Header& header)
{
    // Only the first colon separates name from value, so "time: 2:30" keeps "2:30" whole as its
    // value.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return "header line without ':'";
    const std::vector<std::string_view> head = words(text.substr(0, colon));
    const std::string_view value = trimmed(text.substr(colon + 1));
    const std::vector<std::string_view> values = words(value);
    if (head.size() == 1 && head[0] == "time") {
        // "2:30" splits at index 1 into minutes 2 and seconds 30. A value without a colon leaves
        // seconds empty and gives the error.
        const std::size_t sep = value.find(':');
        const auto minutes = number(value.substr(0, sep));
        const auto seconds = sep == std::string_view::npos ? std::nullopt : number(value.substr(sep + 1));
        if (!minutes || !seconds)
            return "the time is written minutes:seconds, e.g. 2:30";
        header.time = {*minutes, *seconds};
        return std::nullopt;
    }
    // The origin needs exactly two numeric words; one or three words are an error.
    if (head.size() == 1 && head[0] == "origin") {
        const auto x = values.size() == 2 ? number(values[0]) : std::nullopt;
        const auto y = values.size() == 2 ? number(values[1]) : std::nullopt;
        if (!x || !y)
            return "the origin is a column and a row, e.g. 1 1";
        header.originX = *x;
        header.originY = *y;
        return std::nullopt;
    }
    // Signs and warps are named by a single character: "sign A: text" gives 'A'. A longer name
    // falls through to "unknown header line".
    if (head.size() == 2 && (head[0] == "sign" || head[0] == "warp") && head[1].size() == 1) {
        const char c = head[1][0];
        // Legend characters are refused so that each map character has a single meaning.
        if (isSketchLegend(c))
            return std::string("'") + c + "' already stands for something in the legend";
        if (header.signs.count(c) || header.warpsToCells.count(c) || header.warpsToMarks.count(c))
            return std::string("'") + c + "' is named twice";
        if (head[0] == "sign") {
            // The sign text is the whole trimmed value, inner spaces and colons included.
            header.signs[c] = std::string(value);
            return std::nullopt;
        }
        // A single one-character word is read as a mark, even a digit. So "warp T: 5" leads to the
        // cell drawn as '5', not to column 5.
        if (values.size() == 1 && values[0].size() == 1) {
            header.warpsToMarks[c] = values[0][0];
            return std::nullopt;
        }
        const auto x = values.size() == 2 ? number(values[0]) : std::nullopt;
        const auto y = values.size() == 2 ? number(values[1]) : std::nullopt;
        if (!x || !y)
            return "a transporter leads to one character of the map or to a column and a row";
        header.warpsToCells[c] = {*x, *y};
        return std::nullopt;
    }
    return "unknown header line";
}

std::string lineError(int line, const std::string& text)
{
    return "line " + std::to_string(line) + ": " + text;
}

std::string cellText(int x, int y)
{
    return "column " + std::to_string(x) + ", row " + std::to_string(y);
}

} // namespace

// Reads header lines up to "map:" and takes every later line as a map row. It then resolves warp
// destinations and builds the design cell by cell. The first error met ends the read with no
// design.
SketchResult readLevelSketch(std::string_view text)
{
    Header header;
    bool inMap = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    // Using <= also reads a last line that has no newline. Text ending in '\n' yields one extra
    // empty line, which the trimming of trailing rows removes.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        // After the last line pos becomes size + 1, which ends the loop.
        pos = end + 1;
        ++lineNumber;
        // Map rows are kept verbatim, without trimming, because a character's column comes from
        // its index. Only a trailing '\r' from CRLF files is removed.
        if (inMap) {
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            header.rows.emplace_back(line);
            continue;
        }
        const std::string_view content = trimmed(line);
        // Blank lines and ';' comments are skipped only in the header; inside the map they are
        // rows.
        if (content.empty() || content.front() == ';')
            continue;
        if (content == "map:") {
            inMap = true;
            header.firstRowLine = lineNumber + 1;
            continue;
        }
        // The first header line that cannot be understood stops the read, and its line number goes
        // into the error.
        if (const auto error = readHeaderLine(content, header))
            return {std::nullopt, lineError(lineNumber, *error)};
    }
    if (!header.time || !inMap)
        return {std::nullopt, "a level map needs a time line and a map"};
    // Blank rows at the end are dropped, so a final newline or trailing blank lines add no rows.
    while (!header.rows.empty() && trimmed(header.rows.back()).empty())
        header.rows.pop_back();

    // Records where every character is drawn, legend characters included, offset by the origin.
    // With origin 1 1, the character at index 3 of the first row is at (4,1).
    std::map<char, std::vector<CellPosition>> spots;
    for (std::size_t j = 0; j < header.rows.size(); ++j)
        for (std::size_t i = 0; i < header.rows[j].size(); ++i)
            spots[header.rows[j][i]].push_back({header.originX + int(i), header.originY + int(j)});

    std::map<char, CellPosition> destinations;
    for (const auto& [c, to] : header.warpsToCells)
        destinations[c] = {to.first, to.second};
    for (const auto& [c, mark] : header.warpsToMarks) {
        // spots[mark] inserts an empty list for a mark that is never drawn. A size of 0 or of 2 or
        // more is rejected alike.
        if (spots[mark].size() != 1)
            return {std::nullopt,
                    std::string("transporter '") + c + "' leads to '" + mark + "', which must be drawn exactly once"};
        destinations[c] = spots[mark].front();
    }

    LevelDesign design;
    design.minutes = std::int16_t(header.time->first);
    design.seconds = std::int16_t(header.time->second);
    for (std::size_t j = 0; j < header.rows.size(); ++j) {
        const std::string& row = header.rows[j];
        const int line = header.firstRowLine + int(j);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const char c = row[i];
            const int x = header.originX + int(i);
            const int y = header.originY + int(j);
            // Background characters get no record and skip the range check below.
            if (isSketchBackground(c))
                continue;
            const bool isMark = std::any_of(header.warpsToMarks.begin(), header.warpsToMarks.end(),
                                            [c](const auto& warp) { return warp.second == c; });
            const auto tile = sketchTile(c);
            // A character that is not a tile, the start, a sign or a transporter is allowed only
            // as a warp destination. It then gets no record of its own.
            if (!tile && c != SketchStart && !header.signs.count(c) && !destinations.count(c)) {
                if (isMark)
                    continue; // a destination only
                return {std::nullopt,
                        lineError(line, std::string("unknown map character '") + c + "' at " + cellText(x, y))};
            }
            // Only cells that get a record must fit the level file's coordinates; background
            // beyond that range is allowed.
            if (!isLevelFileCell(x, y))
                return {std::nullopt, lineError(line, cellText(x, y) + " does not fit in two digits")};
            if (c == SketchStart) {
                if (design.start)
                    return {std::nullopt, lineError(line, "a second start at " + cellText(x, y))};
                design.start = CellPosition{x, y};
                // The start cell gets a floor record besides being remembered as the start.
                design.setObject(x, y, LevelObject(Tile::Floor));
            } else if (const auto sign = header.signs.find(c); sign != header.signs.end()) {
                design.setObject(x, y, LevelObject(Tile::Sign, 0, 0, sign->second));
            } else if (const auto warp = destinations.find(c); warp != destinations.end()) {
                design.setObject(
                    x, y, LevelObject(Tile::Transporter, std::int16_t(warp->second.x), std::int16_t(warp->second.y)));
            } else {
                // `tile` is set here, because every character without a tile was handled or
                // rejected above.
                design.setObject(x, y, LevelObject(*tile));
            }
        }
    }
    return {std::move(design), {}};
}

std::string designSummary(const LevelDesign& design)
{
    // The minimums start at LevelFileCells and the maximums at -1, so the first occupied cell sets
    // all four. maxX stays -1 when the design is empty.
    int minX = LevelFileCells, maxX = -1, minY = LevelFileCells, maxY = -1;
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            if (!design.object(x, y))
                continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    std::ostringstream out;
    // Pads the seconds to two digits, so 2 minutes 5 seconds prints as "2:05".
    out << design.minutes << ':' << (design.seconds < 10 ? "0" : "") << design.seconds << ", start ";
    if (design.start)
        out << design.start->x << ',' << design.start->y;
    else
        out << '-';
    // An empty design prints no column and row ranges.
    if (maxX >= 0)
        out << ", columns " << minX << '-' << maxX << ", rows " << minY << '-' << maxY;
    out << ", " << design.objectCount() + 2 << " records";
    return out.str();
}

} // namespace virelda::levelmaker
