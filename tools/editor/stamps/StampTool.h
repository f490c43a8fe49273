// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stempel: the stamp chosen in the stamp dock follows the mouse and a click sets it, its
// corner on the cell, as one undo step; its empty cells leave the map as it is.

#include "MapTools.h"

namespace virelda::editor {

class StampTool : public MapTool {
public:
    using MapTool::MapTool;
    void press(CellPosition cell) override;
    void paintPreview(QPainter& painter) const override;
};

} // namespace virelda::editor
