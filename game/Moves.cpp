// SPDX-License-Identifier: GPL-3.0-or-later
// A key press: the step, the rules of the cell the figure wants to enter, the move.

#include "Game.h"

namespace virelda {
namespace {

// The three colours of doors and keys, in the order the rules look at them.
struct KeyColour {
    TileCode door;
    TileCode key;
    bool GameState::*held;
    const char* needed;
    const char* found;
};
constexpr KeyColour kKeyColours[] = {
    {Tile::GreenDoor, Tile::GreenKey, &GameState::HasGreenKey, Text::GreenKeyNeeded, Text::GreenKeyFound},
    {Tile::RedDoor, Tile::RedKey, &GameState::HasRedKey, Text::RedKeyNeeded, Text::RedKeyFound},
    {Tile::VioletDoor, Tile::VioletKey, &GameState::HasVioletKey, Text::VioletKeyNeeded, Text::VioletKeyFound},
};

} // namespace

void Game::KeyDown(int keyCode)
{
    // Keys do nothing while an explosion runs, and nothing between the end of a level
    // (or before the first one) and the next load.
    if (m_state.InputLocked || !m_levelInPlay)
        return;
    const int X = m_state.PlayerX;
    const int Y = m_state.PlayerY;
    int dx = 0;
    int dy = 0;

    // A step never leaves rows and columns 1 to 99; a refused arrow, like any other key,
    // runs the rules on the figure's own cell.
    if (keyCode == Key::Up && Y > 1) {
        dy = -1;
        if (tile(Y - 1, X) == Tile::OneWayDown)
            return ShowMessage(Text::OneWay);
    } else if (keyCode == Key::Down && Y < 99) {
        dy = 1;
        if (tile(Y + 1, X) == Tile::OneWayUp)
            return ShowMessage(Text::OneWay);
    } else if (keyCode == Key::Left && X > 1) {
        dx = -1;
        if (tile(Y, X - 1) == Tile::OneWayRight)
            return ShowMessage(Text::OneWay);
    } else if (keyCode == Key::Right && X < 99) {
        dx = 1;
        if (tile(Y, X + 1) == Tile::OneWayLeft)
            return ShowMessage(Text::OneWay);
    } else if (keyCode == Key::B) {
        return BombCommand();
    }

    const int tx = X + dx;
    const int ty = Y + dy;
    const TileCode T = tile(ty, tx);

    if (tileInfo(T).refusesSilently)
        return;
    if (T == Tile::RedSwitch)
        return LaserChanged(1);
    if (T == Tile::BlueSwitch)
        return LaserChanged(2);

    // A held key opens its doors for good; the door stays and the figure walks onto it.
    for (const KeyColour& c : kKeyColours)
        if (T == c.door && !(m_state.*c.held))
            return ShowMessage(c.needed);

    // Pick-ups, each reading the target cell anew.
    for (const KeyColour& c : kKeyColours) {
        if (tile(ty, tx) == c.key) {
            m_state.*c.held = true;
            m_map.Tiles.set(ty, tx, Tile::Floor);
            DisplayStatusText(c.found);
            KeyChanged();
        }
    }
    if (tile(ty, tx) == Tile::Bomb) {
        m_map.Tiles.set(ty, tx, Tile::Floor);
        ++m_state.Bombs;
        RefreshWeaponDisplay();
    }

    if (tile(ty, tx) == Tile::Exit)
        return FinishGame(); // the figure stays in front of the exit

    m_state.PlayerX = std::int16_t(tx);
    m_state.PlayerY = std::int16_t(ty);

    const std::uint64_t serial = m_levelSerial;
    if (tile(ty, tx) == Tile::Transporter)
        tryTransport(tx, ty, dx, dy);
    if (tile(m_state.PlayerY, m_state.PlayerX) == Tile::Sign) {
        readSign();
        if (serial != m_levelSerial)
            return; // a new level was loaded while the sign was open
    }

    CalcVisible();
    DrawGameFields();
}

// Carries the figure from the transporter at (tx, ty), reached by the step (dx, dy), to its
// destination. A destination outside the map would lose the figure: then there is no trip.
bool Game::tryTransport(int tx, int ty, int dx, int dy)
{
    const int destX = m_map.WarpTargetX.get(ty, tx);
    const int destY = m_map.WarpTargetY.get(ty, tx);
    if (!isInMap(destY, destX))
        return false;
    m_host.setViewCell(FigureCell, CellPicture::tile(Tile::Floor)); // the figure vanishes from its old place
    WarperAnimation(1, dx, dy);
    m_state.PlayerY = std::int16_t(destY);
    m_state.PlayerX = std::int16_t(destX);
    DrawGameFields();
    WarperAnimation(2, 0, 0);
    return true;
}

// A sign shows its text once; the cell is plain floor afterwards.
void Game::readSign()
{
    const int x = m_state.PlayerX;
    const int y = m_state.PlayerY;
    const std::uint64_t serial = m_levelSerial;
    m_host.messageBox(m_map.SignTexts.get(y, x), Text::SignTitle, MessageIcon::Information, MessageButtons::Ok);
    if (serial == m_levelSerial)
        m_map.Tiles.set(y, x, Tile::Floor);
}

void Game::LaserChanged(int color)
{
    TileCode a = 0;
    TileCode b = 0;
    if (color == 1) {
        a = Tile::RedLaserVertical, b = Tile::RedLaserHorizontal;
        DisplayStatusText(Text::RedLasersOff);
    } else if (color == 2) {
        a = Tile::BlueLaserHorizontal, b = Tile::BlueLaserVertical;
        DisplayStatusText(Text::BlueLasersOff);
    }
    if (a != 0) {
        // Switching is for good: there is no way to turn lasers on again.
        for (int row = 1; row <= 99; ++row)
            for (int col = 1; col <= 99; ++col)
                if (const TileCode t = m_map.Tiles.ref(row, col); t == a || t == b)
                    m_map.Tiles.set(row, col, Tile::Floor);
    }
    DrawGameFields();
    m_host.armStatusTimer();
}

void Game::WarperAnimation(int mode, int xChange, int yChange)
{
    static constexpr int kLeaving[] = {0, 1, 3, 2, 4}; // frame 3 before 2: the figure shrinks steadily
    static constexpr int kArriving[] = {5, 6, 7, 8, 9};
    const int k = FigureCell + ViewColumns * yChange + xChange;
    if (mode == 1 || mode == 2) {
        for (int frame : mode == 1 ? kLeaving : kArriving) {
            m_host.setViewCell(k, CellPicture::warpFrame(frame));
            m_host.repaintViewCellNow(k);
            Warte(0.2);
        }
    }
    m_host.setViewCell(k, CellPicture::tile(Tile::Transporter));
}

} // namespace virelda
