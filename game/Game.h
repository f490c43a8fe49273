// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the game: loading a level, what the figure sees, the level clock, bombs and
// moves. They act on the windows only through the GameHost.

#include "Effects.h"
#include "GameHost.h"
#include "GameState.h"
#include "KeyPress.h"
#include "LevelFile.h"
#include "LevelMap.h"

#include <array>
#include <cstdint>
#include <string>

namespace virelda {

// The two halves of a transporter trip.
enum class WarpPhase : std::uint8_t { Leaving = 1, Arriving = 2 };

// The figure as the step rule sees it: where it stands, the keys it holds and its bombs.
Walker walkerOf(const GameState& state);

// What a figure holds part-way through a level: keys by KeyColour, bombs, and the lasers its
// switches have turned off (red 1, blue 2, as laserBit counts them).
struct Inventory {
    std::array<bool, 3> keys{};
    int bombs = 0;
    unsigned lasersOff = 0;

    friend bool operator==(const Inventory&, const Inventory&) = default;
};

class Game {
public:
    explicit Game(GameHost& host);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    LevelMap& map() { return m_map; }
    const LevelMap& map() const { return m_map; }
    GameState& state() { return m_state; }
    const GameState& state() const { return m_state; }

    // True from a successful load until the level is won or lost.
    bool levelInPlay() const { return m_levelInPlay; }
    bool explosionRunning() const { return m_explosion.running; }

    // The program ends: a rule still waiting in a nested event loop returns without touching
    // the level again, as it does when another level has been loaded meanwhile.
    void Abandon();

    // Level files.
    void NewGame(const std::string& path);
    void LoadLevel(const std::string& path);
    // Loads a level from file contents already read; LoadLevel calls it once the file has been read.
    void LoadLevelData(std::string_view bytes);
    // For trying a level from the middle (the level editor does): the level just loaded goes
    // on as if the figure had taken these keys and bombs and pressed these switches on its
    // way there. Nothing of the game's own play calls it.
    void GiveInventory(const Inventory& held);

    // Sight and view.
    void CalcVisible();
    void DrawGameFields();
    void ClearView();

    // Level clock, victory and game over.
    void ClockTick();
    void EndGame();
    void FinishGame();

    // Bombs.
    void BombCommand();
    void Explode();

    // Moves.
    void KeyDown(int keyCode);
    void LaserChanged(LaserColour color);
    void WarperAnimation(WarpPhase phase, int xChange, int yChange);

    // Waits without serving events, right across midnight.
    void Warte(double zeit);

    // The status line and side panel.
    void DisplayStatusText(const std::string& text);
    void ShowMessage(const std::string& text);
    void KeyChanged();
    void RefreshWeaponDisplay();

private:
    bool readLevel(const std::string& path, std::string& bytes);
    void stopLevelActivity();
    void waitServingEvents(double seconds);
    void applyBombCommand(const PressOutcome& press);
    void takePickUp(const PressOutcome& press);
    void transport(const PressOutcome& press);
    void readSign();
    TileCode tile(int row, int col) const { return m_map.Tiles.get(row, col, Tile::Darkness); }

    struct Explosion {
        bool running = false;
        int x = 0;
        int y = 0;
        std::array<TileCode, BlastBlockSize> saved{}; // by the blast's cells; the bomb's own is unused
    };

    GameHost& m_host;
    LevelMap m_map;
    GameState m_state;
    Explosion m_explosion;
    bool m_levelInPlay = false;
    std::uint64_t m_levelSerial = 0; // counts loads, so that a nested event can tell the level changed
};

} // namespace virelda
