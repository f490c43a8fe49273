// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the game's pictures lie in the resource system. Load them with
// QPixmap or QImage from these paths in any program that links
// virelda_pictures.
namespace virelda {

constexpr int warpFrameCount = 10;
constexpr int lampFrameCount = 4;
constexpr int keySlotPictureCount = 4;

// The picture of a tile code; empty for a code whose row in the tile table has no
// picture, and for codes outside the table.
QString tilePicturePath(int code);

// Transporter animation frames 0 to 9 (15 x 15); empty outside.
QString warpFramePath(int frame);

// The help window's lamp, frames 0 to 3 (32 x 32); empty outside.
QString lampPath(int frame);

// Key-slot pictures: 0 colourless (the empty slot), 1 green, 2 dark red,
// 3 violet (32 x 32); empty outside.
QString keySlotPath(int i);

QString clockIconPath();        // the level-time window's clock
QString eyeIconPath();          // the victory and progress windows' eye
QString parchmentPath();        // 165 x 304, behind the victory window
QString windowIconPath();       // the spiked ball with a burning fuse, 32 x 32
QString desktopIconPath();      // the same ball, 128 x 128
QString newGameHeadPath();      // the cartoon head of the New game button
QString helpBubblePath();       // the speech bubble of the Help button
QString quitBladesPath();       // the crossed cyan blades of the Quit button
QString bombIconPath();         // the round bomb beside the bomb count
QString emblemPath();           // the maker's rainbow ring
QString globeIconPath();        // the globe of the title window
QString marbleBackgroundPath(); // 617 x 411, the main window's background
QString weaponsPanelPath();     // 99 x 130, the side panel with "Weapons"
QString marblePanelPath();      // 99 x 37, behind the key slots
QString titleBackgroundPath();  // 480 x 290, the title window's colour field

} // namespace virelda
