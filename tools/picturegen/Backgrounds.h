// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The larger pictures behind the windows' controls.
namespace picturegen {

QImage marbleWindowBackground(); // 617 x 411, with the groove above the button row
QImage weaponsPanel();           // 99 x 130, three bands, "Weapons" in the top one
QImage marblePanel();            // 99 x 37, behind the key slots
QImage parchment();              // 165 x 304
QImage titleColourField();       // 480 x 290, the maker's name along the left edge

} // namespace picturegen
