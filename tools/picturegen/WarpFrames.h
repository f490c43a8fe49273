// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The ten frames of the transporter animation, 15 x 15 each.
// Frames 0 to 4: the figure shrinks inside the transporter's rings while one
// ring lights up. Frames 5 to 9: the figure grows again on the arrival cell
// inside a widening square frame.
namespace picturegen {

constexpr int warpFrameCount = 10;

QImage warpFrame(int frame);

} // namespace picturegen
