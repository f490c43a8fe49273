// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shapes the drawing tools cover, and the level text that carries a piece of a level
// through the clipboard. No windows here, so that each shape can be tried on a small level.

#include "LevelWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace virelda::editor {

// A rectangle of cells, corners included, in whatever order the corners were given.
struct CellRect {
    CellRect() = default;
    CellRect(CellPosition a, CellPosition b);

    int left = 0, top = 0, right = -1, bottom = -1;

    bool isEmpty() const { return right < left || bottom < top; }
    bool contains(CellPosition cell) const
    {
        return cell.x >= left && cell.x <= right && cell.y >= top && cell.y <= bottom;
    }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    CellPosition topLeft() const { return {left, top}; }
    CellRect moved(int dx, int dy) const;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// What a view that fits the level shows: the cells from its first to its last object (the
// start included) and one cell round them, within the map; the whole map when it is empty.
CellRect levelFrame(const LevelDesign& design);

// The cells of a straight line, both ends included.
std::vector<CellPosition> lineCells(CellPosition a, CellPosition b);
// Every cell of the rectangle, row by row.
std::vector<CellPosition> rectangleCells(const CellRect& rect);
// Only the rectangle's border.
std::vector<CellPosition> frameCells(const CellRect& rect);

// The cells reached from the given one through side-by-side neighbours that hold the same
// tile (the start counts as its floor; empty cells are alike), within columns and rows 0 to 99.
std::vector<CellPosition> floodCells(const LevelDesign& design, CellPosition from);

// A piece of a level as the clipboard carries it: the text of a level file, the level time,
// then the objects of the rectangle, placed as if its top-left corner were column 0, row 0.
// A transporter target within the rectangle is counted from that corner too, as a stamp
// counts it, so that a pair lands together wherever the piece is pasted; a target outside
// stays where it is, and `keptTargets` names those transporters, counted from the corner.
struct PieceText {
    std::string text;
    std::vector<CellPosition> keptTargets;
};
PieceText pieceText(const LevelDesign& design, const CellRect& rect);

// What a level text holds, as it would land with column 0, row 0 at the given cell: one
// edit a cell. Empty cells of the text change nothing. A transporter keeps its target when
// `keptTargets` names it; without that list (text that came from elsewhere), when the target
// lies beyond the piece's objects. Every other target moves with the piece.
struct PlacedPiece {
    std::vector<CellPosition> cells;
    std::vector<LevelObject> objects;
    std::optional<CellPosition> start;
    CellRect covered;   // from the corner to the farthest object
    int leftOut = 0;    // objects and targets that would land beyond row and column 99
    int keptTarget = 0; // transporters that keep a target outside the piece
};
PlacedPiece placePiece(std::string_view levelText, CellPosition at,
                       const std::optional<std::vector<CellPosition>>& keptTargets = std::nullopt);

// The level's file with the figure starting on the given cell, the cell keeping its object:
// a start record there, followed by the cell's own record again.
std::string levelBytesStartingAt(const LevelDesign& design, CellPosition cell);

} // namespace virelda::editor
