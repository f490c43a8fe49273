// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one key press does, decided without touching the map, the state or the windows: the
// game applies the answer with its messages, pictures and waits, and the level checker
// applies it to its compact search state. A rule changed here changes both.

#include "LevelMap.h"
#include "Texts.h"
#include "Tiles.h"

#include <cstdint>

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

enum class PickUp : std::uint8_t { None, GreenKey, RedKey, VioletKey, Bomb };

// The three colours of doors and keys, in the order the rules look at them.
enum class KeyColour : std::uint8_t { Green, Red, Violet };

// What a press comes to.
enum class PressKind : std::uint8_t {
    Refused,     // a wall, light wall or laser: nothing happens, not even a message
    Message,     // refused with a message: a one-way tile against its arrow, a locked door
    BombCommand, // B: a bomb is set where the figure stands, or the message that there is none
    Switch,      // a laser switch: its lasers go off, the figure stays
    Exit,        // the level is won; the figure stays in front of the exit
    Move,        // the figure walks onto the target, takes what lies there, may travel on
};

// The figure as the rules of a press see it.
struct Walker {
    int x = 0;
    int y = 0;
    bool hasKey[3] = {false, false, false}; // by KeyColour
    int bombs = 0;
};

struct PressOutcome {
    PressKind kind = PressKind::Refused;
    int dx = 0, dy = 0; // the step; (0, 0) when the rules run on the figure's own cell
    int tx = 0, ty = 0; // the cell the figure tries to enter
    const char* message = nullptr;
    LaserColour laser = LaserColour::None; // Switch: the colour switched off
    bool bombSet = false;                  // BombCommand: the figure had a bomb to set
    PickUp pickUp = PickUp::None;          // Move: what the figure takes from the target
    bool transported = false;              // Move: the target is a transporter that carries it on
    int endX = 0, endY = 0;                // Move: where the figure stands at the end
    bool sign = false;                     // Move: a sign waits to be read where it ends
};

struct DoorRule {
    TileCode door;
    TileCode key;
    PickUp pickUp;
    const char* needed;
};
inline constexpr DoorRule kDoorRules[] = {
    {Tile::GreenDoor, Tile::GreenKey, PickUp::GreenKey, Text::GreenKeyNeeded},
    {Tile::RedDoor, Tile::RedKey, PickUp::RedKey, Text::RedKeyNeeded},
    {Tile::VioletDoor, Tile::VioletKey, PickUp::VioletKey, Text::VioletKeyNeeded},
};

// What a step onto the tile takes: a key or a bomb; None for every other tile.
inline PickUp pickUpOn(TileCode t)
{
    for (const DoorRule& rule : kDoorRules)
        if (t == rule.key)
            return rule.pickUp;
    return t == Tile::Bomb ? PickUp::Bomb : PickUp::None;
}

// A one-way tile refuses a step against its arrow; a step across it passes.
inline bool againstTheArrow(TileCode target, int dx, int dy)
{
    switch (oneWayDirection(target)) {
    case Way::Up:
        return dy > 0;
    case Way::Down:
        return dy < 0;
    case Way::Left:
        return dx > 0;
    case Way::Right:
        return dx < 0;
    default:
        return false;
    }
}

// The B key: a bomb is set only while the figure carries one.
inline PressOutcome decideBombCommand(const Walker& walker)
{
    PressOutcome o;
    o.kind = PressKind::BombCommand;
    o.tx = o.endX = walker.x;
    o.ty = o.endY = walker.y;
    o.bombSet = walker.bombs > 0;
    o.message = o.bombSet ? Text::BombSet : Text::NoBomb;
    return o;
}

// Board: `TileCode tile(int x, int y) const` (Darkness outside the map) and
// `bool warpTarget(int x, int y, int& destX, int& destY) const` (false when the destination
// lies outside the map, so that there is no trip).
template <class Board> PressOutcome decideKeyPress(const Board& board, const Walker& walker, int keyCode)
{
    const int X = walker.x;
    const int Y = walker.y;
    PressOutcome o;
    auto refusedWith = [&](const char* message) {
        o.kind = PressKind::Message;
        o.message = message;
        o.tx = X + o.dx;
        o.ty = Y + o.dy;
        o.endX = X;
        o.endY = Y;
        return o;
    };

    // A step never leaves rows and columns 1 to 99; a refused arrow, like any other key,
    // runs the rules on the figure's own cell.
    if (keyCode == Key::Up && Y > 1)
        o.dy = -1;
    else if (keyCode == Key::Down && Y < 99)
        o.dy = 1;
    else if (keyCode == Key::Left && X > 1)
        o.dx = -1;
    else if (keyCode == Key::Right && X < 99)
        o.dx = 1;
    else if (keyCode == Key::B)
        return decideBombCommand(walker);
    if ((o.dx != 0 || o.dy != 0) && againstTheArrow(board.tile(X + o.dx, Y + o.dy), o.dx, o.dy))
        return refusedWith(Text::OneWay);

    o.tx = X + o.dx;
    o.ty = Y + o.dy;
    o.endX = X;
    o.endY = Y;
    const TileCode T = board.tile(o.tx, o.ty);

    if (tileInfo(T).refusesSilently)
        return o;
    if (const LaserColour switched = switchColour(T); switched != LaserColour::None) {
        o.kind = PressKind::Switch;
        o.laser = switched;
        return o;
    }
    // A held key opens its doors for good; the door stays and the figure walks onto it.
    for (int c = 0; c < 3; ++c)
        if (T == kDoorRules[c].door && !walker.hasKey[c])
            return refusedWith(kDoorRules[c].needed);

    // Taking a key or a bomb leaves floor, so at most one thing is taken and the cell is
    // neither exit, transporter nor sign afterwards.
    o.pickUp = pickUpOn(T);

    if (isExit(T)) {
        o.kind = PressKind::Exit;
        return o;
    }

    o.kind = PressKind::Move;
    o.endX = o.tx;
    o.endY = o.ty;
    int destX = 0, destY = 0;
    if (isTransporter(T) && board.warpTarget(o.tx, o.ty, destX, destY)) {
        o.transported = true;
        o.endX = destX;
        o.endY = destY;
    }
    // After a trip this is the arrival cell.
    o.sign = o.pickUp == PickUp::None && isSign(board.tile(o.endX, o.endY));
    return o;
}

// The board of a loaded level as the game plays it.
struct MapBoard {
    const LevelMap& map;
    TileCode tile(int x, int y) const { return map.Tiles.get(y, x, Tile::Darkness); }
    bool warpTarget(int x, int y, int& destX, int& destY) const
    {
        destX = map.WarpTargetX.get(y, x);
        destY = map.WarpTargetY.get(y, x);
        return isInMap(destY, destX);
    }
};

} // namespace virelda
