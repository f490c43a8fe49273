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

CellRect::CellRect(CellPosition a, CellPosition b)
    : left(std::min(a.x, b.x))
    , top(std::min(a.y, b.y))
    , right(std::max(a.x, b.x))
    , bottom(std::max(a.y, b.y))
{ }

CellRect CellRect::moved(int dx, int dy) const
{
    CellRect r = *this;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

std::vector<CellPosition> lineCells(CellPosition a, CellPosition b)
{
    std::vector<CellPosition> cells;
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (CellPosition p = a;;) {
        cells.push_back(p);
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

std::vector<CellPosition> rectangleCells(const CellRect& rect)
{
    std::vector<CellPosition> cells;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x)
            cells.push_back({x, y});
    return cells;
}

std::vector<CellPosition> frameCells(const CellRect& rect)
{
    std::vector<CellPosition> cells;
    for (const CellPosition& cell : rectangleCells(rect))
        if (cell.x == rect.left || cell.x == rect.right || cell.y == rect.top || cell.y == rect.bottom)
            cells.push_back(cell);
    return cells;
}

std::vector<CellPosition> floodCells(const LevelDesign& design, CellPosition from)
{
    if (!isLevelFileCell(from.x, from.y))
        return {};
    const int kind = fillKind(design, from);
    std::vector<bool> seen(std::size_t(LevelFileCells * LevelFileCells), false);
    auto mark = [&](CellPosition c) { seen[std::size_t(c.y * LevelFileCells + c.x)] = true; };
    auto isSeen = [&](CellPosition c) { return bool(seen[std::size_t(c.y * LevelFileCells + c.x)]); };
    std::vector<CellPosition> cells{from};
    mark(from);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CellPosition c = cells[i];
        for (const CellPosition n : {CellPosition{c.x + 1, c.y}, CellPosition{c.x - 1, c.y}, CellPosition{c.x, c.y + 1},
                                     CellPosition{c.x, c.y - 1}}) {
            if (!isLevelFileCell(n.x, n.y) || isSeen(n) || fillKind(design, n) != kind)
                continue;
            mark(n);
            cells.push_back(n);
        }
    }
    return cells;
}

std::string pieceText(const LevelDesign& design, const CellRect& rect)
{
    LevelDesign piece;
    piece.minutes = design.minutes;
    piece.seconds = design.seconds;
    for (const CellPosition& cell : rectangleCells(rect)) {
        const auto& object = design.object(cell.x, cell.y);
        if (!object)
            continue;
        const CellPosition to{cell.x - rect.left, cell.y - rect.top};
        piece.setObject(to.x, to.y, object);
        if (design.start == cell)
            piece.start = to;
    }
    return writeLevel(piece);
}

PlacedPiece placePiece(std::string_view levelText, CellPosition at)
{
    const LevelDesign piece = levelDesign(parseLevelFile(levelText));
    PlacedPiece placed;
    placed.covered = CellRect(at, at);
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            const auto& object = piece.object(x, y);
            if (!object)
                continue;
            const CellPosition to{at.x + x, at.y + y};
            if (!isLevelFileCell(to.x, to.y)) {
                ++placed.leftOut;
                continue;
            }
            placed.cells.push_back(to);
            placed.objects.push_back(*object);
            placed.covered.right = std::max(placed.covered.right, to.x);
            placed.covered.bottom = std::max(placed.covered.bottom, to.y);
            if (piece.start == CellPosition{x, y})
                placed.start = to;
        }
    }
    return placed;
}

std::string levelBytesStartingAt(const LevelDesign& design, CellPosition cell)
{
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
    if (const auto& object = design.object(cell.x, cell.y); object && !(design.start == cell)) {
        LevelDesign only;
        only.setObject(cell.x, cell.y, object);
        bytes += records(writeLevel(only));
    }
    return bytes;
}

} // namespace virelda::editor
