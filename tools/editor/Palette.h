// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every object a level can hold, with its picture, German name and token; the chosen one is
// what the map view draws with.

#include "Tiles.h"

#include <QListWidget>

namespace virelda::editor {

class Palette : public QListWidget {
    Q_OBJECT
public:
    explicit Palette(QWidget* parent = nullptr);

    TileCode chosen() const;
    void choose(TileCode tile);

signals:
    void chosenChanged(TileCode tile);
};

} // namespace virelda::editor
