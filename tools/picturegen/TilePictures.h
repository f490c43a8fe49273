// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The pictures of the map tiles, one per tile code.
namespace picturegen {

constexpr int tileCodeCount = 36;

// Code 24 is never placed and has no picture.
bool tileHasPicture(int code);

// The picture of a tile code, 32-bit; 16 x 16, or 15 x 15 for the tiles that
// leave a strip of the play area showing at their right and lower side.
QImage tilePicture(int code);

// Pieces the transporter frames reuse.
QImage transporterRings(const QRgb rings[5]);
extern const QRgb transporterRingColours[5];

} // namespace picturegen
