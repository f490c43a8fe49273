// SPDX-License-Identifier: GPL-3.0-or-later
// Setting a bomb and its explosion.

#include "Game.h"

namespace virelda {

void Game::BombCommand()
{
    applyBombCommand(decideBombCommand(walkerOf(m_state)));
}

void Game::applyBombCommand(const PressOutcome& press)
{
    if (press.bombSet) {
        // A second B while the bomb is armed moves it here; only one explosion follows.
        m_state.BombX = m_state.PlayerX;
        m_state.BombY = m_state.PlayerY;
        ShowMessage(press.message);
        m_host.setBombTimerRunning(true);
    } else {
        ShowMessage(press.message);
    }
}

void Game::Explode()
{
    m_state.InputLocked = true;
    m_host.setBombTimerRunning(false);
    if (m_state.Bombs > 0)
        --m_state.Bombs;
    RefreshWeaponDisplay();

    const std::uint64_t serial = m_levelSerial;
    m_explosion.running = true;
    m_explosion.x = m_state.BombX;
    m_explosion.y = m_state.BombY;
    const int bx = m_explosion.x;
    const int by = m_explosion.y;
    auto neighbours = [&](auto&& action) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx != 0 || dy != 0) && isInMap(by + dy, bx + dx))
                    action(bx + dx, by + dy, (dy + 1) * 3 + dx + 1);
    };

    neighbours([&](int x, int y, int i) { m_explosion.saved[std::size_t(i)] = m_map.Tiles.ref(y, x); });
    for (int round = 0; round < 4; ++round) {
        neighbours([&](int x, int y, int) {
            m_map.Tiles.set(y, x, TileCode(Tile::BlastFirst + int(m_host.randomNumber() * 4.0)));
        });
        DrawGameFields();
        waitServingEvents(0.4); // the window repaints and the timers run meanwhile
        if (serial != m_levelSerial)
            return; // a new level was loaded meanwhile; it put the old cells back itself
    }
    neighbours([&](int x, int y, int i) { m_map.Tiles.set(y, x, m_explosion.saved[std::size_t(i)]); });
    m_explosion.running = false;

    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (m_map.Tiles.get(by + dy, bx + dx) == Tile::LightWall)
                m_map.Tiles.set(by + dy, bx + dx, Tile::Floor);

    DrawGameFields();
    // A level that has ended meanwhile keeps its keys locked.
    m_state.InputLocked = !m_levelInPlay;
}

} // namespace virelda
