// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The draft of a generated level: rooms on a grid joined by corridors into a tree, the start
// in a room of its own at one end, the exit at the far end, and on the way between them the
// gates (doors, light walls, lasers, one-way tiles, transporters) in the order the player
// meets them. Each gate's key, bomb or switch lies before it, in a side room at the higher
// difficulties; a sign stands on the one way into each part where a kind of object is met
// for the first time. Walls fill everything else, so they always join and no part of the
// level is sealed off. Whether the draft is winnable, fair and signed is left to the checker.

#include "GeneratorRandom.h"
#include "LevelWriter.h"
#include "ObjectKinds.h"

#include <optional>

namespace virelda::levelgen {

inline constexpr int MinWidth = 15;
inline constexpr int MinHeight = 11;
inline constexpr int MaxSide = 99;

struct LayoutOptions {
    int difficulty = 5; // 1 to 10
    int width = 40;     // columns 1 to width of the map
    int height = 30;    // rows 1 to height
    KindSet kinds = AllKinds;
};

// The level time is left at an hour, for the checker to shorten. Nothing when this draw
// found no room for what it wanted to place.
std::optional<LevelDesign> drawLevel(const LayoutOptions& options, GeneratorRandom& random);

} // namespace virelda::levelgen
