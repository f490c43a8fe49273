// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one key press does to the figure, decided on any view of the map: the level as a
// search state sees it, or only what a player has seen so far. The caller applies the
// outcome to its own record of keys, bombs, blown walls and lasers.

#include "Solver.h"
#include "Tiles.h"

namespace virelda::levelcheck {

enum class PressKind {
    Nothing, // refused, or a key that changes nothing
    Move,    // the figure stands on (x, y) afterwards, perhaps after a transporter trip
    Win,     // it walked into the exit
    Switch,  // it pressed a switch of `laserColour` (1 red, 2 blue)
    Bomb,    // B with a bomb at hand
};

struct PressOutcome {
    PressKind kind = PressKind::Nothing;
    int tx = 0, ty = 0;  // the cell the press aimed at
    int x = 0, y = 0;    // where the figure stands afterwards
    TileCode target = 0; // what lay on the aimed-at cell
    bool transported = false;
    int laserColour = 0;
};

struct Holding {
    bool green = false, red = false, violet = false;
    int bombs = 0;
};

// `tileAt(x, y)` gives the tile as the caller sees it now, `warpAt(x, y)` a transporter's
// destination as a Position.
template <class TileAt, class WarpAt>
PressOutcome pressOutcome(const TileAt& tileAt, const WarpAt& warpAt, const Holding& holding, int X, int Y, Press press)
{
    PressOutcome out;
    int dx = 0, dy = 0;
    // A step never leaves rows and columns 1 to 99; a refused arrow acts on the own cell.
    switch (press) {
    case Press::Up:
        if (Y > 1) {
            dy = -1;
            if (tileAt(X, Y - 1) == Tile::OneWayDown)
                return out;
        }
        break;
    case Press::Down:
        if (Y < 99) {
            dy = 1;
            if (tileAt(X, Y + 1) == Tile::OneWayUp)
                return out;
        }
        break;
    case Press::Left:
        if (X > 1) {
            dx = -1;
            if (tileAt(X - 1, Y) == Tile::OneWayRight)
                return out;
        }
        break;
    case Press::Right:
        if (X < 99) {
            dx = 1;
            if (tileAt(X + 1, Y) == Tile::OneWayLeft)
                return out;
        }
        break;
    case Press::Bomb:
        if (holding.bombs > 0) {
            out.kind = PressKind::Bomb;
            out.tx = out.x = X;
            out.ty = out.y = Y;
        }
        return out;
    case Press::Stay:
        break;
    }
    out.tx = X + dx;
    out.ty = Y + dy;
    const TileCode T = tileAt(out.tx, out.ty);
    out.target = T;
    if (tileInfo(T).refusesSilently)
        return out;
    if (T == Tile::RedSwitch || T == Tile::BlueSwitch) {
        out.kind = PressKind::Switch;
        out.laserColour = T == Tile::RedSwitch ? 1 : 2;
        out.x = X;
        out.y = Y;
        return out;
    }
    if ((T == Tile::GreenDoor && !holding.green) || (T == Tile::RedDoor && !holding.red) ||
        (T == Tile::VioletDoor && !holding.violet))
        return out;
    if (T == Tile::Exit) {
        out.kind = PressKind::Win;
        out.x = X;
        out.y = Y;
        return out;
    }
    out.kind = PressKind::Move;
    out.x = out.tx;
    out.y = out.ty;
    if (T == Tile::Transporter) {
        // A destination outside the map gives no trip: the figure stays on the transporter.
        const Position to = warpAt(out.tx, out.ty);
        if (to.x >= 0 && to.x <= 100 && to.y >= 0 && to.y <= 100) {
            out.x = to.x;
            out.y = to.y;
            out.transported = true;
        }
    }
    return out;
}

} // namespace virelda::levelcheck
