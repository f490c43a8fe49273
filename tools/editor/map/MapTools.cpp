// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapTools.h"

#include "LevelMap.h"
#include "MapView.h"
#include "ObjectNames.h"

#include <QPainter>

#include <algorithm>

namespace virelda::editor {
namespace {

// Pulls a cell back inside the columns and rows a level file can name, each axis on its own. With
// file cells 0 to 99, a drag onto the map's extra column at (100, 40) becomes (99, 40), so a shape
// or selection ends on the file's last cell instead.
CellPosition clampedToFile(CellPosition cell)
{
    return {std::clamp(cell.x, 0, LevelFileCells - 1), std::clamp(cell.y, 0, LevelFileCells - 1)};
}

} // namespace

LevelDocument& MapTool::document() const
{
    return m_view.document();
}

// Every tool but Auswahl asks this first on a press. For the three one-at-a-time brushes it hands
// the click to the document or the view and returns true, so the caller starts no stroke or shape.
// Any other brush returns false and leaves the press to the tool.
bool MapTool::placedOnItsOwn(CellPosition cell) const
{
    switch (m_view.brush()) {
    case Tile::Floor:
        document().placeStart(cell);
        return true;
    case Tile::Transporter:
        m_view.pickDestination(cell);
        return true;
    case Tile::Sign:
        m_view.editSign(cell);
        return true;
    default:
        return false;
    }
}

// The eraser skips placedOnItsOwn, so erasing a start, transporter or sign goes through an
// ordinary stroke. beginStroke must come before the first strokeTo, because every paint of this
// stroke passes m_view.stroke() and that is what keeps the stroke to one undo step.
void FreehandTool::press(CellPosition cell)
{
    if (!m_erasing && placedOnItsOwn(cell))
        return;
    m_view.beginStroke();
    strokeTo(cell);
}

// Does something only while a stroke is under way and the mouse reached a new cell. A press that
// placed something on its own leaves m_last empty, so the drags that follow it paint nothing.
void FreehandTool::drag(CellPosition cell)
{
    if (m_last && !(*m_last == cell))
        strokeTo(cell); // column and row 100 stay as they are
}

// Clearing m_last ends the stroke. The released cell is ignored because drag already painted every
// cell the mouse reached.
void FreehandTool::release(std::optional<CellPosition>)
{
    m_last.reset();
}

// Paints the straight run from the previous cell to this one, so a fast mouse that skips cells
// leaves no gap. On the first call m_last is empty, so from equals cell. Erasing paints with no
// object; drawing paints a LevelObject of the brush.
void FreehandTool::strokeTo(CellPosition cell)
{
    const CellPosition from = m_last.value_or(cell);
    m_last = cell;
    const TileCode brush = m_view.brush();
    if (m_erasing)
        document().paint(lineCells(from, cell), std::nullopt, QStringLiteral("Radieren"), m_view.stroke());
    else
        document().paint(lineCells(from, cell), LevelObject(brush),
                         QStringLiteral("Zeichnen (%1)").arg(editor::objectName(brush)), m_view.stroke());
}

// m_end starts equal to the start, so the preview and the size readout show a single cell until
// the first drag.
void ShapeTool::press(CellPosition cell)
{
    if (placedOnItsOwn(cell))
        return;
    m_start = cell;
    m_end = cell;
    showSize();
    m_view.update();
}

// A drag before any press, or after cancel, finds m_start empty and is ignored. The view repaints
// only when the clamped end moved to another cell.
void ShapeTool::drag(CellPosition cell)
{
    if (!m_start)
        return;
    // A shape ends at the last cell a file can name.
    const CellPosition end = clampedToFile(cell);
    if (!(m_end == end)) {
        m_end = end;
        showSize();
        m_view.update();
    }
}

// Called only while m_start is set, which the rectangle branch dereferences. A line reports how
// many cells it covers; the other shapes report the rectangle between the two corners.
void ShapeTool::showSize() const
{
    if (m_shape == Shape::Line)
        m_view.showDragSize(QStringLiteral("Linie: %1 Felder").arg(cells().size()));
    else
        m_view.showDragSize(CellRect(*m_start, m_end));
}

// The readout is cleared only if this tool put one up.
void ShapeTool::cancel()
{
    if (m_start)
        m_view.showDragSize(QString());
    m_start.reset();
}

// A release off the map keeps the end from the last drag. The cells are taken before m_start is
// reset, because cells() returns nothing without a start. Unlike a stroke, the shape's paint
// passes no stroke.
void ShapeTool::release(std::optional<CellPosition> cell)
{
    if (!m_start)
        return;
    if (cell)
        m_end = clampedToFile(*cell);
    const std::vector<CellPosition> covered = cells();
    m_start.reset();
    m_view.showDragSize(QString());
    const QString name = m_shape == Shape::Line    ? QStringLiteral("Linie (%1)")
                         : m_shape == Shape::Frame ? QStringLiteral("Rahmen (%1)")
                                                   : QStringLiteral("Rechteck (%1)");
    document().paint(covered, LevelObject(m_view.brush()), name.arg(editor::objectName(m_view.brush())));
    m_view.update();
}

// Any shape that is neither Line nor Frame is filled as a rectangle.
std::vector<CellPosition> ShapeTool::cells() const
{
    if (!m_start)
        return {};
    if (m_shape == Shape::Line)
        return lineCells(*m_start, m_end);
    if (m_shape == Shape::Frame)
        return frameCells(CellRect(*m_start, m_end));
    return rectangleCells(CellRect(*m_start, m_end));
}

// Cells on the map's extra row and column are left out of the preview. It is drawn at 60% opacity,
// and the opacity is restored so later painting is not faded.
void ShapeTool::paintPreview(QPainter& painter) const
{
    if (!m_start)
        return;
    painter.setOpacity(0.6);
    for (const CellPosition& cell : cells())
        if (isLevelFileCell(cell.x, cell.y))
            painter.drawPixmap(m_view.cellRect(cell).topLeft(), m_view.painter().picture(m_view.brush()));
    painter.setOpacity(1.0);
}

// The area is found in the document's current design, starting from the clicked cell, and all of
// it goes to one paint call.
void FillTool::press(CellPosition cell)
{
    if (placedOnItsOwn(cell))
        return;
    const TileCode brush = m_view.brush();
    document().paint(floodCells(document().design(), cell), LevelObject(brush),
                     QStringLiteral("Füllen (%1)").arg(editor::objectName(brush)));
}

// A press inside the current selection grabs it for a move and leaves m_start empty. A press
// anywhere else drops the selection and starts opening a new rectangle at that cell.
void SelectTool::press(CellPosition cell)
{
    if (m_view.selection() && m_view.selection()->contains(cell)) {
        m_grab = cell;
        m_moveTo = cell;
        return;
    }
    m_view.setSelection(std::nullopt);
    m_start = cell;
    m_end = cell;
    m_view.showDragSize(CellRect(cell, cell));
    m_view.update();
}

// A move follows the mouse without clamping, because moveSelection decides whether the piece may
// land there. A rectangle being opened is clamped to file cells, as shapes are.
void SelectTool::drag(CellPosition cell)
{
    if (m_grab) {
        if (!(m_moveTo == cell)) {
            m_moveTo = cell;
            m_view.update();
        }
    } else if (m_start) {
        const CellPosition end = clampedToFile(cell);
        if (!(m_end == end)) {
            m_end = end;
            m_view.showDragSize(CellRect(*m_start, m_end));
            m_view.update();
        }
    }
}

// The offset is the release cell minus the grab cell. Grabbed at (10, 10) and released at (13, 8),
// the selection moves by dx 3, dy -2. A release off the map uses the last cell a drag reached.
void SelectTool::release(std::optional<CellPosition> cell)
{
    if (m_grab) {
        if (cell)
            m_moveTo = *cell;
        const int dx = m_moveTo.x - m_grab->x, dy = m_moveTo.y - m_grab->y;
        m_grab.reset();
        m_view.moveSelection(dx, dy);
        m_view.update();
        return;
    }
    if (!m_start)
        return;
    if (cell)
        m_end = clampedToFile(*cell);
    // setSelection trims this rectangle to file cells, and drops it if nothing is left.
    const CellRect rect(*m_start, m_end);
    m_start.reset();
    m_view.showDragSize(QString());
    m_view.setSelection(rect);
}

// Ends an opening rectangle or a move. The selection that existed before stays as it was.
void SelectTool::cancel()
{
    if (m_start)
        m_view.showDragSize(QString());
    m_start.reset();
    m_grab.reset();
}

// Returns false, so the view draws the plain frame, unless a rectangle is being opened or the
// selection is being moved. While opening, it frames the rectangle dragged so far. While moving,
// it draws each object at 75% opacity on the cell it would land on, marking the start through
// pictureOf, skips cells off the file, and frames the moved rectangle.
bool SelectTool::paintSelection(QPainter& painter) const
{
    std::optional<CellRect> rect = m_view.selection();
    if (m_start)
        rect = CellRect(*m_start, m_end);
    if (!rect || !(m_start || m_grab))
        return false;
    if (m_grab) {
        // What is being dragged, where it would land.
        const int dx = m_moveTo.x - m_grab->x, dy = m_moveTo.y - m_grab->y;
        const LevelDesign& design = document().design();
        painter.setOpacity(0.75);
        for (const CellPosition& cell : rectangleCells(*rect)) {
            const auto& object = design.object(cell.x, cell.y);
            const CellPosition to{cell.x + dx, cell.y + dy};
            if (object && isLevelFileCell(to.x, to.y))
                painter.drawPixmap(m_view.cellRect(to).topLeft(),
                                   m_view.painter().pictureOf(object, design.start == cell, to.x, to.y));
        }
        painter.setOpacity(1.0);
        rect = rect->moved(dx, dy);
    }
    m_view.painter().paintSelection(painter, *rect);
    return true;
}

} // namespace virelda::editor
