// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The review sheet: every picture enlarged, labelled with its code or name.
namespace picturegen {

struct SheetEntry {
    QString label;
    QImage image; // a null image marks a code without a picture
    QSize slot;   // the cell the picture sits in at 1x (the tile size for 15 x 15 tiles)
};

struct SheetSection {
    QString title;
    QList<SheetEntry> entries;
    int scale = 4;
    bool checkerboard = false; // behind pictures with transparent surroundings
};

QImage contactSheet(const QList<SheetSection>& sections);

} // namespace picturegen
