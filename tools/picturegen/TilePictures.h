// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Tiles.h"

#include <QImage>

// The pictures of the map tiles, drawn from their rows of the tile table.
namespace picturegen {

// The picture a tile's row describes, 32-bit; null for a row without a picture. Throws
// std::invalid_argument for a look whose tint or way has no drawing.
QImage tilePicture(const virelda::TileInfo& tile);

// Pieces the transporter frames reuse.
QImage transporterRings(const QRgb rings[5]);
extern const QRgb transporterRingColours[5];

} // namespace picturegen
