// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reshape.h"

#include "ClipboardPiece.h"
#include "GermanWords.h"
#include "LevelText.h"

#include <algorithm>
#include <functional>

namespace virelda::editor {
namespace {

// Mirrors swap only the two ways on their own axis, so UpDown, LeftRight and None come back
// unchanged; a clockwise quarter runs Up, Right, Down, Left and swaps the two two-way kinds.
Way turnedWay(Way way, Turn turn)
{
    switch (turn) {
    case Turn::MirrorLeftRight:
        return way == Way::Left ? Way::Right : way == Way::Right ? Way::Left : way;
    case Turn::MirrorUpDown:
        return way == Way::Up ? Way::Down : way == Way::Down ? Way::Up : way;
    case Turn::RotateClockwise:
        switch (way) {
        case Way::Up:
            return Way::Right;
        case Way::Right:
            return Way::Down;
        case Way::Down:
            return Way::Left;
        case Way::Left:
            return Way::Up;
        case Way::UpDown:
            return Way::LeftRight;
        case Way::LeftRight:
            return Way::UpDown;
        case Way::None:
            return Way::None;
        }
        break;
    case Turn::RotateAnticlockwise:
        // A quarter anticlockwise is three quarters clockwise.
        return turnedWay(turnedWay(turnedWay(way, Turn::RotateClockwise), Turn::RotateClockwise),
                         Turn::RotateClockwise);
    }
    // Reached for a way or turn the switches do not handle: the way stays as it is.
    return way;
}

bool rotates(Turn turn)
{
    return turn == Turn::RotateClockwise || turn == Turn::RotateAnticlockwise;
}

bool onTheMap(const CellRect& rect)
{
    // True when the whole rectangle lies on the level file's cells, so every cell of it can be
    // written.
    return rect.left >= 0 && rect.top >= 0 && rect.right < LevelFileCells && rect.bottom < LevelFileCells;
}

CellPosition targetOf(const LevelObject& object)
{
    return {object.warpX, object.warpY};
}

void setTarget(LevelObject& object, CellPosition target)
{
    // Narrowed to the 16-bit fields the level object stores.
    object.warpX = std::int16_t(target.x);
    object.warpY = std::int16_t(target.y);
}

// The object after the turn of `from`: its tile turned, and its target with it when the
// target lies within `from`.
LevelObject turnedObject(LevelObject object, const CellRect& from, Turn turn)
{
    object.tile = turnedTile(object.tile, turn);
    // Only transporters have their target turned, and only one inside `from`; a target outside
    // keeps its absolute cell.
    if (object.tile == Tile::Transporter && from.contains(targetOf(object)))
        setTarget(object, turnedCell(targetOf(object), from, turn));
    return object;
}

// The level's edits that carry the selection's objects to where `to` puts their cells. A
// transporter target within the selection goes with the cell it names, whether the
// transporter lies within the selection or not; `turn` turns arrows and beams. The edits
// name cells beyond the map when the piece would leave it, for the caller to refuse.
ReshapedSelection reshapedSelection(const LevelDesign& design, const CellRect& selection,
                                    const std::function<CellPosition(CellPosition)>& to, std::optional<Turn> turn)
{
    // Each carried object is turned first, then retargeted through `to` when its target lies in
    // the selection; the same lambda serves objects inside and transporters outside.
    auto carried = [&](LevelObject object) {
        if (turn)
            object.tile = turnedTile(object.tile, *turn);
        if (object.tile == Tile::Transporter && selection.contains(targetOf(object)))
            setTarget(object, to(targetOf(object)));
        return object;
    };
    ReshapedSelection reshaped;
    // Transporters outside that lead into the selection: their target moves with its cell, as
    // the way into a room still leads to the same place in it. Placed first, so that an
    // object landing on one of them wins.
    for (int y = 0; y < LevelFileCells; ++y)
        for (int x = 0; x < LevelFileCells; ++x) {
            const auto& object = design.object(x, y);
            if (object && object->tile == Tile::Transporter && !selection.contains({x, y}) &&
                selection.contains(targetOf(*object)))
                reshaped.edits.push_back({{x, y}, carried(*object)});
        }
    // Clearing edits come before the placing ones, so an object landing inside the selection is
    // not erased by the clearing of its new cell; empty selection cells get no edit and so leave
    // whatever their landing cell holds.
    const std::vector<CellPosition> cells = rectangleCells(selection);
    for (const CellPosition& cell : cells)
        if (design.object(cell.x, cell.y))
            reshaped.edits.push_back({cell, std::nullopt});
    for (const CellPosition& cell : cells) {
        const auto& object = design.object(cell.x, cell.y);
        if (!object)
            continue;
        // The start is not placed as an object at its new cell; its position goes back in `start`
        // for replaceCells, while its old cell is cleared above like any other.
        if (design.start == cell)
            reshaped.start = to(cell);
        else
            reshaped.edits.push_back({to(cell), carried(*object)});
    }
    return reshaped;
}

// Objects and targets of the edits that lie beyond columns and rows 0 to 99.
int beyondTheMap(const ReshapedSelection& reshaped)
{
    // Each edit counts once even when both its cell and its target lie off the map: an arrow moved
    // to column 100 counts 1, and a transporter left in place whose carried target lands on column
    // -1 counts 1.
    int count = reshaped.start && !isLevelFileCell(reshaped.start->x, reshaped.start->y) ? 1 : 0;
    for (const CellEdit& edit : reshaped.edits) {
        if (!isLevelFileCell(edit.cell.x, edit.cell.y))
            ++count;
        else if (edit.object && edit.object->tile == Tile::Transporter &&
                 !isLevelFileCell(edit.object->warpX, edit.object->warpY))
            ++count;
    }
    return count;
}

QString outsideTheMap(int count)
{
    return QStringLiteral("Nichts gesetzt: %1 Objekt(e) oder Ziel(e) lägen außerhalb der Spalten und Zeilen 0 bis 99.")
        .arg(count);
}

} // namespace

TileCode turnedTile(TileCode tile, Turn turn)
{
    const TileInfo& info = tileInfo(tile);
    const Way way = turnedWay(info.way, turn);
    // A way the turn leaves as it is (None, or a two-way tile under a mirror) keeps the very tile,
    // without a search.
    if (way == info.way)
        return tile;
    // The tile of the same look and colour that points the turned way.
    for (int code = 0; code < TileCount; ++code) {
        // The first code of the same look, tint and turned way that may stand on a level wins; if
        // none is found the tile stays unturned.
        const TileInfo& other = tileInfo(code);
        if (other.look == info.look && other.tint == info.tint && other.way == way && isLevelObjectTile(code))
            return TileCode(code);
    }
    return tile;
}

CellRect turnedRect(const CellRect& from, Turn turn)
{
    if (!rotates(turn))
        return from;
    // Half the difference of the sides, rounded towards zero, so that turning back lands on
    // the same cells.
    const int shift = (from.width() - from.height()) / 2;
    CellRect to;
    to.left = from.left + shift;
    to.top = from.top - shift;
    to.right = to.left + from.height() - 1;
    to.bottom = to.top + from.width() - 1;
    return to;
}

// With the 4 x 2 example turned clockwise onto (11, 9): cell (10, 10), at x 0 and y 0, goes to (11
// + 2 - 1 - 0, 9 + 0) = (12, 9), the top-left corner to the top-right.
CellPosition turnedCell(CellPosition cell, const CellRect& from, Turn turn)
{
    const int x = cell.x - from.left;
    const int y = cell.y - from.top;
    const CellRect to = turnedRect(from, turn);
    switch (turn) {
    case Turn::MirrorLeftRight:
        return {to.left + from.width() - 1 - x, to.top + y};
    case Turn::MirrorUpDown:
        return {to.left + x, to.top + from.height() - 1 - y};
    case Turn::RotateClockwise:
        return {to.left + from.height() - 1 - y, to.top + x};
    case Turn::RotateAnticlockwise:
        return {to.left + y, to.top + from.width() - 1 - x};
    }
    // Reached only for a turn the switch does not handle: the cell stays.
    return cell;
}

std::optional<ReshapedSelection> turnSelection(const LevelDesign& design, const CellRect& selection, Turn turn,
                                               QString& refusal)
{
    const CellRect covered = turnedRect(selection, turn);
    // Checking the covered rectangle suffices here: objects and carried targets land inside it,
    // and transporters outside the selection keep their cells, so no edit can leave the map once
    // it fits.
    if (!onTheMap(covered)) {
        refusal =
            QStringLiteral("Nicht gedreht: gedreht (%1 \u00D7 %2 Felder um dieselbe Mitte) ragte die Auswahl über "
                           "den Rand der Karte. Bitte die Auswahl weiter nach innen schieben.")
                .arg(covered.width())
                .arg(covered.height());
        return std::nullopt;
    }
    ReshapedSelection turned = reshapedSelection(
        design, selection, [&](CellPosition cell) { return turnedCell(cell, selection, turn); }, turn);
    turned.covered = covered;
    return turned;
}

std::optional<ReshapedSelection> movedSelection(const LevelDesign& design, const CellRect& selection, int dx, int dy,
                                                QString& refusal)
{
    // Unlike a turn, a move is checked edit by edit after they are built, since carried targets
    // and the start may leave the map while the rectangle's empty cells do not count.
    ReshapedSelection moved = reshapedSelection(
        design, selection,
        [&](CellPosition cell) {
            return CellPosition{cell.x + dx, cell.y + dy};
        },
        std::nullopt);
    if (const int outside = beyondTheMap(moved); outside > 0) {
        refusal = QStringLiteral("Nicht verschoben: %1 Objekt(e) oder Ziel(e) lägen außerhalb der Spalten und Zeilen 0 "
                                 "bis 99.")
                      .arg(outside);
        return std::nullopt;
    }
    // The whole dragged rectangle, empty cells included, for the caller to select afterwards.
    moved.covered = selection.moved(dx, dy);
    return moved;
}

std::optional<Stamp> stampFromSelection(const LevelDesign& design, const CellRect& selection, QString& refusal)
{
    Stamp stamp;
    for (const CellPosition& cell : rectangleCells(selection)) {
        const auto& object = design.object(cell.x, cell.y);
        if (!object)
            continue;
        LevelObject piece = *object;
        if (piece.tile == Tile::Transporter) {
            // Targets become offsets from the selection's corner; one right of or below the
            // selection stays a positive offset beyond the stamp and is kept.
            const CellPosition target{piece.warpX - selection.left, piece.warpY - selection.top};
            if (target.x < 0 || target.y < 0) {
                refusal = QStringLiteral("Kein Stempel gespeichert: der Transporter auf %1 führt links oder oberhalb "
                                         "aus der Auswahl hinaus, und ein Stempel zählt Ziele von seiner linken oberen "
                                         "Ecke. Bitte die Auswahl bis zum Ziel aufziehen.")
                              .arg(QString::fromStdString(cellText(cell.x, cell.y)));
                return std::nullopt;
            }
            setTarget(piece, target);
        }
        const CellPosition at{cell.x - selection.left, cell.y - selection.top};
        // The size grows to the farthest object, not to the selection: a 5 x 5 selection whose
        // only object sits at offset (2, 1) gives a 3 x 2 stamp.
        stamp.width = std::max(stamp.width, at.x + 1);
        stamp.height = std::max(stamp.height, at.y + 1);
        stamp.objects.emplace_back(at, std::move(piece));
    }
    if (stamp.objects.empty()) {
        refusal = QStringLiteral("Kein Stempel gespeichert: die Auswahl enthält kein Objekt.");
        return std::nullopt;
    }
    return stamp;
}

Stamp turnedStamp(const Stamp& stamp, Turn turn)
{
    // The stamp as a rectangle at (0, 0); the turned rectangle's corner may be negative, so it is
    // subtracted below to bring the result back to (0, 0).
    const CellRect from({0, 0}, {stamp.width - 1, stamp.height - 1});
    const CellPosition corner = turnedRect(from, turn).topLeft();
    Stamp turned;
    turned.width = rotates(turn) ? stamp.height : stamp.width;
    turned.height = rotates(turn) ? stamp.width : stamp.height;
    for (const auto& [cell, object] : stamp.objects) {
        LevelObject piece = turnedObject(object, from, turn);
        // The test uses the object's original target, before turnedObject moved it; a target
        // inside is then re-based on the new corner, one outside keeps its offset unturned.
        if (piece.tile == Tile::Transporter && from.contains(targetOf(object)))
            setTarget(piece, {piece.warpX - corner.x, piece.warpY - corner.y});
        const CellPosition at = turnedCell(cell, from, turn);
        // Example: a 4 x 2 stamp turned clockwise has corner (1, -1); its object at (0, 0) turns
        // to (2, -1) and lands at (1, 0), the top-right of the new 2 x 4 stamp.
        turned.objects.emplace_back(CellPosition{at.x - corner.x, at.y - corner.y}, std::move(piece));
    }
    return turned;
}

std::optional<std::vector<CellEdit>> stampEdits(const Stamp& stamp, CellPosition corner, QString& refusal)
{
    std::vector<CellEdit> edits;
    int outside = 0;
    // Each object is counted at most once, and nothing is set when any count is made, so a stamp
    // is never set in part.
    for (const auto& [cell, object] : stamp.objects) {
        const CellPosition to{corner.x + cell.x, corner.y + cell.y};
        LevelObject piece = object;
        if (piece.tile == Tile::Transporter) {
            setTarget(piece, {corner.x + piece.warpX, corner.y + piece.warpY});
            if (!isLevelFileCell(piece.warpX, piece.warpY)) {
                ++outside;
                continue;
            }
        }
        if (!isLevelFileCell(to.x, to.y)) {
            ++outside;
            continue;
        }
        edits.push_back({to, std::move(piece)});
    }
    if (outside > 0) {
        refusal = outsideTheMap(outside);
        return std::nullopt;
    }
    return edits;
}

QString stampText(const Stamp& stamp)
{
    // A level holding only the stamp's objects at their offsets, so the written piece starts at
    // column 0, row 0.
    LevelDesign piece;
    for (const auto& [cell, object] : stamp.objects)
        piece.setObject(cell.x, cell.y, object);
    return QString::fromStdString(toUtf8(decodeLevelText(writeLevel(piece))));
}

std::optional<Stamp> stampFromText(const QString& text)
{
    const std::optional<std::string> bytes = clipboardPiece(text);
    if (!bytes)
        return std::nullopt;
    const LevelDesign piece = levelDesign(parseLevelFile(*bytes));
    Stamp stamp;
    for (int y = 0; y < LevelFileCells; ++y)
        for (int x = 0; x < LevelFileCells; ++x)
            if (const auto& object = piece.object(x, y)) {
                stamp.objects.emplace_back(CellPosition{x, y}, *object);
                stamp.width = std::max(stamp.width, x + 1);
                stamp.height = std::max(stamp.height, y + 1);
            }
    // An empty piece gives a stamp with no objects and size 0 x 0; unlike stampFromSelection, it
    // is not refused here.
    return stamp;
}

} // namespace virelda::editor
