// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the figure would see standing on a cell of the level being edited: the game's own
// reveal rule run on the level as the game would load it.

#include "HeadlessGame.h"
#include "LevelWriter.h"

#include <array>
#include <cstdint>
#include <memory>

namespace virelda::editor {

class SightPreview {
public:
    static constexpr int Reach = 2; // no rule reveals farther than two cells
    static constexpr int Side = 2 * Reach + 1;

    // The block of Side x Side cells around the cell, row by row: true where the figure sees.
    // The figure's own cell counts as seen. The level is loaded again only when the revision
    // has changed since the last call.
    std::array<bool, Side * Side> seenFrom(const LevelDesign& design, std::uint64_t revision, CellPosition cell);

private:
    std::unique_ptr<HeadlessGame<>> m_game;
    std::uint64_t m_revision = 0;
};

} // namespace virelda::editor
