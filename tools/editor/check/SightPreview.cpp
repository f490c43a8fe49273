// SPDX-License-Identifier: GPL-3.0-or-later
#include "SightPreview.h"

namespace virelda::editor {

// The level is reloaded on the first call or a new revision. Otherwise the game keeps its state,
// so reveal flags from earlier calls would linger; the 5 by 5 block is therefore cleared before
// CalcVisible runs. The result index is (dy + 2) * 5 + dx + 2, so the figure's own cell is 12.
std::array<bool, SightPreview::Side * SightPreview::Side>
SightPreview::seenFrom(const LevelDesign& design, std::uint64_t revision, CellPosition cell)
{
    if (!m_game || revision != m_revision) {
        m_game = std::make_unique<HeadlessGame<>>();
        m_game->game.LoadLevelData(writeLevel(design));
        m_revision = revision;
    }
    LevelMap& map = m_game->game.map();
    auto forBlock = [&](auto&& visit) {
        for (int dy = -Reach; dy <= Reach; ++dy)
            for (int dx = -Reach; dx <= Reach; ++dx)
                visit(cell.x + dx, cell.y + dy, std::size_t((dy + Reach) * Side + dx + Reach));
    };
    forBlock([&](int x, int y, std::size_t) { map.Revealed.set(y, x, false); });
    GameState& state = m_game->game.state();
    state.PlayerX = std::int16_t(cell.x);
    state.PlayerY = std::int16_t(cell.y);
    m_game->game.CalcVisible();
    std::array<bool, Side * Side> seen{};
    // Cells off the map read the default false.
    forBlock([&](int x, int y, std::size_t i) { seen[i] = map.Revealed.get(y, x, false); });
    seen[std::size_t(Reach * Side + Reach)] = true;
    return seen;
}

} // namespace virelda::editor
