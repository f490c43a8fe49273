// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the map looks: the game's tile pictures at the zoom's cell size, and the layers drawn
// over them (grid, transporter links, the check's route and marks, a selection's frame, the
// figure's sight). It paints; the map view decides when and with which tool's preview.

#include "Drawing.h"
#include "LevelDocument.h"
#include "RouteTrack.h"
#include "SightPreview.h"

#include <QColor>
#include <QPixmap>
#include <QRect>

#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace virelda::editor {

class MapPainter {
public:
    explicit MapPainter(LevelDocument& document);

    int cellSize() const { return m_cellSize; }
    void setCellSize(int pixels); // scales the pictures anew
    QRect cellRect(CellPosition cell) const
    {
        return {cell.x * m_cellSize, cell.y * m_cellSize, m_cellSize, m_cellSize};
    }
    QPoint cellCentre(CellPosition cell) const { return cellRect(cell).center(); }
    // A tile's picture at the cell size.
    const QPixmap& picture(TileCode tile) const { return m_scaled[std::size_t(tile)]; }
    // What a cell shows: the figure on the start, the object, or the floor the game lays there.
    const QPixmap& pictureOf(const std::optional<LevelObject>& object, bool isStart, int x, int y) const;

    bool grid = true;
    bool links = true;
    bool sight = false;
    std::vector<CellPosition> route;
    std::vector<CellPosition> bombsSet;
    std::vector<CellPosition> marked;
    // A step of a way the route bar shows: drawn over the level as designed.
    std::optional<RouteScene> scene;

    // The cells within `dirty`, column and row 100 shaded, and the grid.
    void paintCells(QPainter& painter, QRect dirty, QColor background) const;
    // Links, route and marks, as far as they are switched on or set.
    void paintOverlays(QPainter& painter) const;
    void paintSelection(QPainter& painter, const CellRect& rect) const;
    // What the game's window would show around the figure standing on the cell, and what the
    // figure sees there.
    void paintSight(QPainter& painter, CellPosition at);
    void paintHover(QPainter& painter, CellPosition cell) const;

private:
    void scalePictures();
    void paintLinks(QPainter& painter) const;
    void paintRoute(QPainter& painter) const;
    void paintMarks(QPainter& painter) const;
    void paintSceneCells(QPainter& painter, QRect dirty) const;
    void paintSceneFigure(QPainter& painter) const;

    LevelDocument& m_document;
    int m_cellSize = 24;
    SightPreview m_sightPreview;
    std::array<QPixmap, TileCount> m_pictures; // as drawn for the game, 16 x 16 or 15 x 15
    std::array<QPixmap, TileCount> m_scaled;   // at the current cell size
};

// The colours the tools' previews share with the layers.
inline const QColor LinkColour(0xC8, 0x9C, 0xFF); // the lavender of the transporter's rings

} // namespace virelda::editor
