// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bombs a state still has to set before the exit: on a map where doors are open and
// lasers off as far as the player can ever open or switch them, and the light walls the state
// has not blown still stand, a bomb set on a cell lets the figure stand anywhere in the block
// round it. No win sets fewer, and the count changes along a press by no more than the press
// costs, so the search may add it to its bound. One map of counts per set of blown light
// walls, kept as long as the search runs.

#include "BackwardMoves.h"
#include "CompactLevel.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace virelda::levelcheck {

class BombBound {
public:
    BombBound(const CompactLevel& level, unsigned keys, unsigned lasersOff);

    // -1 when no number of bombs opens a way to the exit from where the state stands.
    int bombsToWin(const Word* s);
    // When the state carries fewer bombs than it still has to set, the fewest moves from where
    // it stands to a bomb not yet taken and on to the exit; 0 otherwise.
    int movesByWayOfABomb(const Word* s, int bombsToSet) const;
    std::size_t bytesHeld() const;

private:
    std::vector<std::uint8_t> counts(const Word* s) const;

    const CompactLevel& m_level;
    // The moves backwards on the map with every light wall blown: into each cell (and the
    // win, last) from which cells, entering which cell on the way.
    BackwardMoves m_moves;
    std::vector<int> m_entered; // per move into a cell, in the order of m_moves
    std::unordered_map<std::string, std::vector<std::uint8_t>> m_byBlown;
    // Per bomb lying in the level: the fewest moves from each cell to it, every light wall
    // blown; and from the bomb on to the win.
    std::vector<std::vector<std::uint16_t>> m_toBomb;
    std::vector<int> m_bombToWin;
    std::size_t m_bytes = 0;
};

} // namespace virelda::levelcheck
