// SPDX-License-Identifier: GPL-3.0-or-later
#include "RouteTrack.h"

#include "Game.h"
#include "Replay.h"

#include <map>
#include <utility>

namespace virelda::editor {

// The replay calls watch with the game after each press. At pressesDone 0 there is no earlier
// grid, so the loaded tiles are stored as m_loaded and the start step records no changes. Each
// later step records the cells that differ from the previous step's tiles.
RouteTrack::RouteTrack(std::string_view levelBytes, std::vector<levelcheck::Press> presses)
    : m_presses(std::move(presses))
{
    levelcheck::Solution way;
    way.presses = m_presses;
    Grid<TileCode> previous;
    const auto watch = [&](std::size_t pressesDone, const Game& game) {
        const GameState& state = game.state();
        RouteStep step;
        step.figure = {state.PlayerX, state.PlayerY};
        step.bombs = state.Bombs;
        step.keys = {state.HasGreenKey, state.HasRedKey, state.HasVioletKey};
        step.levelOver = !game.levelInPlay();
        const Grid<TileCode>& tiles = game.map().Tiles;
        if (pressesDone == 0) {
            m_loaded = tiles;
        } else {
            for (int y = 0; y < MapSize; ++y)
                for (int x = 0; x < MapSize; ++x)
                    if (tiles.ref(y, x) != previous.ref(y, x))
                        step.changes.push_back({{x, y}, previous.ref(y, x), tiles.ref(y, x)});
        }
        previous = tiles;
        m_steps.push_back(std::move(step));
    };
    levelcheck::replay(levelBytes, way, 0, watch);
}

// Folds steps 1 to n against the loaded level. A cell changed back to its loaded tile drops out;
// otherwise its before is the loaded tile, not the previous step's. Steps past the end are
// skipped. Keying by row then column returns the cells in reading order.
std::vector<PlayedChange> RouteTrack::changedBy(std::size_t n) const
{
    std::map<std::pair<int, int>, PlayedChange> changed; // row first, as the map is read
    for (std::size_t i = 1; i <= n && i < m_steps.size(); ++i) {
        for (const PlayedChange& change : m_steps[i].changes) {
            const TileCode loaded = loadedTile(change.cell);
            if (change.after == loaded)
                changed.erase({change.cell.y, change.cell.x});
            else
                changed[{change.cell.y, change.cell.x}] = {change.cell, loaded, change.after};
        }
    }
    std::vector<PlayedChange> cells;
    cells.reserve(changed.size());
    for (const auto& [key, change] : changed)
        cells.push_back(change);
    return cells;
}

RouteScene RouteTrack::scene(std::size_t n) const
{
    RouteScene scene;
    if (m_steps.empty())
        return scene;
    scene.figure = step(n).figure;
    scene.start = m_steps.front().figure;
    scene.startTile = loadedTile(scene.start);
    scene.changed = changedBy(n);
    return scene;
}

std::vector<CellPosition> RouteTrack::figurePath() const
{
    std::vector<CellPosition> path;
    for (const RouteStep& step : m_steps)
        path.push_back(step.figure);
    return path;
}

std::vector<CellPosition> RouteTrack::bombsSet() const
{
    // A bomb press counts only if the bomb count fell, and the cell recorded is where the figure
    // stood before that press.
    std::vector<CellPosition> cells;
    for (std::size_t n = 1; n < m_steps.size(); ++n)
        if (pressTo(n) == levelcheck::Press::Bomb && m_steps[n].bombs < m_steps[n - 1].bombs)
            cells.push_back(m_steps[n - 1].figure);
    return cells;
}

} // namespace virelda::editor
