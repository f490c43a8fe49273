// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level as its file describes it, and writing it the way the game writes level files:
// "SEC" and "MIN" with the level time, then one record per object in row order, two-digit
// fields with "." between them, e.g. "01.01.B", "06.10.s", "27.30.WA.18.05",
// "42.10.SI.Jetzt schnell zum Ausgang!", every line ended by CR LF, code page 1252.

#include "LevelFile.h"
#include "LevelMap.h"
#include "Tiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace virelda {

// A record names its cell with two digits, so a level can place objects in columns and rows
// 0 to 99; column and row 100 of the map only ever hold the random background.
inline constexpr int LevelFileCells = 100;

inline bool isLevelFileCell(int x, int y)
{
    return x >= 0 && x < LevelFileCells && y >= 0 && y < LevelFileCells;
}

// Tiles that a level file can name: those with a token.
inline bool isLevelObjectTile(int code)
{
    return isTileCode(code) && !tileInfo(code).token.empty();
}

struct LevelObject {
    LevelObject() = default;
    explicit LevelObject(TileCode tile, std::int16_t warpX = 0, std::int16_t warpY = 0, std::string signText = {})
        : tile(tile)
        , warpX(warpX)
        , warpY(warpY)
        , signText(std::move(signText))
    { }

    TileCode tile = Tile::Wall;
    std::int16_t warpX = 0; // transporters: the destination
    std::int16_t warpY = 0;
    std::string signText; // signs: UTF-8, at most 100 characters
    friend bool operator==(const LevelObject&, const LevelObject&) = default;
};

// The level time, one object at most on each cell, and the start. The start's cell holds a
// floor object, since the start record puts one there; a floor elsewhere is a floor only.
class LevelDesign {
public:
    LevelDesign();

    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
    std::optional<CellPosition> start;

    // Nothing outside columns and rows 0 to 99.
    const std::optional<LevelObject>& object(int x, int y) const;
    // Cells outside 0 to 99 and tiles a level file cannot name are left alone.
    void setObject(int x, int y, std::optional<LevelObject> object);

    int objectCount() const;
    friend bool operator==(const LevelDesign&, const LevelDesign&) = default;

private:
    std::vector<std::optional<LevelObject>> m_cells; // row by row
};

// What the game's loader makes of a file's records: a later record on a cell wins, records
// outside the map change nothing, the last start record is the start. A start that a later
// record covered stays the start, on a floor.
LevelDesign levelDesign(const LevelFileContents& contents);

// Sign texts as a level file can hold them: a comma or a line end would end the record, so
// each becomes a blank; the text is cut after 100 characters.
std::string writableSignText(const std::string& utf8);

// The bytes of the level file, as the game writes it.
std::string writeLevel(const LevelDesign& design);

} // namespace virelda
