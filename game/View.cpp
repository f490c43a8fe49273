// SPDX-License-Identifier: GPL-3.0-or-later
// What the figure sees, and the 15 x 11 cut-out of the map around it.

#include "Game.h"

namespace virelda {

void Game::CalcVisible()
{
    const int X = m_state.PlayerX;
    const int Y = m_state.PlayerY;
    auto reveal = [this](int x, int y) { m_map.Revealed.set(y, x, true); };
    auto seeThrough = [this](int x, int y) { return m_map.Transparent.get(y, x, false); };

    // The eight neighbours; the figure's own cell is revealed once it has moved on.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                reveal(X + dx, Y + dy);

    // Distance two, each only through the neighbour between it and the figure: the corners
    // and the cells beside them through the diagonals, the four straight ones through the
    // straight neighbours.
    struct Through {
        int nx, ny;
        int cells[3][2];
        int count;
    };
    static constexpr Through kRing[] = {
        {-1, -1, {{-2, -2}, {-1, -2}, {-2, -1}}, 3},
        {0, -1, {{0, -2}}, 1},
        {1, -1, {{1, -2}, {2, -2}, {2, -1}}, 3},
        {-1, 0, {{-2, 0}}, 1},
        {1, 0, {{2, 0}}, 1},
        {-1, 1, {{-2, 1}, {-2, 2}, {-1, 2}}, 3},
        {0, 1, {{0, 2}}, 1},
        {1, 1, {{2, 1}, {1, 2}, {2, 2}}, 3},
    };
    for (const Through& t : kRing) {
        if (!seeThrough(X + t.nx, Y + t.ny))
            continue;
        for (int i = 0; i < t.count; ++i)
            reveal(X + t.cells[i][0], Y + t.cells[i][1]);
    }
}

void Game::DrawGameFields()
{
    m_state.ViewTop = std::int16_t(m_state.PlayerY - 4);
    m_state.ViewLeft = std::int16_t(m_state.PlayerX - 6);
    for (int j = m_state.ViewTop; j <= m_state.ViewTop + ViewRows - 1; ++j) {
        for (int i = m_state.ViewLeft; i <= m_state.ViewLeft + ViewColumns - 1; ++i) {
            const int k = (j - m_state.ViewTop) * ViewColumns + (i - m_state.ViewLeft);
            // Beyond the map's edge lies darkness, like ground not yet seen; otherwise such a cell
            // would keep whatever an earlier level or view put there.
            const bool seen = isInMap(j, i) && m_map.Revealed.ref(j, i);
            const TileCode code = seen ? m_map.Tiles.ref(j, i) : TileCode(Tile::Darkness);
            m_host.setViewCell(k, CellPicture::tile(code));
        }
    }
    m_host.setViewCell(FigureCell, CellPicture::tile(Tile::Figure));
}

void Game::ClearView()
{
    for (int k = 0; k < ViewCells; ++k)
        m_host.setViewCell(k, CellPicture::none());
}

} // namespace virelda
