// SPDX-License-Identifier: GPL-3.0-or-later
// A key press as the player sees it: the decision of KeyPress.h applied with its messages,
// pictures and waits, in the order the game has always shown them.

#include "Game.h"

namespace virelda {
namespace {

// What taking a key changes, by key colour.
struct KeyHeld {
    PickUp pickUp;
    KeyColour colour;
    bool GameState::*held;
    const char* found;
};
constexpr KeyHeld kKeysHeld[] = {
    {PickUp::GreenKey, KeyColour::Green, &GameState::HasGreenKey, Text::GreenKeyFound},
    {PickUp::RedKey, KeyColour::Red, &GameState::HasRedKey, Text::RedKeyFound},
    {PickUp::VioletKey, KeyColour::Violet, &GameState::HasVioletKey, Text::VioletKeyFound},
};

} // namespace

Walker walkerOf(const GameState& state)
{
    Walker w;
    w.x = state.PlayerX;
    w.y = state.PlayerY;
    w.hasKey[int(KeyColour::Green)] = state.HasGreenKey;
    w.hasKey[int(KeyColour::Red)] = state.HasRedKey;
    w.hasKey[int(KeyColour::Violet)] = state.HasVioletKey;
    w.bombs = state.Bombs;
    return w;
}

void Game::KeyDown(int keyCode)
{
    // Keys do nothing while an explosion runs, and nothing between the end of a level
    // (or before the first one) and the next load.
    if (m_state.InputLocked || !m_levelInPlay)
        return;
    const PressOutcome press = decideKeyPress(MapBoard{m_map}, walkerOf(m_state), keyCode);
    switch (press.kind) {
    case PressKind::Refused:
        return;
    case PressKind::Message:
        return ShowMessage(press.message);
    case PressKind::BombCommand:
        return applyBombCommand(press);
    case PressKind::Switch:
        return LaserChanged(press.laser);
    case PressKind::Exit:
        return FinishGame(); // the figure stays in front of the exit
    case PressKind::Move:
        break;
    }

    takePickUp(press);
    m_state.PlayerX = std::int16_t(press.tx);
    m_state.PlayerY = std::int16_t(press.ty);

    const std::uint64_t serial = m_levelSerial;
    if (press.transported)
        transport(press);
    if (press.sign) {
        readSign();
        if (serial != m_levelSerial)
            return; // a new level was loaded while the sign was open
    }

    CalcVisible();
    DrawGameFields();
}

void Game::takePickUp(const PressOutcome& press)
{
    if (press.pickUp == PickUp::None)
        return;
    m_map.Tiles.set(press.ty, press.tx, ClearedTile);
    Walker walker = walkerOf(m_state);
    addPickUp(walker, press.pickUp);
    if (press.pickUp == PickUp::Bomb) {
        m_state.Bombs = std::int16_t(walker.bombs);
        RefreshWeaponDisplay(); // a bomb is taken without a word
        return;
    }
    for (const KeyHeld& k : kKeysHeld) {
        if (press.pickUp == k.pickUp) {
            m_state.*k.held = walker.hasKey[int(k.colour)];
            DisplayStatusText(k.found);
            KeyChanged();
        }
    }
}

// Carries the figure from the transporter it has just stepped on to its destination.
void Game::transport(const PressOutcome& press)
{
    m_host.setViewCell(FigureCell, CellPicture::tile(Tile::Floor)); // the figure vanishes from its old place
    WarperAnimation(WarpPhase::Leaving, press.dx, press.dy);
    m_state.PlayerY = std::int16_t(press.endY);
    m_state.PlayerX = std::int16_t(press.endX);
    DrawGameFields();
    WarperAnimation(WarpPhase::Arriving, 0, 0);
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

void Game::LaserChanged(LaserColour color)
{
    if (color == LaserColour::Red)
        DisplayStatusText(Text::RedLasersOff);
    else if (color == LaserColour::Blue)
        DisplayStatusText(Text::BlueLasersOff);
    if (color != LaserColour::None) {
        for (int row = 0; row <= MapLast; ++row)
            for (int col = 0; col <= MapLast; ++col)
                if (switchClears(color, m_map.Tiles.ref(row, col), col, row))
                    m_map.Tiles.set(row, col, ClearedTile);
    }
    DrawGameFields();
    m_host.armStatusTimer();
}

void Game::WarperAnimation(WarpPhase phase, int xChange, int yChange)
{
    // Frame 3 before 2: the figure shrinks steadily.
    static constexpr int kLeaving[Timing::TransporterFramesEachWay] = {0, 1, 3, 2, 4};
    static constexpr int kArriving[Timing::TransporterFramesEachWay] = {5, 6, 7, 8, 9};
    const int k = FigureCell + ViewColumns * yChange + xChange;
    if (phase == WarpPhase::Leaving || phase == WarpPhase::Arriving) {
        for (int frame : phase == WarpPhase::Leaving ? kLeaving : kArriving) {
            m_host.setViewCell(k, CellPicture::warpFrame(frame));
            m_host.repaintViewCellNow(k);
            Warte(Timing::TransporterFrame);
        }
    }
    m_host.setViewCell(k, CellPicture::tile(Tile::Transporter));
}

} // namespace virelda
