// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace picturegen {

namespace {

// Space in pixels between the sheet's edges and its content; it is also added once more below the
// final y when the sheet's height is set.
constexpr int margin = 24;
constexpr int gap = 16;
constexpr int sheetWidth = 2520;
const QColor sheetColour(0x2b, 0x2f, 0x36);
const QColor slotColour(0x56, 0x5e, 0x68); // shows the strip beside 15 x 15 tiles
const QColor textColour(0xe8, 0xe8, 0xe8);

// Sizes the font in pixels rather than points, so the title and label heights used in the layout
// do not depend on the screen's resolution.
QFont sheetFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// One laid-out entry. Its cell covers the enlarged picture plus the label below it. entry points
// into the caller's sections, which stay alive for the whole of contactSheet.
struct Placed {
    QRect cell;
    const SheetEntry* entry;
    int scale;
    bool checkerboard;
};

void drawCheckerboard(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.setClipRect(area);
    // Squares are counted in steps of 8 from the area's top-left corner, so every area starts with
    // the darker square. The clip cuts off the last squares when the area's size is not a multiple
    // of 8.
    for (int y = area.top(); y <= area.bottom(); y += 8)
        for (int x = area.left(); x <= area.right(); x += 8)
            painter.fillRect(QRect(x, y, 8, 8), ((x - area.left()) / 8 + (y - area.top()) / 8) % 2
                                                    ? QColor(0x9c, 0x9c, 0x9c)
                                                    : QColor(0x7c, 0x7c, 0x7c));
    painter.restore();
}

} // namespace

QImage contactSheet(const QList<SheetSection>& sections)
{
    const QFont titleFont = sheetFont(20, true);
    const QFont labelFont = sheetFont(13, false);
    const QFontMetrics labelMetrics(labelFont);
    // The extra 8 and 4 pixels separate a title from the row under it and a label from its
    // picture.
    const int titleHeight = QFontMetrics(titleFont).height() + 8;
    const int labelHeight = labelMetrics.height() + 4;

    // Lay out first, then draw onto a sheet of the height that came out.
    QList<Placed> placed;
    QList<QPair<QString, QPoint>> titles;
    int y = margin;
    for (const SheetSection& section : sections) {
        // drawText with a point places the baseline there, so putting it 10 pixels above the row's
        // top keeps the title inside its titleHeight band.
        titles.append({section.title, QPoint(margin, y + titleHeight - 10)});
        y += titleHeight;
        int x = margin;
        int rowHeight = 0;
        for (const SheetEntry& entry : section.entries) {
            const QSize picture = entry.slot * section.scale;
            // A cell is as wide as the wider of the enlarged picture and its label, so a long
            // label pushes its neighbours aside instead of overlapping them.
            const int width = std::max(picture.width(), labelMetrics.horizontalAdvance(entry.label));
            const int height = picture.height() + (entry.label.isEmpty() ? 0 : labelHeight);
            // The row wraps when the cell would cross the right margin, but never for a row's
            // first cell, so a cell wider than the sheet is still placed and overhangs the edge.
            // Example: at x = 2400, a 32-wide slot at scale 4 needs 128, and 2528 > 2496, so it
            // moves to x = 24 on the next row.
            if (x + width > sheetWidth - margin && x > margin) {
                x = margin;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            placed.append({QRect(x, y, width, height), &entry, section.scale, section.checkerboard});
            // Unscaled sections pack their cells 2 pixels apart instead of gap.
            x += width + (section.scale == 1 ? 2 : gap);
            rowHeight = std::max(rowHeight, height);
        }
        // Two gaps after the last row separate a section from the next title. An empty section
        // still takes a title band plus 32 pixels.
        y += rowHeight + 2 * gap;
    }

    // The height is known only now: y is the bottom of the last section plus its trailing gaps.
    QImage sheet(sheetWidth, y + margin, QImage::Format_RGB32);
    sheet.fill(sheetColour);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(textColour);
    painter.setFont(titleFont);
    for (const auto& [title, at] : titles)
        painter.drawText(at, title);

    painter.setFont(labelFont);
    for (const Placed& item : placed) {
        const SheetEntry& entry = *item.entry;
        // The slot takes its size from entry.slot, not from the image. An image smaller than its
        // slot leaves the slot colour or the checkerboard showing around it.
        const QRect slot(item.cell.topLeft(), entry.slot * item.scale);
        if (item.checkerboard)
            drawCheckerboard(painter, slot);
        else
            painter.fillRect(slot, slotColour);
        if (!entry.image.isNull()) {
            const QImage enlarged =
                entry.image.convertToFormat(QImage::Format_ARGB32)
                    .scaled(entry.image.size() * item.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            painter.drawImage(slot.topLeft(), enlarged);
        } else {
            // A dark cross over the empty slot marks an entry with a null image. The pen is then
            // set back because the labels are drawn with it.
            painter.setPen(QColor(0x20, 0x20, 0x20));
            painter.drawLine(slot.topLeft(), slot.bottomRight());
            painter.drawLine(slot.topRight(), slot.bottomLeft());
            painter.setPen(textColour);
        }
        if (!entry.label.isEmpty())
            painter.drawText(QRect(item.cell.left(), slot.bottom() + 2, item.cell.width(), labelHeight),
                             Qt::AlignHCenter | Qt::AlignTop, entry.label);
    }
    painter.end();
    return sheet;
}

} // namespace picturegen
