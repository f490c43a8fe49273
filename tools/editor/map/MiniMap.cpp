// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiniMap.h"

#include "LevelMap.h"
#include "MapArea.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace virelda::editor {

MiniMap::MiniMap(LevelDocument& document, MapArea& area, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_area(area)
    , m_painter(document)
{
    setObjectName(QStringLiteral("miniMap"));
    // Each cell is drawn CellPixels wide here; paintEvent scales that up or down to the widget's
    // own scale(), so the small cell size only sets how fine the drawn picture is.
    m_painter.setCellSize(CellPixels);
    m_painter.grid = false;
    m_painter.links = false;
    // A fixed size of sizeHint(), MapSize cells of CellPixels each way, so the widget never
    // stretches with the dock and scale() only changes when the level's frame does.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Das Level; klicken oder ziehen, um die Ansicht dorthin zu bewegen"));
    // Run once before any paint so that m_cells is set, since scale() and pointOf() divide by its
    // width and height.
    followLevel();
    connect(&document, &LevelDocument::cellsChanged, this, &MiniMap::followLevel);
    connect(&document, &LevelDocument::fileChanged, this, &MiniMap::followLevel);
    // qOverload<> picks the argument-free QWidget::update, which is overloaded; a view scroll or
    // zoom only redraws the frame, it does not re-frame the level.
    connect(&area, &MapArea::shownChanged, this, qOverload<>(&QWidget::update));
}

QSize MiniMap::sizeHint() const
{
    return {MapSize * CellPixels, MapSize * CellPixels};
}

void MiniMap::followLevel()
{
    m_cells = levelFrame(m_document.design());
    update();
}

double MiniMap::scale() const
{
    // The smaller of the two ratios keeps the level's aspect and lets the whole frame fit: a 202 x
    // 202 widget and a frame 20 cells wide, 10 tall give min(10.1, 20.2) = 10.1 pixels a cell.
    return std::min(double(width()) / m_cells.width(), double(height()) / m_cells.height());
}

QPointF MiniMap::pointOf(QPointF cell) const
{
    // The level in the middle of the widget.
    const QPointF offset((width() - scale() * m_cells.width()) / 2, (height() - scale() * m_cells.height()) / 2);
    // With that example the offset is (0, (202 - 101) / 2 = 50.5), so the frame's top-left cell
    // lands at (0, 50.5) and the unused height is split evenly above and below.
    return offset + (cell - QPointF(m_cells.left, m_cells.top)) * scale();
}

void MiniMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QPointF corner = pointOf(QPointF(m_cells.left, m_cells.top));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Read bottom up, the three transforms take a painter pixel of the full map (CellPixels a
    // cell) to frame-relative pixels, rescale them to scale() pixels a cell, then shift them onto
    // the frame's corner on the widget.
    painter.translate(corner);
    painter.scale(scale() / CellPixels, scale() / CellPixels);
    painter.translate(-m_cells.left * CellPixels, -m_cells.top * CellPixels);
    const QRect cells(m_cells.left * CellPixels, m_cells.top * CellPixels, m_cells.width() * CellPixels,
                      m_cells.height() * CellPixels);
    // Clip to the frame's cells so the painter does not draw cells of the map around the frame
    // into the margins.
    painter.setClipRect(cells);
    m_painter.paintCells(painter, cells, palette().color(QPalette::Window));
    // Restored before the view frame, which is drawn in plain widget pixels, not in the scaled
    // cell space.
    painter.restore();
    const QRectF shown = m_area.shownCells();
    // The view's cells go through the same mapping; clipping to the widget keeps all four edges
    // visible when the view reaches past the level's frame.
    const QRectF frame = QRectF(pointOf(shown.topLeft()), pointOf(shown.bottomRight())).intersected(QRectF(rect()));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    // A solid white line under an orange dashed one, so the frame shows on dark and light cells
    // alike; the half-pixel inset puts the 1-pixel pen on pixel centres inside the widget.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(QColor(0xFF, 0xA0, 0x10), 1, Qt::DashLine));
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
}

void MiniMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        moveViewTo(event->position().toPoint());
}

void MiniMap::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so buttons() tells whether the left button is still
    // held during a drag.
    if (event->buttons() & Qt::LeftButton)
        moveViewTo(event->position().toPoint());
}

void MiniMap::moveViewTo(QPoint point)
{
    const QPointF corner = pointOf(QPointF(m_cells.left, m_cells.top));
    // The inverse of pointOf: widget pixels back to a fractional cell, which the map area centres
    // on.
    m_area.centreOn(QPointF(m_cells.left, m_cells.top) + (QPointF(point) - corner) / scale());
}

} // namespace virelda::editor
