// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the game: loading a level, what the figure sees, the level clock, bombs and
// moves. They act on the windows only through the GameHost.

#include "GameHost.h"
#include "GameState.h"
#include "LevelFile.h"
#include "LevelMap.h"

#include <array>
#include <cstdint>
#include <string>

namespace virelda {

// Virtual key codes of the keys the game answers to.
namespace Key {
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int B = 66;
inline constexpr int Space = 32;
} // namespace Key

namespace Text {
inline constexpr const char* ProgramTitle = "Osmara Virelda";
inline constexpr const char* Loading = "Lade Level...";
inline constexpr const char* LetsGo = "Los geht\xC2\xB4s!";
inline constexpr const char* LoadFailed = "Level konnte nicht geladen werden:";
inline constexpr const char* OneWay = "Einbahnstra\xC3\x9F"
                                      "e!";
inline constexpr const char* GreenKeyNeeded = "Gr\xC3\xBCner Schl\xC3\xBCssel ben\xC3\xB6tigt!";
inline constexpr const char* RedKeyNeeded = "Roter Schl\xC3\xBCssel ben\xC3\xB6tigt!";
inline constexpr const char* VioletKeyNeeded = "Violetter Schl\xC3\xBCssel ben\xC3\xB6tigt!";
inline constexpr const char* GreenKeyFound = "Gr\xC3\xBCner Schl\xC3\xBCssel gefunden!";
inline constexpr const char* RedKeyFound = "Roter Schl\xC3\xBCssel gefunden!";
inline constexpr const char* VioletKeyFound = "Violetter Schl\xC3\xBCssel gefunden!";
inline constexpr const char* RedLasersOff = "Rote Laser deaktiviert!";
inline constexpr const char* BlueLasersOff = "Blaue Laser deaktiviert!";
inline constexpr const char* BombSet = "Bombe gelegt...";
inline constexpr const char* NoBomb = "Noch keine Bombe gefunden!";
inline constexpr const char* SignTitle = "Hinweis";
inline constexpr const char* GameOverTitle = "Game Over";
inline constexpr const char* GameOverText = "Die Zeit ist leider abgelaufen, bevor Sie das Level beenden konnten! "
                                            "Klicken Sie auf Neues Spiel, um eine neue Runde zu beginnen.";
} // namespace Text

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
    void LaserChanged(int color);
    void WarperAnimation(int mode, int xChange, int yChange);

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
    bool tryTransport(int tx, int ty, int dx, int dy);
    void readSign();
    TileCode tile(int row, int col) const { return m_map.Tiles.get(row, col, Tile::Darkness); }

    struct Explosion {
        bool running = false;
        int x = 0;
        int y = 0;
        std::array<TileCode, 9> saved{}; // the 3 x 3 block row by row; the centre is unused
    };

    GameHost& m_host;
    LevelMap m_map;
    GameState m_state;
    Explosion m_explosion;
    bool m_levelInPlay = false;
    std::uint64_t m_levelSerial = 0; // counts loads, so that a nested event can tell the level changed
};

} // namespace virelda
