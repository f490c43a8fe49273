// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mirroring, rotating and dragging a piece of a level: the selection on the map, or a stamp in
// the brush. Every object goes with its cell; one-way arrows and laser beams turn with the piece,
// and a transporter's target that lies within the piece goes with the cell it names. No
// windows here, so that each turn and move can be tried on a small level.

#include "Drawing.h"
#include "LevelDocument.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace virelda::editor {

enum class Turn { MirrorLeftRight, MirrorUpDown, RotateClockwise, RotateAnticlockwise };

// The tile as it looks after the turn: an arrow or a beam points the turned way, every other
// tile stays.
TileCode turnedTile(TileCode tile, Turn turn);

// Where the cells of `from` land: mirrored, on the same rectangle; rotated, on the rectangle
// of swapped sides about the same centre. Rotating back returns to `from`.
CellRect turnedRect(const CellRect& from, Turn turn);
// The cell of `from` after the turn, on turnedRect(from, turn).
CellPosition turnedCell(CellPosition cell, const CellRect& from, Turn turn);

// The level's edits that turn or move the selection, as one step for replaceCells. The
// selection's cells are emptied and its objects land on `covered`; where that reaches beyond
// the selection, an empty cell of it leaves what lies there. Every transporter target within
// the selection goes with its cell, whether the transporter lies within the selection or not;
// a target outside stays.
struct ReshapedSelection {
    std::vector<CellEdit> edits;
    std::optional<CellPosition> start; // the start, when it lay within the selection
    CellRect covered;
};
// Nothing, with the reason in German, when the turned selection would leave the map.
std::optional<ReshapedSelection> turnSelection(const LevelDesign& design, const CellRect& selection, Turn turn,
                                               QString& refusal);
// The selection dragged by so many cells. Nothing, with the reason in German, when an object
// or a target that goes with it would leave the map.
std::optional<ReshapedSelection> movedSelection(const LevelDesign& design, const CellRect& selection, int dx, int dy,
                                                QString& refusal);

// A stamp: objects counted from its corner, each transporter's target too, so that the pair
// lands together wherever the stamp is set. width and height reach to its farthest object.
struct Stamp {
    int width = 0;
    int height = 0;
    std::vector<std::pair<CellPosition, LevelObject>> objects;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

// The selection's objects as a stamp; the start's cell gives its floor only, since a stamp
// is set many times. Nothing, with the reason in German, when the selection holds no object
// or a transporter leads left of or above it (a stamp counts targets from its corner).
std::optional<Stamp> stampFromSelection(const LevelDesign& design, const CellRect& selection, QString& refusal);
// The stamp turned about its corner; a target beyond the stamp keeps its distance.
Stamp turnedStamp(const Stamp& stamp, Turn turn);
// The edits that set the stamp with its corner on the cell. Nothing, with the reason in
// German, when an object or a target would lie beyond columns and rows 0 to 99.
std::optional<std::vector<CellEdit>> stampEdits(const Stamp& stamp, CellPosition corner, QString& refusal);

// The stamp as the clipboard carries a piece of a level (ClipboardPiece), and back: nothing
// when the text is no such piece.
QString stampText(const Stamp& stamp);
std::optional<Stamp> stampFromText(const QString& text);

} // namespace virelda::editor
