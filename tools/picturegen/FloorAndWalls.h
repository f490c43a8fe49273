// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <array>

// The grounds most tiles stand on: the grey floor slabs, the blue block of the
// walls, the darkness of unseen cells and the olive studded ground of the
// one-way tiles and the transporter's arrival.
namespace picturegen {

// Which way the faint streak across one floor slab runs.
enum class Streak { Level, Rising, Falling };

// Four 8 x 8 slabs, in the order top left, top right, bottom left, bottom right.
QImage floorSlabs(const std::array<Streak, 4>& streaks);

QImage floorSlabs();                // every streak level
QImage floorStreaksTurnedRising();  // three slabs with the streak rising to the right
QImage floorStreaksTurnedFalling(); // three slabs with the streak falling to the right

QImage blueBlock();
QImage blueBlockWithCracks();
QImage darknessWithVioletSpecks();

// Olive ground with a grid of small white studs, 15 x 15.
constexpr QRgb oliveGroundColour = qRgb(0x6c, 0x70, 0x22);
QImage oliveStuddedGround();

} // namespace picturegen
