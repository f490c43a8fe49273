// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiniMap.h"

#include "LevelMap.h"
#include "MapArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace virelda::editor {

MiniMap::MiniMap(LevelDocument& document, MapArea& area, QWidget* parent)
    : QWidget(parent)
    , m_area(area)
    , m_painter(document)
{
    setObjectName(QStringLiteral("miniMap"));
    m_painter.setCellSize(CellPixels);
    m_painter.grid = false;
    m_painter.links = false;
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Die ganze Karte; klicken oder ziehen, um die Ansicht dorthin zu bewegen"));
    connect(&document, &LevelDocument::cellsChanged, this, qOverload<>(&QWidget::update));
    connect(&area, &MapArea::shownChanged, this, qOverload<>(&QWidget::update));
}

QSize MiniMap::sizeHint() const
{
    return {MapSize * CellPixels, MapSize * CellPixels};
}

void MiniMap::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_painter.paintCells(painter, event->rect(), palette().color(QPalette::Window));
    const QRectF shown = m_area.shownCells();
    const QRectF frame(shown.topLeft() * CellPixels, shown.size() * CellPixels);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame.intersected(QRectF(rect())).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(QColor(0xFF, 0xA0, 0x10), 1, Qt::DashLine));
    painter.drawRect(frame.intersected(QRectF(rect())).adjusted(0.5, 0.5, -0.5, -0.5));
}

void MiniMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        moveViewTo(event->position().toPoint());
}

void MiniMap::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        moveViewTo(event->position().toPoint());
}

void MiniMap::moveViewTo(QPoint point)
{
    m_area.centreOn(QPointF(point) / CellPixels);
}

} // namespace virelda::editor
