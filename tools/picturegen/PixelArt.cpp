// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelArt.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace picturegen {

QImage canvas(int width, int height, QRgb fill)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(fill);
    return picture;
}

void plot(QImage& picture, int x, int y, QRgb colour)
{
    // Every drawing helper here goes through this check, so shapes running off the edge are
    // clipped and never written out of bounds.
    if (picture.rect().contains(x, y))
        picture.setPixel(x, y, colour);
}

// Rows may differ in length; each character is looked up in the inks in order, and the first match
// wins.
void stamp(QImage& picture, int x, int y, PixelRows rows, std::initializer_list<Ink> inks)
{
    int row = 0;
    for (std::string_view text : rows) {
        for (int column = 0; column < int(text.size()); ++column) {
            for (const Ink& ink : inks) {
                if (ink.key == text[column]) {
                    plot(picture, x + column, y + row, ink.colour);
                    break;
                }
            }
        }
        ++row;
    }
}

// Bresenham's integer line: error tracks both axes at once, with dy kept negative. From (0,0) to
// (3,1) it plots (0,0), (1,0), (2,1), (3,1).
void line(QImage& picture, int x0, int y0, int x1, int y1, QRgb colour)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(picture, x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void fill(QImage& picture, int x, int y, int width, int height, QRgb colour)
{
    // A width or height of zero or less draws nothing.
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            plot(picture, column, row, colour);
}

void frame(QImage& picture, int x, int y, int width, int height, QRgb colour)
{
    // The far edges sit at x + width - 1 and y + height - 1, so the outline lies inside the
    // rectangle that fill would cover.
    line(picture, x, y, x + width - 1, y, colour);
    line(picture, x, y + height - 1, x + width - 1, y + height - 1, colour);
    line(picture, x, y, x, y + height - 1, colour);
    line(picture, x + width - 1, y, x + width - 1, y + height - 1, colour);
}

QRgb mix(QRgb a, QRgb b, double t)
{
    // Each channel is rounded half away from zero, so halfway between 0 and 255 gives 128.
    auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    return qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
                 channel(qAlpha(a), qAlpha(b)));
}

QRgb scaled(QRgb colour, double factor)
{
    // Channels are clamped to 0..255, and alpha is left untouched.
    auto channel = [factor](int value) { return std::clamp(int(std::lround(value * factor)), 0, 255); };
    return qRgba(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)), qAlpha(colour));
}

void raisedBox(QImage& picture, int x, int y, int width, int height, const Bevel& bevel)
{
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // A pixel's distance to the top or left edge, set against its distance to the bottom
            // or right edge, picks its tone; in a 14 x 14 box, column 13 of row 0 has 0 for both
            // and is mixed.
            const int towardsLight = std::min(row, column);
            const int towardsDark = std::min(height - 1 - row, width - 1 - column);
            QRgb colour = bevel.face;
            if (towardsLight < towardsDark && towardsLight < bevel.width)
                colour = bevel.light[towardsLight];
            else if (towardsDark < towardsLight && towardsDark < bevel.width)
                colour = bevel.dark[towardsDark];
            else if (towardsLight == towardsDark && towardsLight < bevel.width)
                // The two corners where light meets dark are split along the diagonal.
                colour = mix(bevel.light[towardsLight], bevel.dark[towardsDark], 0.5);
            plot(picture, x + column, y + row, colour);
        }
    }
}

QImage toIndexed(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> palette;
    QHash<QRgb, int> indexOf;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            // Setting the alpha byte makes every key opaque, so two pixels that differ only in
            // alpha share one entry.
            const QRgb colour = source.pixel(x, y) | 0xff000000u;
            if (!indexOf.contains(colour)) {
                indexOf.insert(colour, int(palette.size()));
                palette.append(colour);
            }
        }
    }
    // Checked after the whole scan and before any indexed picture is made.
    if (palette.size() > 256)
        throw std::runtime_error("a tile picture uses more than 256 colours");

    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            indexed.setPixel(x, y, uint(indexOf.value(source.pixel(x, y) | 0xff000000u)));
    return indexed;
}

QImage quarterTurns(const QImage& picture, int turns)
{
    QImage turned = picture;
    // The count is reduced into 0..3, so -1 turns three times and 5 turns once.
    for (int i = 0; i < ((turns % 4) + 4) % 4; ++i) {
        QImage next(turned.height(), turned.width(), turned.format());
        for (int y = 0; y < turned.height(); ++y)
            for (int x = 0; x < turned.width(); ++x)
                next.setPixel(turned.height() - 1 - y, x, turned.pixel(x, y));
        turned = next;
    }
    return turned;
}

} // namespace picturegen
