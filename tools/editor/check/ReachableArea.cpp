// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReachableArea.h"

#include "CompactLevel.h"

#include <algorithm>

namespace virelda::editor {

using levelcheck::CompactLevel;
using levelcheck::Press;
using levelcheck::Word;

namespace {

// Everything that decides where the figure can still go without setting a bomb: its cell,
// its keys and the lasers that are off. Bombs taken change nothing of that (a bomb's cell is
// walked onto either way), so the search keeps only this.
constexpr int kWalkStates = 8 * 4;

std::size_t walkIndex(const Word* s)
{
    const CellPosition at = CompactLevel::position(s);
    return (std::size_t(at.y) * MapSize + std::size_t(at.x)) * kWalkStates + CompactLevel::keys(s) * 4 +
           CompactLevel::lasersOff(s);
}

CellPosition stepOf(Press press)
{
    switch (press) {
    case Press::Left:
        return {-1, 0};
    case Press::Up:
        return {0, -1};
    case Press::Right:
        return {1, 0};
    case Press::Down:
        return {0, 1};
    default:
        return {0, 0};
    }
}

} // namespace

ReachableArea reachableArea(const LevelMap& map, CellPosition from, const Inventory& held)
{
    ReachableArea area;
    area.reached.assign(std::size_t(MapSize) * MapSize, false);
    if (!isInMap(from.y, from.x))
        return area;

    const CompactLevel level(map);
    std::vector<Word> start = level.initialState(from);
    unsigned keys = 0;
    for (std::size_t c = 0; c < held.keys.size(); ++c)
        keys |= unsigned(held.keys[c]) << c;
    CompactLevel::setKeys(start.data(), keys);
    CompactLevel::setLasersOff(start.data(), held.lasersOff & 3u);
    CompactLevel::setCarried(start.data(), unsigned(std::clamp(held.bombs, 0, 0xFFFF)));

    std::vector<bool> seen(std::size_t(MapSize) * MapSize * kWalkStates, false);
    std::vector<Word> queue{start[0]};
    seen[walkIndex(start.data())] = true;
    bool bombToSet = held.bombs > 0;
    auto reach = [&](CellPosition cell) {
        auto&& bit = area.reached[std::size_t(cell.y * MapSize + cell.x)];
        if (!bit) {
            bit = true;
            ++area.count;
        }
    };
    reach(from);

    std::vector<Word> s = start;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const Press press : {Press::Left, Press::Up, Press::Right, Press::Down}) {
            // Bombs taken on the way are forgotten: the bits of a fresh load, this word.
            std::copy(start.begin(), start.end(), s.begin());
            s[0] = queue[next];
            const CellPosition at = CompactLevel::position(s.data());
            const unsigned carried = CompactLevel::carried(s.data());
            const CompactLevel::Step step = level.apply(s.data(), press);
            if (step.won) {
                const CellPosition d = stepOf(press);
                reach({at.x + d.x, at.y + d.y});
                area.exitReached = true;
            }
            if (!step.changed)
                continue;
            bombToSet = bombToSet || CompactLevel::carried(s.data()) > carried;
            const std::size_t index = walkIndex(s.data());
            if (seen[index])
                continue;
            seen[index] = true;
            reach(CompactLevel::position(s.data()));
            queue.push_back(s[0]);
        }
    }

    if (bombToSet) {
        std::vector<bool> listed(area.reached.size(), false);
        for (const CellPosition& wall : level.lightWallCells()) {
            for (const CellPosition& bomb : bombCellsBlasting(wall)) {
                if (area.contains(bomb) && !listed[std::size_t(wall.y * MapSize + wall.x)]) {
                    listed[std::size_t(wall.y * MapSize + wall.x)] = true;
                    area.blastable.push_back(wall);
                }
            }
        }
    }
    return area;
}

} // namespace virelda::editor
