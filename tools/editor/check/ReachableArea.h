// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the figure can go from a cell with what it holds there: the checker's own step rule,
// pressed in every way from every cell, key and laser the figure gets to. The figure walks,
// takes keys and bombs, opens doors, presses switches and rides transporters, and sets the
// bombs it holds at the start wherever one opens light walls; bombs taken on the way are not
// set: the light walls that such a bomb set on a reached cell would blast are told apart, so
// that the designer sees where a bomb opens the way.

#include "Game.h"
#include "LevelMap.h"

#include <vector>

namespace virelda::editor {

struct ReachableArea {
    std::vector<bool> reached;           // by row * MapSize + column
    std::vector<CellPosition> blastable; // light walls a bomb set on a reached cell clears
    bool exitReached = false;            // a press into an exit wins from a reached cell
    int count = 0;

    bool contains(CellPosition cell) const
    {
        return isInMap(cell.y, cell.x) && reached[std::size_t(cell.y * MapSize + cell.x)];
    }
};

// From `from` on the map as a load leaves it, holding `held`. Blastable walls are shown
// for the bombs held or any taken on the way.
ReachableArea reachableArea(const LevelMap& map, CellPosition from, const Inventory& held);

} // namespace virelda::editor
