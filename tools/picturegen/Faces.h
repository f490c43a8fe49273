// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The figure's yellow smiling face at every size the game shows it: on its
// tile and shrinking or growing inside the transporter frames.
namespace picturegen {

// Each draws the face with its top-left corner at (x, y).
void figureFace14(QImage& picture, int x, int y); // the figure's own tile
void smilingFace11(QImage& picture, int x, int y);
void smilingFace9(QImage& picture, int x, int y);
void smilingFace7(QImage& picture, int x, int y);
void yellowDisc5(QImage& picture, int x, int y);
void yellowPlus3(QImage& picture, int x, int y);
void whiteSpot3(QImage& picture, int x, int y);

} // namespace picturegen
