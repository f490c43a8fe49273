// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a level file into the map and starting play.

#include "Game.h"

#include "TimeText.h"

#include <algorithm>

namespace virelda {

void Game::NewGame(const std::string& path)
{
    std::string bytes;
    if (!readLevel(path, bytes))
        return; // a lost level stays on screen, and so does its overlay
    m_host.hideGameOver();
    LoadLevelData(bytes);
}

void Game::LoadLevel(const std::string& path)
{
    std::string bytes;
    if (readLevel(path, bytes))
        LoadLevelData(bytes);
}

// The file is read whole before anything of the running game changes, so a file that cannot
// be read leaves the level being played, or the one just lost, exactly as it was.
bool Game::readLevel(const std::string& path, std::string& bytes)
{
    std::string error;
    if (readLevelFile(path, bytes, error))
        return true;
    m_host.messageBox(std::string(Text::LoadFailed) + "\r\n" + error, Text::ProgramTitle, MessageIcon::None,
                      MessageButtons::Ok);
    return false;
}

// Stops everything that belongs to the level being left: its clock, an armed bomb and an
// explosion under way, whose saved cells go back into the old map before it is refilled.
void Game::stopLevelActivity()
{
    m_host.setLevelClockRunning(false);
    m_host.setBombTimerRunning(false);
    if (m_explosion.running) {
        // Saved by the blast's cells as Explode found them, the bomb's own cell left out.
        const CellPosition bomb{m_explosion.x, m_explosion.y};
        const BlastCells blast = blastCells(bomb);
        for (std::size_t i = 0; i < blast.count; ++i)
            if (!(blast.cells[i] == bomb))
                m_map.Tiles.set(blast.cells[i].y, blast.cells[i].x, m_explosion.saved[i]);
        m_explosion.running = false;
    }
    m_levelInPlay = false;
    ++m_levelSerial;
}

void Game::Abandon()
{
    m_levelInPlay = false;
    ++m_levelSerial;
}

void Game::LoadLevelData(std::string_view bytes)
{
    stopLevelActivity();
    const std::uint64_t serial = m_levelSerial;

    DisplayStatusText(Text::Loading);
    m_host.seedRandom(m_host.clockReading());

    // A fresh random background of floor variants, which sight passes.
    for (int col = 1; col <= MapLast; ++col) {
        for (int row = 1; row <= MapLast; ++row) {
            const TileCode code = backgroundFloorFor(1 + int(m_host.randomNumber() * 100.0));
            m_map.Tiles.set(row, col, code);
            m_map.Revealed.set(row, col, false);
            m_map.Transparent.set(row, col, true);
        }
    }

    // Records are applied as they are read: a file of millions of them is never held whole.
    LevelFileReader level(bytes);
    if (level.seconds())
        m_state.Seconds = *level.seconds();
    if (level.minutes())
        m_state.Minutes = *level.minutes();

    m_host.showLevelTime(timeText(m_state.Minutes, m_state.Seconds));
    if (serial != m_levelSerial)
        return; // another level was loaded while the time window was open

    LevelRecord record;
    while (level.next(record)) {
        if (!isInMap(record.y, record.x))
            continue; // a record outside the map changes nothing, not even the start
        if (record.isStart) {
            m_state.PlayerX = m_state.StartX = record.x;
            m_state.PlayerY = m_state.StartY = record.y;
        }
        m_map.Tiles.set(record.y, record.x, record.tile);
        m_map.Transparent.set(record.y, record.x, tileInfo(record.tile).transparentAsLoaded);
        if (record.tile == Tile::Transporter) {
            m_map.WarpTargetX.set(record.y, record.x, record.warpX);
            m_map.WarpTargetY.set(record.y, record.x, record.warpY);
        } else if (record.tile == Tile::Sign) {
            m_map.SignTexts.set(record.y, record.x, record.signText);
        }
    }

    DisplayStatusText("");
    m_state.HasGreenKey = m_state.HasRedKey = m_state.HasVioletKey = false;
    KeyChanged();
    m_state.LastTick = m_host.clockReading();
    m_state.Bombs = 0;
    RefreshWeaponDisplay();
    m_state.InputLocked = false;
    m_levelInPlay = true;

    CalcVisible();
    DrawGameFields();
    // The label shows the level's time from the start, not the last level's 0:00 until the
    // first tick two seconds later.
    m_host.setTimeLabel(timeText(m_state.Minutes, m_state.Seconds));
    m_host.setLevelClockRunning(true);
    ShowMessage(Text::LetsGo);
    m_host.levelStarted(bytes);
}

void Game::GiveInventory(const Inventory& held)
{
    m_state.HasGreenKey = held.keys[std::size_t(KeyColour::Green)];
    m_state.HasRedKey = held.keys[std::size_t(KeyColour::Red)];
    m_state.HasVioletKey = held.keys[std::size_t(KeyColour::Violet)];
    m_state.Bombs = std::int16_t(std::clamp(held.bombs, 0, 32767));
    for (int row = 0; row <= MapLast; ++row)
        for (int col = 0; col <= MapLast; ++col)
            m_map.Tiles.set(row, col, afterSwitches(held.lasersOff, m_map.Tiles.ref(row, col), col, row));
    KeyChanged();
    RefreshWeaponDisplay();
    DrawGameFields();
}

} // namespace virelda
