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
    const CellPosition bomb{m_explosion.x, m_explosion.y};
    const BlastCells blast = blastCells(bomb);
    // The speckles cover the blast but for the bomb's own cell.
    auto speckled = [&](auto&& action) {
        for (std::size_t i = 0; i < blast.count; ++i)
            if (!(blast.cells[i] == bomb))
                action(blast.cells[i].x, blast.cells[i].y, i);
    };

    speckled([&](int x, int y, std::size_t i) { m_explosion.saved[i] = m_map.Tiles.ref(y, x); });
    for (int round = 0; round < Timing::ExplosionRounds; ++round) {
        speckled([&](int x, int y, std::size_t) {
            m_map.Tiles.set(y, x, TileCode(Tile::BlastFirst + int(m_host.randomNumber() * 4.0)));
        });
        DrawGameFields();
        waitServingEvents(Timing::ExplosionRound); // the window repaints and the timers run meanwhile
        if (serial != m_levelSerial)
            return; // a new level was loaded meanwhile; it put the old cells back itself
    }
    speckled([&](int x, int y, std::size_t i) { m_map.Tiles.set(y, x, m_explosion.saved[i]); });
    m_explosion.running = false;

    for (const CellPosition& c : blast)
        m_map.Tiles.set(c.y, c.x, afterBlast(m_map.Tiles.ref(c.y, c.x)));

    DrawGameFields();
    // A level that has ended meanwhile keeps its keys locked.
    m_state.InputLocked = !m_levelInPlay;
}

} // namespace virelda
