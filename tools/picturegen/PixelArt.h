// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <initializer_list>
#include <string_view>

// Small helpers for drawing pictures pixel by pixel.
namespace picturegen {

// One colour of a hand-placed pixel table: the character that stands for it.
struct Ink {
    char key;
    QRgb colour;
};

// A pixel table: one string per row, one character per pixel.
using PixelRows = std::initializer_list<std::string_view>;

// A blank 32-bit picture filled with one colour.
QImage canvas(int width, int height, QRgb fill = qRgba(0, 0, 0, 0));

// Copies a pixel table onto the picture with its top-left corner at (x, y).
// Characters without an ink ('.' by habit) leave the picture as it was.
void stamp(QImage& picture, int x, int y, PixelRows rows, std::initializer_list<Ink> inks);

// Sets one pixel if it lies on the picture.
void plot(QImage& picture, int x, int y, QRgb colour);

// Draws a one-pixel line from (x0, y0) to (x1, y1), ends included.
void line(QImage& picture, int x0, int y0, int x1, int y1, QRgb colour);

// Fills the rectangle with one colour (clipped to the picture).
void fill(QImage& picture, int x, int y, int width, int height, QRgb colour);

// Draws a one-pixel rectangle outline.
void frame(QImage& picture, int x, int y, int width, int height, QRgb colour);

// Colour a fraction t of the way from a to b (alpha included).
QRgb mix(QRgb a, QRgb b, double t);

// The colour brightened (factor > 1) or darkened (factor < 1).
QRgb scaled(QRgb colour, double factor);

// A raised box: `width` pixels of bevel, light towards the top and left,
// dark towards the bottom and right. light[0] and dark[0] are the outermost.
struct Bevel {
    QRgb face;
    QRgb light[2];
    QRgb dark[2];
    int width;
};
void raisedBox(QImage& picture, int x, int y, int width, int height, const Bevel& bevel);

// The same picture as 8-bit indexed colour with an exact, opaque palette in the
// order the colours first appear (row by row), so the output never varies.
QImage toIndexed(const QImage& picture);

// Rotates a square picture by quarter turns clockwise.
QImage quarterTurns(const QImage& picture, int turns);

} // namespace picturegen
