// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The 32 x 32 icons, drawn with antialiasing on transparent surroundings.
// Each is designed on a 32 x 32 grid and can be drawn larger.
namespace picturegen {

QImage lampFrame(int frame); // 0 glowing, 1 streak left, 2 almost dark, 3 streak right
QImage keySlot(int slot);    // 0 colourless (empty slot), 1 green, 2 dark red, 3 violet
QImage clockIcon();
QImage eyeIcon();
QImage spikedBallWithFuse(int size); // the window icon, at 32 or larger for the desktop
QImage cartoonHead();
QImage speechBubbleWithQuestionMark();
QImage crossedCyanBlades();
QImage roundBombWithBurningFuse();
QImage rainbowRing();
QImage globeIcon();

} // namespace picturegen
