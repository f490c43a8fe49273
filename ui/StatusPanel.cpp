// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusPanel.h"

#include <QPainter>

namespace virelda {

StatusPanel::StatusPanel(QWidget* parent, const QString& objectName, const QRect& geometry, const QColor& background)
    : QWidget(parent)
    , m_background(background)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(geometry);
}

void StatusPanel::setText(const QString& text)
{
    // Setting the same text again returns early and schedules no repaint.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void StatusPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, m_background);
    // A one-pixel raised bevel: light top and left, dark bottom and right.
    painter.setPen(m_background.lighter(150));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(m_background.darker(170));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    // The text is inset 2 pixels sideways and 1 pixel vertically to keep it off the bevel. It
    // stays on a single line, so a long status text does not wrap.
    painter.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace virelda
