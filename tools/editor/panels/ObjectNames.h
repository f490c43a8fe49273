// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The objects a level can hold, as the editor offers them: German names in the order the
// palette shows them, and the name of a cell.

#include "LevelMap.h"
#include "Tiles.h"

#include <QString>

#include <vector>

namespace virelda::editor {

// Every tile a level token names, the start first.
const std::vector<TileCode>& placeableTiles();

// "Wand", "Roter Laser (waagerecht)" …
QString objectName(TileCode tile);

// "Spalte 7, Zeile 8", as the status bar, the menus and the object list name a cell.
QString cellName(CellPosition cell);

} // namespace virelda::editor
