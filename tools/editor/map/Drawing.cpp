// SPDX-License-Identifier: GPL-3.0-or-later
#include "Drawing.h"

#include <algorithm>
#include <cstdlib>

namespace virelda::editor {
namespace {

// What the fill compares: the tile, or -1 for an empty cell.
int fillKind(const LevelDesign& design, CellPosition cell)
{
    const auto& object = design.object(cell.x, cell.y);
    return object ? int(object->tile) : -1;
}

} // namespace

// The corners may come in any order: (5,2) and (1,7) give left 1, top 2, right 5, bottom 7.
CellRect::CellRect(CellPosition a, CellPosition b)
    : left(std::min(a.x, b.x))
    , top(std::min(a.y, b.y))
    , right(std::max(a.x, b.x))
    , bottom(std::max(a.y, b.y))
{ }

// Both edges shift by the same amount, so width and height stay; nothing clamps the result to the
// map.
CellRect CellRect::moved(int dx, int dy) const
{
    CellRect r = *this;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// Rows are read top to bottom, so the first object found fixes the top, and each later one can
// only widen left and right or lower the bottom.
CellRect levelFrame(const LevelDesign& design)
{
    std::optional<CellRect> frame;
    for (int y = 0; y < LevelFileCells; ++y)
        for (int x = 0; x < LevelFileCells; ++x)
            if (design.object(x, y)) {
                if (!frame)
                    frame = CellRect({x, y}, {x, y});
                frame->left = std::min(frame->left, x);
                frame->right = std::max(frame->right, x);
                // Plain assignment is enough because y never decreases in this scan.
                frame->bottom = y;
            }
    if (!frame)
        return CellRect({0, 0}, {MapLast, MapLast});
    // One cell of margin, clamped to 0..MapLast: objects only at (0,5) and (10,8) give (0,4) to
    // (11,9).
    return CellRect({std::max(0, frame->left - 1), std::max(0, frame->top - 1)},
                    {std::min(MapLast, frame->right + 1), std::min(MapLast, frame->bottom + 1)});
}

// Integer line stepping over all directions, with dy kept negative. (0,0) to (3,1) starts with
// error 2 and yields (0,0), (1,0), (2,1), (3,1); equal ends give the single cell.
std::vector<CellPosition> lineCells(CellPosition a, CellPosition b)
{
    std::vector<CellPosition> cells;
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (CellPosition p = a;;) {
        cells.push_back(p);
        // Every pass moves at least one axis toward b, so the loop always reaches it.
        if (p == b)
            break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            p.y += sy;
        }
    }
    return cells;
}

// A default or otherwise empty rectangle yields no cells; nothing clips to the map.
std::vector<CellPosition> rectangleCells(const CellRect& rect)
{
    std::vector<CellPosition> cells;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x)
            cells.push_back({x, y});
    return cells;
}

// Corners are listed once; a rectangle one row or one column thick returns all its cells.
std::vector<CellPosition> frameCells(const CellRect& rect)
{
    std::vector<CellPosition> cells;
    for (const CellPosition& cell : rectangleCells(rect))
        if (cell.x == rect.left || cell.x == rect.right || cell.y == rect.top || cell.y == rect.bottom)
            cells.push_back(cell);
    return cells;
}

// Breadth-first: `cells` serves as the queue while `i` walks it, so the result starts with `from`
// and grows outward.
std::vector<CellPosition> floodCells(const LevelDesign& design, CellPosition from)
{
    if (!isLevelFileCell(from.x, from.y))
        return {};
    const int kind = fillKind(design, from);
    // One flag per map cell, indexed y * LevelFileCells + x; it is only valid for cells already
    // checked with isLevelFileCell.
    std::vector<bool> seen(std::size_t(LevelFileCells * LevelFileCells), false);
    auto mark = [&](CellPosition c) { seen[std::size_t(c.y * LevelFileCells + c.x)] = true; };
    auto isSeen = [&](CellPosition c) { return bool(seen[std::size_t(c.y * LevelFileCells + c.x)]); };
    std::vector<CellPosition> cells{from};
    mark(from);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CellPosition c = cells[i];
        for (const CellPosition n : {CellPosition{c.x + 1, c.y}, CellPosition{c.x - 1, c.y}, CellPosition{c.x, c.y + 1},
                                     CellPosition{c.x, c.y - 1}}) {
            // The bounds test comes first, so isSeen and fillKind never index a cell beyond the
            // map.
            if (!isLevelFileCell(n.x, n.y) || isSeen(n) || fillKind(design, n) != kind)
                continue;
            mark(n);
            cells.push_back(n);
        }
    }
    return cells;
}

// Objects shift by (-left, -top). A transporter at (12,21) with its target at (15,25), in a
// rectangle whose corner is (10,20), becomes (2,1) with target (5,5). A target at (50,50) stays
// (50,50), and (2,1) goes into keptTargets.
PieceText pieceText(const LevelDesign& design, const CellRect& rect)
{
    LevelDesign piece;
    piece.minutes = design.minutes;
    piece.seconds = design.seconds;
    PieceText text;
    for (const CellPosition& cell : rectangleCells(rect)) {
        const auto& object = design.object(cell.x, cell.y);
        if (!object)
            continue;
        const CellPosition to{cell.x - rect.left, cell.y - rect.top};
        LevelObject copy = *object;
        if (copy.tile == Tile::Transporter) {
            if (rect.contains({copy.warpX, copy.warpY})) {
                copy.warpX = std::int16_t(copy.warpX - rect.left);
                copy.warpY = std::int16_t(copy.warpY - rect.top);
            } else {
                text.keptTargets.push_back(to);
            }
        }
        piece.setObject(to.x, to.y, std::move(copy));
        // Empty cells were skipped above, so the start comes along only when its cell holds an
        // object.
        if (design.start == cell)
            piece.start = to;
    }
    text.text = writeLevel(piece);
    return text;
}

PlacedPiece placePiece(std::string_view levelText, CellPosition at,
                       const std::optional<std::vector<CellPosition>>& keptTargets)
{
    const LevelDesign piece = levelDesign(parseLevelFile(levelText));
    // The piece's own extent, for text that does not say which targets it keeps.
    CellRect extent({0, 0}, {0, 0});
    for (int y = 0; y < LevelFileCells; ++y)
        for (int x = 0; x < LevelFileCells; ++x)
            if (piece.object(x, y)) {
                extent.right = std::max(extent.right, x);
                extent.bottom = std::max(extent.bottom, y);
            }
    auto keepsTarget = [&](CellPosition cell, const LevelObject& object) {
        if (keptTargets)
            return std::find(keptTargets->begin(), keptTargets->end(), cell) != keptTargets->end();
        return !extent.contains({object.warpX, object.warpY});
    };
    PlacedPiece placed;
    // The extent starts as the single cell `at` and grows only right and down as objects land.
    placed.covered = CellRect(at, at);
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            const auto& object = piece.object(x, y);
            if (!object)
                continue;
            const CellPosition to{at.x + x, at.y + y};
            LevelObject landed = *object;
            if (landed.tile == Tile::Transporter) {
                // A kept target stays absolute; any other target is counted from the piece's
                // corner and shifts by `at`.
                if (keepsTarget({x, y}, landed)) {
                    ++placed.keptTarget;
                } else {
                    landed.warpX = std::int16_t(at.x + landed.warpX);
                    landed.warpY = std::int16_t(at.y + landed.warpY);
                }
            }
            // An object is dropped, and counted in leftOut, when it or its resulting target falls
            // outside the map.
            if (!isLevelFileCell(to.x, to.y) || !isLevelFileCell(landed.warpX, landed.warpY)) {
                ++placed.leftOut;
                continue;
            }
            placed.cells.push_back(to);
            placed.objects.push_back(std::move(landed));
            placed.covered.right = std::max(placed.covered.right, to.x);
            placed.covered.bottom = std::max(placed.covered.bottom, to.y);
            // The start is carried only when its cell's object actually landed.
            if (piece.start == CellPosition{x, y})
                placed.start = to;
        }
    }
    return placed;
}

std::string levelBytesStartingAt(const LevelDesign& design, CellPosition cell)
{
    // The extra records are appended after the whole level, so they come last in the file.
    std::string bytes = writeLevel(design);
    LevelDesign here;
    here.start = cell;
    here.setObject(cell.x, cell.y, LevelObject(Tile::Floor));
    std::string startRecord = writeLevel(here);
    // The records after the two time records.
    auto records = [](const std::string& file) {
        std::size_t at = 0;
        for (int line = 0; line < 2 && at != std::string::npos; ++line)
            at = file.find('\n', at) == std::string::npos ? std::string::npos : file.find('\n', at) + 1;
        return at == std::string::npos ? std::string() : file.substr(at);
    };
    bytes += records(startRecord);
    // The object's record is repeated only when the cell holds an object and is not already the
    // design's start.
    if (const auto& object = design.object(cell.x, cell.y); object && !(design.start == cell)) {
        LevelDesign only;
        only.setObject(cell.x, cell.y, object);
        bytes += records(writeLevel(only));
    }
    return bytes;
}

} // namespace virelda::editor
