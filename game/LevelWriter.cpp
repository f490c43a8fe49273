// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelWriter.h"

#include "LevelText.h"

#include <algorithm>

namespace virelda {
namespace {

// A number field is two characters wide: 00 to 99, or -9 to -1.
std::string twoCharacters(int value)
{
    // E.g. 7 gives "07", -3 gives "-3", 150 gives "99" and -20 gives "-9", so the field is always
    // two characters.
    value = std::clamp(value, -9, 99);
    if (value < 0)
        return std::to_string(value);
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

std::string timeNumber(int value)
{
    // Not padded: 5 gives "5", which levelNumber still reads from character 4 of "SEC5".
    return std::to_string(std::clamp(value, -9, 99));
}

} // namespace

LevelDesign::LevelDesign()
    : m_cells(std::size_t(LevelFileCells) * LevelFileCells)
{ }

const std::optional<LevelObject>& LevelDesign::object(int x, int y) const
{
    // Static, so the returned reference stays valid for cells outside the file's range.
    static const std::optional<LevelObject> nothing;
    if (!isLevelFileCell(x, y))
        return nothing;
    return m_cells[std::size_t(y) * LevelFileCells + std::size_t(x)];
}

void LevelDesign::setObject(int x, int y, std::optional<LevelObject> object)
{
    // Cells out of range and tiles that are no level objects are ignored; an empty optional clears
    // the cell.
    if (!isLevelFileCell(x, y) || (object && !isLevelObjectTile(object->tile)))
        return;
    m_cells[std::size_t(y) * LevelFileCells + std::size_t(x)] = std::move(object);
}

int LevelDesign::objectCount() const
{
    return int(std::count_if(m_cells.begin(), m_cells.end(), [](const auto& cell) { return cell.has_value(); }));
}

LevelDesign levelDesign(const LevelFileContents& contents)
{
    LevelDesign design;
    design.seconds = contents.seconds.value_or(0);
    design.minutes = contents.minutes.value_or(0);
    for (const LevelRecord& record : contents.objects) {
        // Records outside the file's cell range are dropped.
        if (!isLevelFileCell(record.x, record.y))
            continue;
        // When several records mark the start, the last one read wins.
        if (record.isStart)
            design.start = CellPosition{record.x, record.y};
        LevelObject object(record.tile);
        if (record.tile == Tile::Transporter) {
            object.warpX = record.warpX;
            object.warpY = record.warpY;
        } else if (record.tile == Tile::Sign) {
            object.signText = record.signText;
        }
        // A later record for the same cell replaces the earlier one.
        design.setObject(record.x, record.y, std::move(object));
    }
    if (design.start)
        design.setObject(design.start->x, design.start->y, LevelObject(Tile::Floor));
    return design;
}

std::string writableSignText(const std::string& utf8)
{
    // Commas and line ends would end the record when it is read again, so they become blanks; the
    // text is then cut to 100 code points, the characters 10-109 the reader keeps.
    std::u32string text = fromUtf8(utf8);
    for (char32_t& c : text)
        if (c == U',' || c == U'\r' || c == U'\n')
            c = U' ';
    if (text.size() > std::size_t(SignTextLength))
        text.resize(std::size_t(SignTextLength));
    return toUtf8(text);
}

std::string writeLevel(const LevelDesign& design)
{
    // Two time records first, so the reader's first two records are the times; lines end in CR LF.
    std::string out = "SEC" + timeNumber(design.seconds) + "\r\n" + "MIN" + timeNumber(design.minutes) + "\r\n";
    // Cells are written row by row, each row from column 0 up.
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            // The start is written even when its cell holds no object.
            const bool isStart = design.start == CellPosition{x, y};
            const std::optional<LevelObject>& object = design.object(x, y);
            if (!object && !isStart)
                continue;
            std::string record = twoCharacters(x) + "." + twoCharacters(y) + ".";
            if (isStart) {
                record += "s"; // as the game writes its start
            } else if (object->tile == Tile::Floor) {
                record += " S"; // a floor only: a blank in front keeps it from being read as the start
            } else {
                // Any object other than floor, transporter or sign is written as its token alone.
                record += tileInfo(object->tile).token;
                // Appended piece by piece: GCC 12 at -O3 takes "." + a temporary string for an
                // overlapping copy and warns (-Wrestrict).
                if (object->tile == Tile::Transporter) {
                    record += '.';
                    record += twoCharacters(object->warpX);
                    record += '.';
                    record += twoCharacters(object->warpY);
                } else if (object->tile == Tile::Sign) {
                    record += '.';
                    // Sign text goes out as code page 1252 bytes; characters it cannot hold become
                    // '?'.
                    record += toCp1252(fromUtf8(writableSignText(object->signText)));
                }
            }
            out += record + "\r\n";
        }
    }
    return out;
}

} // namespace virelda
