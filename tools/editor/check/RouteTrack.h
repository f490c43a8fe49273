// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A way through a level as the game plays it, press by press: the checker's replay plays the
// presses through the game's own rules once, and each step keeps where the figure stands,
// what it holds and which cells the press changed (an object taken, a light wall blasted, a
// laser switched off, a sign read). The route bar moves through these steps; the editor
// never works out a rule of its own.

#include "CompactLevel.h"
#include "LevelMap.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace virelda::editor {

struct PlayedChange {
    CellPosition cell;
    TileCode before = Tile::Floor; // as loaded
    TileCode after = Tile::Floor;  // at the step
    friend bool operator==(const PlayedChange&, const PlayedChange&) = default;
};

struct RouteStep {
    CellPosition figure;
    int bombs = 0;
    std::array<bool, 3> keys{};        // green, red, violet
    bool levelOver = false;            // won by this press; nothing after it is played
    std::vector<PlayedChange> changes; // by this step's press, against the step before
};

// What the map shows of a way at one step: the figure, the cell it started on as the level
// holds it, and the cells the way has changed so far.
struct RouteScene {
    CellPosition figure;
    CellPosition start;
    TileCode startTile = Tile::Floor;
    std::vector<PlayedChange> changed;
};

class RouteTrack {
public:
    RouteTrack() = default;
    // Plays the presses on the level; a press after the level has been won is not played.
    RouteTrack(std::string_view levelBytes, std::vector<levelcheck::Press> presses);

    bool empty() const { return m_steps.empty(); }
    // The start, then one step for each press played.
    std::size_t stepCount() const { return m_steps.size(); }
    const RouteStep& step(std::size_t n) const { return m_steps.at(n); }
    // The press that leads to step n (n from 1).
    levelcheck::Press pressTo(std::size_t n) const { return m_presses.at(n - 1); }
    const std::vector<levelcheck::Press>& presses() const { return m_presses; }

    // Every cell that differs at step n from the level as loaded, with what it held then and
    // what it holds now.
    std::vector<PlayedChange> changedBy(std::size_t n) const;
    RouteScene scene(std::size_t n) const;
    // Where the figure stands at each step, and where the way sets its bombs.
    std::vector<CellPosition> figurePath() const;
    std::vector<CellPosition> bombsSet() const;
    // What the level holds on the cell as loaded (under the figure at the start, say).
    TileCode loadedTile(CellPosition cell) const { return m_loaded.get(cell.y, cell.x); }

private:
    std::vector<levelcheck::Press> m_presses;
    std::vector<RouteStep> m_steps;
    Grid<TileCode> m_loaded;
};

} // namespace virelda::editor
