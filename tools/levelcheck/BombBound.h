// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bombs a state still has to set before the exit: on a map where doors are open and
// lasers off as far as the player can ever open or switch them, and the light walls the state
// has not blown still stand, a bomb set on a cell lets the figure stand anywhere in the block
// round it. No win sets fewer, and the count changes along a press by no more than the press
// costs, so the search may add it to its bound. On the same map, what the way to the exit
// costs at least when each of those bombs is paid for: its press, its wait and the step onto
// the light wall it blew. One map of each per set of blown light walls, kept while there is
// room for them.

#include "BackwardMoves.h"
#include "CompactLevel.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace virelda::levelcheck {

class BombBound {
public:
    // `press` and `bomb`: what a press and the wait for a bomb cost the search.
    BombBound(const CompactLevel& level, unsigned keys, unsigned lasersOff, std::uint32_t press = 1,
              std::uint32_t bomb = 0);

    // -1 when no number of bombs opens a way to the exit from where the state stands.
    int bombsToWin(const Word* s);
    // The same on the map as loaded, no light wall blown: no state standing there needs more,
    // since every wall blown only opens ways.
    int bombsToWinAsLoaded(Position at);
    // The least cost of the presses and bomb waits from where the state stands to the win, a
    // bomb for every light wall still standing on the way; -1 when there is no way.
    std::int64_t costToWin(const Word* s);
    // When the state carries fewer bombs than it still has to set, it takes at least as many
    // bombs as it lacks on its way, each a detour from where it stands to the bomb and on to the
    // exit: the fewest moves of the farthest of them, that is of the nearest so many detours;
    // 0 when it carries enough, -1 when too few bombs are left to take.
    int movesByWayOfABomb(const Word* s, int bombsToSet);
    std::size_t bytesHeld() const;

private:
    // The costs are found only when asked for: the soft-lock search counts bombs alone.
    struct Bounds {
        std::vector<std::uint8_t> bombs;
        std::vector<std::uint32_t> cost;
    };
    Bounds& bounds(const Word* s);
    std::vector<std::uint8_t> counts(const Word* s);
    std::vector<std::uint32_t> costs(const Word* s);
    bool standing(const Word* s, int wall) const { return wall >= 0 && !m_level.lightWallBlown(s, wall); }

    const CompactLevel& m_level;
    // The moves backwards on the map with every light wall blown: into each cell (and the
    // win, last) from which cells, entering which cell on the way.
    BackwardMoves m_moves;
    // Per move into a cell, in the order of m_moves: the light wall of the cell it enters on
    // the way, -1 for none.
    std::vector<int> m_enteredWall;
    std::vector<int> m_wallAt; // per cell, its light wall, -1 for none
    // The bomb cells that blast each light wall: m_blasting[m_blastingFirst[i] .. [i + 1]).
    std::vector<std::uint32_t> m_blastingFirst, m_blasting;
    // Kept between calls: the cells to visit at the count and the next, and by cost.
    std::vector<std::uint32_t> m_now, m_next;
    std::vector<std::vector<std::uint32_t>> m_buckets;
    std::vector<int> m_open, m_detours;
    std::uint32_t m_press = 1, m_blast = 2; // a move; a bomb set, waited out and stepped past
    std::uint32_t m_unit = 1;               // what one of those counts stands for
    std::unordered_map<std::string, Bounds> m_byBlown;
    std::vector<std::uint8_t> m_asLoaded; // the counts with no light wall blown, once asked for
    // Per bomb lying in the level: the fewest moves from each cell to it, every light wall
    // blown; and from the bomb on to the win.
    std::vector<std::vector<std::uint16_t>> m_toBomb;
    std::vector<int> m_bombToWin;
    std::size_t m_bytes = 0;
};

} // namespace virelda::levelcheck
