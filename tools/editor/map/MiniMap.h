// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole map small, two pixels a cell, with a frame round the part the map view shows; a
// click or a drag moves the view there.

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void moveViewTo(QPoint point);

    MapArea& m_area;
    MapPainter m_painter;
};

} // namespace virelda::editor
