// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level small, from its first to its last object and one cell round them (the whole map
// while it is empty), with a frame round the part the map view shows; a click or a drag
// moves the view there.

#include "Drawing.h"
#include "MapPainter.h"

#include <QWidget>

namespace virelda::editor {

class MapArea;

class MiniMap : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellPixels = 2;

    MiniMap(LevelDocument& document, MapArea& area, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The cells shown, and where a point of the map (in cells) lies on the widget.
    const CellRect& shownCells() const { return m_cells; }
    QPointF pointOf(QPointF cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void moveViewTo(QPoint point);
    void followLevel();
    double scale() const; // pixels a cell

    LevelDocument& m_document;
    MapArea& m_area;
    MapPainter m_painter;
    CellRect m_cells;
};

} // namespace virelda::editor
