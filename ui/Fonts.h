// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows are designed with MS Sans Serif and Arial at point sizes for 96 dpi. Neither
// font is on Linux: Arial is Liberation Sans (same metrics), and MS Sans Serif is mapped to
// Liberation Sans as well, slightly condensed, so that the designed labels hold their texts.

#include <QFont>

namespace virelda {

// Maps the design's font families to the free fonts; call once after the QApplication exists.
void installFontSubstitutes();

// The pixel size a point size has at 96 dpi: 8.25 pt is 11 px, 9.75 pt 13, 12 pt 16,
// 17.25 pt 23, 24 pt 32, 54 pt 72.
constexpr int pixelsForPoints(double points)
{
    return int(points * 96.0 / 72.0 + 0.5);
}

QFont msSansSerif(double points, bool bold = false);
QFont arial(double points, bool bold = false, bool italic = false);

// The font condensed as far as needed for the text to end a blank's width before the given
// width: where the free font runs wider than the designed one, a label keeps its designed
// place without running into the next.
QFont condensedToEndBefore(QFont font, const QString& text, int width);

} // namespace virelda
