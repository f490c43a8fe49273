// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReachableArea.h"

#include "CompactLevel.h"

#include <algorithm>
#include <map>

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
    CompactLevel::setCarried(start.data(), 0);

    // The bombs in hand are set where they open something: each way of blasting is a world of
    // its own (the light walls gone, the bombs left), searched like the first. Worlds with
    // more bombs left come first, since a bomb set leads only to worlds with fewer.
    const auto lightBegin = std::ptrdiff_t(level.lightWord0());
    const auto lightEnd = lightBegin + level.lightWords();
    struct World {
        std::vector<Word> blown;
        std::vector<Word> starts; // the figure's word where it begins in this world
    };
    const int bombsInHand = std::clamp(held.bombs, 0, 0xFFFF);
    std::vector<std::map<std::vector<Word>, std::vector<Word>>> worlds(std::size_t(bombsInHand) + 1);
    worlds[std::size_t(bombsInHand)][std::vector<Word>(start.begin() + lightBegin, start.begin() + lightEnd)] = {
        start[0]};
    // A bound on the worlds searched, for a level of many light walls and a hand full of bombs.
    constexpr int MaxWorlds = 200;
    int worldsSearched = 0;

    bool bombToSet = bombsInHand > 0;
    auto reach = [&](CellPosition cell) {
        auto&& bit = area.reached[std::size_t(cell.y * MapSize + cell.x)];
        if (!bit) {
            bit = true;
            ++area.count;
        }
    };
    reach(from);

    std::vector<bool> seen(std::size_t(MapSize) * MapSize * kWalkStates);
    for (int left = bombsInHand; left >= 0; --left) {
        for (const auto& [blown, starts] : worlds[std::size_t(left)]) {
            if (worldsSearched++ >= MaxWorlds)
                break;
            std::vector<Word> base = start;
            std::copy(blown.begin(), blown.end(), base.begin() + lightBegin);
            std::fill(seen.begin(), seen.end(), false);
            std::vector<Word> queue;
            std::vector<Word> s = base;
            for (const Word word : starts) {
                s[0] = word;
                if (!seen[walkIndex(s.data())]) {
                    seen[walkIndex(s.data())] = true;
                    reach(CompactLevel::position(s.data()));
                    queue.push_back(word);
                }
            }
            for (std::size_t next = 0; next < queue.size(); ++next) {
                for (const Press press : {Press::Left, Press::Up, Press::Right, Press::Down, Press::Bomb}) {
                    // Bombs taken on the way are forgotten: the bits of this world, this word.
                    std::copy(base.begin(), base.end(), s.begin());
                    s[0] = queue[next];
                    if (press == Press::Bomb) {
                        if (left == 0)
                            continue;
                        CompactLevel::setCarried(s.data(), 1);
                    }
                    const CellPosition at = CompactLevel::position(s.data());
                    const unsigned carried = CompactLevel::carried(s.data());
                    const CompactLevel::Step step = level.apply(s.data(), press);
                    if (step.won) {
                        const CellPosition d = pressStep(press);
                        reach({at.x + d.x, at.y + d.y});
                        area.exitReached = true;
                    }
                    if (!step.changed)
                        continue;
                    if (step.bombSet) {
                        std::vector<Word> after(s.begin() + lightBegin, s.begin() + lightEnd);
                        if (after != blown) {
                            CompactLevel::setCarried(s.data(), 0);
                            worlds[std::size_t(left - 1)][after].push_back(s[0]);
                        }
                        continue;
                    }
                    bombToSet = bombToSet || CompactLevel::carried(s.data()) > carried;
                    CompactLevel::setCarried(s.data(), 0);
                    const std::size_t index = walkIndex(s.data());
                    if (seen[index])
                        continue;
                    seen[index] = true;
                    reach(CompactLevel::position(s.data()));
                    queue.push_back(s[0]);
                }
            }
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
