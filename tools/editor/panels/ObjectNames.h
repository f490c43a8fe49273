// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The objects a level can hold, as the editor offers them: German names in the order the
// palette shows them.

#include "Tiles.h"

#include <QString>

#include <vector>

namespace virelda::editor {

// Every tile a level token names, the start first.
const std::vector<TileCode>& placeableTiles();

// "Wand", "Roter Laser (waagerecht)" …
QString objectName(TileCode tile);

} // namespace virelda::editor
