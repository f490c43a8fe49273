// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressPanel.h"

#include "Fonts.h"

#include <QPainter>

namespace virelda {

ProgressPanel::ProgressPanel(QWidget* parent, const QString& objectName, const QRect& geometry,
                             const QColor& background)
    : QWidget(parent)
    , m_background(background)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setFont(msSansSerif(8.25, true));
}

void ProgressPanel::setPercent(int percent)
{
    // Out-of-range values are pinned, so 150 shows as 100% and -5 as 0%, and the flood never runs
    // past the inner rectangle.
    m_percent = std::clamp(percent, 0, 100);
    update();
}

void ProgressPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_background);
    // Sunken bevel: dark above and left, light below and right.
    p.setPen(QColor(0x40, 0x40, 0x48));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0xF0, 0xF0, 0xF4));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    // The 2-pixel inset keeps the flood off the bevel lines.
    const QRect inner = r.adjusted(2, 2, -2, -2);
    // Multiplying before dividing keeps the fraction in integer arithmetic. For example, an inner
    // width of 200 at 37% gives 200 * 37 / 100 = 74 pixels.
    const QRect flood(inner.left(), inner.top(), inner.width() * m_percent / 100, inner.height());
    const QColor floodColour(0x00, 0x00, 0x80);
    p.fillRect(flood, floodColour);

    // The percentage in the middle, white where the flood lies under it.
    const QString text = QString::number(m_percent) + QLatin1Char('%');
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, text);
    // The second white pass is clipped to the flood, so the digits turn white only where they lie
    // over the dark blue; the black pass stays visible elsewhere.
    p.setClipRect(flood);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, text);
}

} // namespace virelda
