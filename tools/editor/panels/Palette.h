// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every object a level can hold, with its picture, German name and the key that chooses it;
// the chosen one is what the map view draws with.

#include "Tiles.h"

#include <QKeyCombination>
#include <QListWidget>

#include <vector>

namespace virelda::editor {

// One key for each kind of object, in the palette's order: it chooses the kind and keeps the
// variant already chosen; with Umschalt it steps to the kind's next variant.
struct PaletteKey {
    QKeyCombination key;
    const char16_t* kind;
    std::vector<TileCode> tiles;
};
const std::vector<PaletteKey>& paletteKeys();

// As the palette names an object: "Wand (W)", "Start (S)", with the key that chooses it.
QString paletteLabel(TileCode tile);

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
