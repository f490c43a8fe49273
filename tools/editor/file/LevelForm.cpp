// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelForm.h"

#include "GermanWords.h"
#include "LevelText.h"

#include <cctype>
#include <map>
#include <utility>

namespace virelda::editor {
namespace {

std::string lineText(int line)
{
    return "Zeile " + std::to_string(line);
}

std::string quoted(const std::string& utf8)
{
    return "\xE2\x80\x9E" + utf8 + "\xE2\x80\x9C";
}

// True as soon as one byte is 128 or above; pure ASCII reads the same whichever character set the
// loader picks.
bool hasNonAscii(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// The loader reads a file as UTF-8 when it has non-ASCII bytes and is valid UTF-8; then the
// text it decoded gives back the same bytes.
bool readAsUtf8(std::string_view bytes)
{
    // Pure ASCII counts as not read as UTF-8, so no character-set note is given for a file both
    // readings agree on.
    if (!hasNonAscii(bytes))
        return false;
    // Round trip: the text decoded the loader's way gives back the same bytes when re-encoded as
    // UTF-8 only if it was read as UTF-8. The second comparison covers a file opening with the
    // three-byte prefix that the decoded text lacks. A lone byte 0xE4, for example, is not valid
    // UTF-8, so whatever it decodes to re-encodes to other bytes.
    const std::string again = toUtf8(decodeLevelText(bytes));
    return again == bytes || "\xEF\xBB\xBF" + again == bytes;
}

// Each CR, LF or CR LF ends one line, so "a\r\nb" gives two lines, not three. An empty line
// between two ends stays as an empty entry, and the text "\n" gives one empty line.
std::vector<std::u32string> splitLines(const std::u32string& text)
{
    std::vector<std::u32string> lines;
    std::u32string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            lines.push_back(current);
            current.clear();
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
        } else {
            current.push_back(c);
        }
    }
    // Only a non-empty tail is kept, so a text with and without a last line end splits alike;
    // levelFormNotes reports the missing end separately.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// The token as the game writes it for this record's object.
std::u32string writtenToken(const LevelRecord& record)
{
    // The start is checked before the tile, so a start record is compared with "s" whatever its
    // tile. Floor is the only tile with its own form; every other tile takes the table's token.
    if (record.isStart)
        return U"s";
    if (record.tile == Tile::Floor)
        return U" S";
    const std::string_view token = tileInfo(record.tile).token;
    return std::u32string(token.begin(), token.end());
}

// Row y first, then column x. The test is strict, so two records for the same cell count as out of
// row order.
bool rowOrderBefore(const LevelRecord& a, const LevelRecord& b)
{
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The first records as the loader cuts them: at a comma or a line end, blanks in front skipped.
std::vector<std::string_view> firstRecords(std::string_view bytes, std::size_t wanted)
{
    // The three-byte prefix is skipped, so a file opening with it is still recognised by its SEC
    // record.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::vector<std::string_view> records;
    std::size_t at = 0;
    while (records.size() < wanted && at < bytes.size()) {
        // Blanks in front are skipped and trailing ones kept, and CR LF is stepped over as one
        // end. "SEC 30,MIN 2\r\n" gives "SEC 30" and "MIN 2". An empty first line yields an empty
        // record rather than being skipped, so that file fails the time check.
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        records.push_back(bytes.substr(at, end - at));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        at = end + 1;
    }
    return records;
}

// Only the record's bytes are upper-cased, so word must be given in capitals: "sec" and "Sec" both
// match "SEC". A record shorter than word never matches.
bool startsWithWord(std::string_view record, std::string_view word)
{
    if (record.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(record[i])) != word[i])
            return false;
    return true;
}

} // namespace

std::string notALevelReason(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool lineOrTab = c == '\t' || c == '\r' || c == '\n';
        const bool endOfText = c == 0x1A && i + 1 == bytes.size(); // old editors end a file so
        // Every byte is scanned before any record is looked at. A byte below 0x20 other than tab,
        // CR or LF, or 0x7F, is refused, and the note gives the first one's value and 1-based
        // position. 0x1A passes only as the very last byte.
        if ((c < 0x20 && !lineOrTab && !endOfText) || c == 0x7F)
            return "Die Datei enthält Steuerzeichen, die in keinem Level vorkommen (zuerst Byte " + std::to_string(c) +
                   " an Stelle " + std::to_string(i + 1) + ").";
    }
    // Only the first two records are cut, so SEC then MIN, in that order, is all that is required;
    // "MIN…,SEC…" is refused whatever follows.
    const auto records = firstRecords(bytes, 2);
    if (records.size() < 2 || !startsWithWord(records[0], "SEC") || !startsWithWord(records[1], "MIN"))
        return "Die Datei beginnt nicht mit der Levelzeit (SEC und MIN).";
    return {};
}

std::vector<CellPosition> cellsChangedByWriting(const LevelDesign& design)
{
    // Write, parse and rebuild the design, then compare the object in every cell of the
    // LevelFileCells square. Cells whose object did not survive come out in row order, y outer and
    // x inner.
    const LevelDesign readBack = levelDesign(parseLevelFile(writeLevel(design)));
    std::vector<CellPosition> cells;
    for (int y = 0; y < LevelFileCells; ++y)
        for (int x = 0; x < LevelFileCells; ++x)
            if (design.object(x, y) != readBack.object(x, y))
                cells.push_back({x, y});
    return cells;
}

std::vector<std::string> levelFormNotes(std::string_view bytes, const LevelFileContents& contents,
                                        const LevelDesign& design)
{
    // Written once and used twice: an exact byte match means nothing to report, and otherwise its
    // lines are compared with the file's at the end.
    const std::string written = writeLevel(design);
    if (bytes == written)
        return {};
    std::vector<std::string> notes;

    // How the text is stored.
    std::size_t lfOnly = 0, crOnly = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Counts each line end not in CR LF form. "a\nb\r" counts one LF-only and one CR-only end;
        // in "a\r\nb" the CR has an LF after it and the LF a CR before it, so neither counts.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            ++lfOnly;
        else if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            ++crOnly;
    }
    if (lfOnly > 0)
        notes.push_back("Zeilenenden nur mit LF statt CR LF (" + countText(lfOnly, "Zeile", "Zeilen") + ").");
    if (crOnly > 0)
        notes.push_back("Zeilenenden nur mit CR statt CR LF (" + countText(crOnly, "Zeile", "Zeilen") + ").");
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        notes.push_back("Die letzte Zeile hat kein Zeilenende.");
    if (readAsUtf8(bytes))
        notes.push_back("Zeichensatz UTF-8 statt Windows-1252; gespeichert wird in Windows-1252.");

    // Either time record missing gives this one note, naming the time that will be saved with
    // seconds padded to two digits: 2 minutes 5 seconds reads "2:05".
    if (!contents.seconds || !contents.minutes)
        notes.push_back("Die Levelzeit (SEC und MIN) fehlt; gespeichert wird " + std::to_string(design.minutes) + ":" +
                        (design.seconds < 10 ? "0" : "") + std::to_string(design.seconds) + ".");

    // The records, in the order the loader reads them.
    std::size_t outside = 0, unknown = 0, otherSpelling = 0, starts = 0, cut = 0, comma = 0;
    const LevelRecord* firstOutside = nullptr;
    const LevelRecord* firstUnknown = nullptr;
    const LevelRecord* firstSpelling = nullptr;
    const LevelRecord* lastStart = nullptr;
    const LevelRecord* firstCut = nullptr;
    const LevelRecord* firstComma = nullptr;
    const LevelRecord* previousInMap = nullptr;
    bool rowOrder = true;
    std::map<std::pair<int, int>, std::vector<int>> linesOfCell;
    // One pass in file order, so each "first" is the earliest record of its kind and lastStart the
    // latest start. Records outside the grid are counted and skipped, so they take no part in row
    // order, crowded cells, tokens, starts or sign checks.
    for (const LevelRecord& r : contents.objects) {
        if (!isLevelFileCell(r.x, r.y)) {
            if (outside++ == 0)
                firstOutside = &r;
            continue;
        }
        // One backward or repeated step between consecutive in-grid records marks the whole file
        // as out of row order.
        if (previousInMap && !rowOrderBefore(*previousInMap, r))
            rowOrder = false;
        previousInMap = &r;
        linesOfCell[{r.x, r.y}].push_back(r.line);
        // An unknown token is not also counted as a different spelling; only known tokens are
        // compared with writtenToken.
        if (!r.tokenKnown) {
            if (unknown++ == 0)
                firstUnknown = &r;
        } else if (r.token != writtenToken(r)) {
            if (otherSpelling++ == 0)
                firstSpelling = &r;
        }
        if (r.isStart) {
            ++starts;
            lastStart = &r;
        }
        // The count sits last in the &&, so it rises only for sign records that were cut.
        if (r.tile == Tile::Sign && r.signTextCut && cut++ == 0)
            firstCut = &r;
        if (r.tile == Tile::Sign && r.endedAtComma && comma++ == 0)
            firstComma = &r;
    }

    if (outside > 0)
        notes.push_back(countText(outside, "Eintrag liegt", "Einträge liegen") +
                        " außerhalb der Spalten und Zeilen 00 bis 99 (zuerst " + lineText(firstOutside->line) +
                        "); das Spiel übergeht sie, gespeichert werden sie nicht.");
    if (unknown > 0)
        notes.push_back(countText(unknown, "unbekanntes Kürzel", "unbekannte Kürzel") + ", zuerst " +
                        quoted(toUtf8(firstUnknown->token)) + " in " + lineText(firstUnknown->line) +
                        "; das Spiel setzt dort das Objekt der Zeile davor, und so wird es gespeichert.");
    if (otherSpelling > 0)
        notes.push_back(countText(otherSpelling, "Kürzel", "Kürzel") +
                        " anders geschrieben als vom Spiel (Groß- und Kleinschreibung, Leerzeichen), zuerst " +
                        quoted(toUtf8(firstSpelling->token)) + " in " + lineText(firstSpelling->line) + ".");

    std::size_t crowded = 0;
    std::string crowdedExample;
    // The map is ordered by (x, y), so the example is the crowded cell with the lowest x, then y,
    // not the earliest in the file.
    for (const auto& [cell, lines] : linesOfCell) {
        if (lines.size() < 2)
            continue;
        if (crowded++ == 0)
            crowdedExample = cellText(cell.first, cell.second) + " in den Zeilen " + std::to_string(lines.front()) +
                             " und " + std::to_string(lines.back());
    }
    if (crowded > 0)
        notes.push_back(countText(crowded, "Feld hat", "Felder haben") + " mehr als einen Eintrag, zuerst " +
                        crowdedExample + "; es gilt der letzte.");
    if (starts > 1)
        notes.push_back(std::to_string(starts) + " Starts (S); es gilt der letzte in " + lineText(lastStart->line) +
                        ", die übrigen bleiben Boden.");
    // The start's line was stored for its cell when it was read, so this lookup adds nothing. When
    // a later record for the same cell came after it, the cell's last line is that record's, and
    // the start is covered.
    if (lastStart && linesOfCell[{lastStart->x, lastStart->y}].back() != lastStart->line)
        notes.push_back("Der Start in " + lineText(lastStart->line) +
                        " wird von einem späteren Eintrag überdeckt; gespeichert wird er auf Boden.");
    if (cut > 0)
        notes.push_back("Ein Schildtext ist länger als 100 Zeichen (zuerst " + lineText(firstCut->line) +
                        "); das Spiel liest nur die ersten 100.");
    if (comma > 0)
        notes.push_back("Ein Schildtext endet an einem Komma (zuerst " + lineText(firstComma->line) +
                        "); das Spiel liest den Rest der Zeile als eigenen Eintrag.");
    if (!rowOrder)
        notes.push_back("Die Einträge stehen nicht Zeile für Zeile von oben nach unten; so werden sie gespeichert.");
    if (const auto changed = cellsChangedByWriting(design); !changed.empty())
        notes.push_back(countText(changed.size(), "Schildtext enthält", "Schildtexte enthalten") +
                        " Zeichen, die eine Leveldatei nicht halten kann (zuerst " +
                        cellText(changed.front().x, changed.front().y) + "); sie werden ersetzt.");

    // Whatever else differs: numbers, separators, blanks, empty lines. The first line that
    // differs shows the designer what is meant.
    const auto before = splitLines(decodeLevelText(bytes));
    const auto after = splitLines(decodeLevelText(written));
    for (std::size_t i = 0; i < before.size() || i < after.size(); ++i) {
        const std::u32string a = i < before.size() ? before[i] : U"";
        const std::u32string b = i < after.size() ? after[i] : U"";
        if (a != b) {
            notes.push_back("Erste abweichende Zeile: " + lineText(int(i) + 1) + ", " + quoted(toUtf8(a)) +
                            " wird zu " + quoted(toUtf8(b)) + ".");
            break;
        }
    }
    return notes;
}

} // namespace virelda::editor
