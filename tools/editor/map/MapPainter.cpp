// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapPainter.h"

#include "LevelMap.h"
#include "Pictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace virelda::editor {
namespace {

// BadLinkColour serves both red transporter links and the marks; SightColour also draws the ring
// around a scene's figure.
const QColor BadLinkColour(0xFF, 0x40, 0x40);
const QColor RouteColour(0xFF, 0xA0, 0x10);
const QColor SelectionColour(0x30, 0xA0, 0xFF);
const QColor SightColour(0xFF, 0xE0, 0x30); // the figure's yellow

// The game's view around the figure: six columns to its left, eight to its right, four rows
// above and six below.
constexpr int ViewLeftOfFigure = 6, ViewRightOfFigure = 8, ViewAboveFigure = 4, ViewBelowFigure = 6;

// The game gives every cell that no record names a random floor variant; the editor shows
// a steady pattern in the same proportions, with the same pictures.
TileCode backgroundAt(int x, int y)
{
    if (x == 0 || y == 0)
        return Tile::Darkness; // the background fill starts at column and row 1
    // Mixes the coordinates into a hash and maps it to 1..100 (h % 100 gives 0..99, plus one).
    // Each cell therefore always gets the same floor variant, and the pattern stays still across
    // repaints and zoom changes.
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return backgroundFloorFor(1 + int(h % 100u));
}

} // namespace

MapPainter::MapPainter(LevelDocument& document)
    : m_document(document)
{
    // Codes without a picture path keep a null pixmap, and scalePictures() leaves them null.
    for (int code = 0; code < TileCount; ++code)
        if (const QString path = tilePicturePath(code); !path.isEmpty())
            m_pictures[std::size_t(code)] = QPixmap(path);
    scalePictures();
}

// Every picture is rescaled on each zoom change, so painting itself never scales.
void MapPainter::setCellSize(int pixels)
{
    m_cellSize = pixels;
    scalePictures();
}

void MapPainter::scalePictures()
{
    for (std::size_t code = 0; code < m_pictures.size(); ++code) {
        const QPixmap& source = m_pictures[code];
        if (source.isNull()) {
            m_scaled[code] = QPixmap();
            continue;
        }
        // 16 pixels of a picture fill one cell; a 15 x 15 picture leaves its strip.
        const int w = int(std::lround(source.width() * m_cellSize / 16.0));
        const int h = int(std::lround(source.height() * m_cellSize / 16.0));
        m_scaled[code] = source.scaled(w, h, Qt::IgnoreAspectRatio,
                                       m_cellSize < 16 ? Qt::SmoothTransformation : Qt::FastTransformation);
    }
}

// The start cell shows the figure even when an object lies there; an empty cell shows the
// background floor.
const QPixmap& MapPainter::pictureOf(const std::optional<LevelObject>& object, bool isStart, int x, int y) const
{
    if (isStart)
        return m_scaled[Tile::Figure];
    if (object)
        return m_scaled[std::size_t(object->tile)];
    return m_scaled[std::size_t(backgroundAt(x, y))];
}

void MapPainter::paintCells(QPainter& painter, QRect dirty, QColor background) const
{
    // The background fill lies under every cell and shows through null pictures and the strip that
    // a 15 × 15 picture leaves.
    painter.fillRect(dirty, background);
    const LevelDesign& design = m_document.design();
    // Pixel bounds become cell bounds clamped to the map, in the same way forCellsIn does for the
    // overlays.
    const int x0 = std::max(0, dirty.left() / m_cellSize);
    const int y0 = std::max(0, dirty.top() / m_cellSize);
    const int x1 = std::min(MapLast, dirty.right() / m_cellSize);
    const int y1 = std::min(MapLast, dirty.bottom() / m_cellSize);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            painter.drawPixmap(x * m_cellSize, y * m_cellSize,
                               pictureOf(design.object(x, y), design.start == CellPosition{x, y}, x, y));

    // A route scene repaints changed cells over the designed ones, so it must come after the base
    // pass.
    if (scene)
        paintSceneCells(painter, dirty);

    // Column and row 100 only ever hold the background: shaded, since nothing can go there.
    const QRect lastColumn(MapLast * m_cellSize, 0, m_cellSize, MapSize * m_cellSize);
    // The last row stops short of the last column, so the corner cell is not shaded twice and does
    // not come out darker.
    const QRect lastRow(0, MapLast * m_cellSize, MapLast * m_cellSize, m_cellSize);
    painter.fillRect(lastColumn.intersected(dirty), QColor(0, 0, 0, 120));
    painter.fillRect(lastRow.intersected(dirty), QColor(0, 0, 0, 120));

    if (grid) {
        // MapSize + 1 lines close the map's far edge. Every tenth line is darker, and below
        // 8-pixel cells only those tenth lines are drawn, since the others would crowd together.
        for (int i = 0; i <= MapSize; ++i) {
            const bool tenth = i % 10 == 0;
            if (!tenth && m_cellSize < 8)
                continue;
            painter.setPen(QColor(0, 0, 0, tenth ? 150 : 60));
            const int at = i * m_cellSize;
            // A line is drawn only where it falls within a pixel of the dirty rectangle, and only
            // across that rectangle's span.
            if (at >= dirty.left() - 1 && at <= dirty.right() + 1)
                painter.drawLine(at, dirty.top(), at, dirty.bottom());
            if (at >= dirty.top() - 1 && at <= dirty.bottom() + 1)
                painter.drawLine(dirty.left(), at, dirty.right(), at);
        }
    }
}

void MapPainter::paintOverlays(QPainter& painter) const
{
    // The order sets the stacking: links first, then the route, then the marks, with the scene's
    // figure on top.
    if (links)
        paintLinks(painter);
    paintRoute(painter);
    paintMarks(painter);
    if (scene)
        paintSceneFigure(painter);
}

void MapPainter::paintSceneCells(QPainter& painter, QRect dirty) const
{
    // What the way has changed so far: the cell as the game has it now, under a faint copy of
    // what lay there, so that the designer sees what was taken, blasted or switched off.
    const QColor changedTint(0x30, 0xD0, 0x90, 70);
    // Each changed cell shows its current tile, then a 35-percent copy of its former tile over it,
    // then a green tint.
    for (const PlayedChange& change : scene->changed) {
        const QRect rect = cellRect(change.cell);
        if (!rect.intersects(dirty))
            continue;
        painter.drawPixmap(rect.topLeft(), m_scaled[std::size_t(change.after)]);
        painter.setOpacity(0.35);
        painter.drawPixmap(rect.topLeft(), m_scaled[std::size_t(change.before)]);
        painter.setOpacity(1.0);
        painter.fillRect(rect, changedTint);
    }
    // Once the figure has left the start, the start cell still shows the figure picture from
    // paintCells, so it is overdrawn with the tile the scene records there.
    if (!(scene->figure == scene->start) && cellRect(scene->start).intersects(dirty))
        painter.drawPixmap(cellRect(scene->start).topLeft(), m_scaled[std::size_t(scene->startTile)]);
}

void MapPainter::paintSceneFigure(QPainter& painter) const
{
    const QRect rect = cellRect(scene->figure);
    painter.drawPixmap(rect.topLeft(), m_scaled[Tile::Figure]);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SightColour, std::max(2, m_cellSize / 8)));
    // A radius of 0.62 cell is more than half a cell, so the ring runs outside the cell's edges
    // around the figure: about 15 pixels at 24-pixel cells.
    painter.drawEllipse(QRectF(rect).center(), m_cellSize * 0.62, m_cellSize * 0.62);
}

void MapPainter::paintMarks(QPainter& painter) const
{
    painter.setBrush(Qt::NoBrush);
    // A wide white outline under a dashed red one keeps the mark visible on both dark and light
    // tiles; the one-pixel inset keeps it inside the cell.
    for (const CellPosition& cell : marked) {
        painter.setPen(QPen(Qt::white, std::max(3, m_cellSize / 6)));
        painter.drawRect(cellRect(cell).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(BadLinkColour, std::max(2, m_cellSize / 8), Qt::DashLine));
        painter.drawRect(cellRect(cell).adjusted(1, 1, -1, -1));
    }
}

void MapPainter::paintSelection(QPainter& painter, const CellRect& rect) const
{
    // The pixel rectangle spans from the top-left cell to the bottom-right cell inclusive;
    // shrinking it by one pixel keeps the one-pixel outline inside that span.
    const QRect pixels = cellRect(rect.topLeft()).united(cellRect({rect.right, rect.bottom}));
    painter.fillRect(pixels, QColor(SelectionColour.red(), SelectionColour.green(), SelectionColour.blue(), 50));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(pixels.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(SelectionColour, 1, Qt::DashLine));
    painter.drawRect(pixels.adjusted(0, 0, -1, -1));
}

void MapPainter::paintSight(QPainter& painter, CellPosition at)
{
    // The game's view is 6 + 1 + 8 = 15 columns wide and 4 + 1 + 6 = 11 rows high, counting the
    // figure's own cell.
    const CellRect view({at.x - ViewLeftOfFigure, at.y - ViewAboveFigure},
                        {at.x + ViewRightOfFigure, at.y + ViewBelowFigure});
    const auto seen = m_sightPreview.seenFrom(m_document.design(), m_document.revision(), at);
    const QColor hidden(0, 0, 0, 175);
    for (const CellPosition& cell : rectangleCells(view)) {
        if (!isInMap(cell.y, cell.x))
            continue;
        const int dx = cell.x - at.x, dy = cell.y - at.y;
        // Cells beyond the preview's Reach from the figure are always darkened, whatever the block
        // holds. Inside that square the block is read at (dy + Reach) * Side + dx + Reach.
        const bool near = std::abs(dx) <= SightPreview::Reach && std::abs(dy) <= SightPreview::Reach;
        const bool sees =
            near && seen[std::size_t((dy + SightPreview::Reach) * SightPreview::Side + dx + SightPreview::Reach)];
        if (!sees)
            painter.fillRect(cellRect(cell), hidden);
    }
    painter.setOpacity(0.85);
    painter.drawPixmap(cellRect(at).topLeft(), m_scaled[Tile::Figure]);
    painter.setOpacity(1.0);
    // The yellow frame outlines the whole view, including any part of it that lies off the map.
    const QRect frame = cellRect(view.topLeft()).united(cellRect({view.right, view.bottom}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SightColour, std::max(2, m_cellSize / 8)));
    painter.drawRect(frame);
}

void MapPainter::paintHover(QPainter& painter, CellPosition cell) const
{
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cellRect(cell).adjusted(0, 0, -1, -1));
}

void MapPainter::paintLinks(QPainter& painter) const
{
    const LevelDesign& design = m_document.design();
    // The pen is an eighth of a cell wide and at least 1.5 pixels.
    const qreal width = std::max(1.5, m_cellSize / 8.0);
    // Only cells that the level file holds can carry a transporter.
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            const auto& object = design.object(x, y);
            if (!object || object->tile != Tile::Transporter)
                continue;
            const CellPosition target{object->warpX, object->warpY};
            const auto& there = design.object(target.x, target.y);
            // A link is flagged red when its target is off the map or holds a wall or a light
            // wall.
            const bool bad = !isInMap(target.y, target.x) ||
                             (there && (there->tile == Tile::Wall || there->tile == Tile::LightWall));
            const QPointF from = QRectF(cellRect({x, y})).center();
            const QPointF to = QRectF(cellRect(target)).center();
            painter.setPen(QPen(bad ? BadLinkColour : LinkColour, width, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(from, to);
            // An arrow head at the destination.
            const QPointF d = to - from;
            const qreal length = std::hypot(d.x(), d.y());
            // u is the unit direction and n its normal. The triangle's tip sits on the target's
            // centre, and its base lies a back from the tip and a/2 to each side, where a is 0.35
            // cell or at least 4 pixels. A transporter linking to its own cell has length 0 and
            // gets no head, which also avoids dividing by zero.
            if (length > 1) {
                const QPointF u = d / length;
                const QPointF n(-u.y(), u.x());
                const qreal a = std::max(4.0, m_cellSize * 0.35);
                painter.setBrush(bad ? BadLinkColour : LinkColour);
                painter.drawPolygon(QPolygonF{to, to - u * a + n * a * 0.5, to - u * a - n * a * 0.5});
            }
            painter.setBrush(Qt::NoBrush);
            // A ring of 0.4 cell marks the destination whether or not a head was drawn.
            painter.drawEllipse(to, m_cellSize * 0.4, m_cellSize * 0.4);
        }
    }
}

void MapPainter::paintRoute(QPainter& painter) const
{
    // A route needs at least two points to draw a segment.
    if (route.size() < 2)
        return;
    const qreal width = std::max(2.0, m_cellSize / 5.0);
    for (std::size_t i = 1; i < route.size(); ++i) {
        const CellPosition a = route[i - 1], b = route[i];
        if (a == b)
            continue; // a bomb set, or a press on the spot
        // A move to a neighbouring cell has a Manhattan distance of 1 and gets a solid line, as
        // from (3, 4) to (4, 4). Any longer jump, such as (3, 4) to (20, 7), is dotted at half
        // width.
        const bool step = std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
        painter.setPen(QPen(RouteColour, step ? width : width / 2, step ? Qt::SolidLine : Qt::DotLine, Qt::RoundCap));
        painter.drawLine(QRectF(cellRect(a)).center(), QRectF(cellRect(b)).center());
    }
    // Where the way ends, beside the exit (the start shows the figure), and where it sets bombs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(RouteColour);
    // The end dot has a radius of a fifth of a cell, at least 3 pixels.
    const qreal r = std::max(3.0, m_cellSize * 0.2);
    painter.drawEllipse(QRectF(cellRect(route.back())).center(), r, r);
    painter.setPen(QPen(BadLinkColour, std::max(2.0, m_cellSize / 8.0)));
    painter.setBrush(Qt::NoBrush);
    // Each bomb set along the way gets a red ring of 0.42 cell.
    for (const CellPosition& cell : bombsSet)
        painter.drawEllipse(QRectF(cellRect(cell)).center(), m_cellSize * 0.42, m_cellSize * 0.42);
}

} // namespace virelda::editor
