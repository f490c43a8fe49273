// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-game variables. Everything is zero or false when the program starts.

#include <cstdint>

namespace virelda {

struct GameState {
    std::int16_t PlayerX = 0;
    std::int16_t PlayerY = 0;
    std::int16_t StartX = 0;
    std::int16_t StartY = 0;
    std::int16_t ViewLeft = 0;
    std::int16_t ViewTop = 0;
    std::int16_t Minutes = 0;
    std::int16_t Seconds = 0;
    double LastTick = 0.0;
    bool InputLocked = false;
    bool HasGreenKey = false;
    bool HasRedKey = false;
    bool HasVioletKey = false;
    std::int16_t Bombs = 0;
    std::int16_t BombX = 0;
    std::int16_t BombY = 0;

    friend bool operator==(const GameState&, const GameState&) = default;
};

} // namespace virelda
