// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapView.h"

#include "ClipboardPiece.h"
#include "GermanWords.h"
#include "LevelMap.h"
#include "LevelText.h"
#include "ObjectNames.h"
#include "Pictures.h"
#include "SignDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace virelda::editor {
namespace {

// Draws and edits the level map. MapView paints each cell's picture from the LevelDocument's
// design and lays overlays on top: grid, transporter links, a found route, marked cells, the
// selection and a sight preview. It turns mouse and key input into document edits through paint,
// replaceCells and placeStart. The gesture state lives in a few optionals (picking, drag start,
// stroke, move grab) that cancel() clears together. The document's cellsChanged drops the route
// and the marks, and fileChanged cancels any gesture. MapArea puts the view in a scroll area with
// a margin of almost one viewport on each side, so zooming can keep the point under the mouse
// still.
const QColor LinkColour(0xC8, 0x9C, 0xFF); // the lavender of the transporter's rings
const QColor BadLinkColour(0xFF, 0x40, 0x40);
const QColor RouteColour(0xFF, 0xA0, 0x10);
const QColor SelectionColour(0x30, 0xA0, 0xFF);
const QColor SightColour(0xFF, 0xE0, 0x30); // the figure's yellow

// The game's view around the figure: six columns to its left, eight to its right, four rows
// above and six below.
constexpr int ViewLeftOfFigure = 6, ViewRightOfFigure = 8, ViewAboveFigure = 4, ViewBelowFigure = 6;

// Returns an undo-step name with a %1 slot for the object's name. Line, Frame and Fill have their
// own names, and any other tool gets the rectangle's.
QString toolStepName(MapView::Tool tool)
{
    switch (tool) {
    case MapView::Tool::Line:
        return QStringLiteral("Linie (%1)");
    case MapView::Tool::Frame:
        return QStringLiteral("Rahmen (%1)");
    case MapView::Tool::Fill:
        return QStringLiteral("Füllen (%1)");
    default:
        return QStringLiteral("Rechteck (%1)");
    }
}

// Pulls a cell into 0 to LevelFileCells - 1 on both axes, so a drag that runs onto column or row
// 100 ends at the last cell a file can name. With the file's cells at 0 to 99, as the paste
// message states, {100, 42} becomes {99, 42}.
CellPosition clampedToFile(CellPosition cell)
{
    return {std::clamp(cell.x, 0, LevelFileCells - 1), std::clamp(cell.y, 0, LevelFileCells - 1)};
}

// The game gives every cell that no record names a random floor variant; the editor shows
// a steady pattern in the same proportions, with the same pictures.
TileCode backgroundAt(int x, int y)
{
    if (x == 0 || y == 0)
        return Tile::Darkness; // the background fill starts at column and row 1
    // Mixes x and y into a 32-bit value with multiplications and xor-shifts. The arithmetic is
    // unsigned and wraps, so a cell gets the same value on every paint and the pattern stays
    // steady.
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // h % 100 gives 0 to 99, so the floor chooser always gets a number from 1 to 100, and the
    // cell's position alone decides it.
    return backgroundFloorFor(1 + int(h % 100u));
}

// Turns a cell into the text that cellText gives for its column and row. Prompts, menus and cell
// descriptions all use it.
QString cellName(CellPosition cell)
{
    return QString::fromStdString(cellText(cell.x, cell.y));
}

} // namespace

MapView::MapView(LevelDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    // Loads a picture for each tile code that has a path. Codes without a path keep a null pixmap,
    // and scalePictures keeps that null.
    for (int code = 0; code < TileCount; ++code)
        if (const QString path = tilePicturePath(code); !path.isEmpty())
            m_pictures[std::size_t(code)] = QPixmap(path);
    // Mouse tracking delivers moves with no button held, which the hover frame, the sight preview
    // and cellHovered need.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills its dirty rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // editSign calls this function and treats std::nullopt as a cancelled dialog. It does the same
    // when the function is empty, so a test can put its own answer here.
    askSignText = [this](const QString& current) -> std::optional<QString> {
        SignDialog dialog(current, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.text();
    };
    connect(&m_document, &LevelDocument::cellsChanged, this, [this] {
        // A route belongs to the level it was found in.
        m_route.clear();
        // Bomb markers and marked cells also describe the old cells, so they go too.
        m_bombsSet.clear();
        m_marked.clear();
        update();
    });
    // A new or opened file ends any gesture, so a half-made drag or transporter pick cannot land
    // in the other level.
    connect(&m_document, &LevelDocument::fileChanged, this, [this] { cancel(); });
    // Runs the clamp, the fixed widget size and the picture scaling for the starting cell size.
    setCellSize(m_cellSize);
}

// The cell sizes in pixels that zoom steps through. setCellSize clamps to the first and last
// entries, 4 and 48.
const std::vector<int>& MapView::zoomSteps()
{
    static const std::vector<int> steps{4, 6, 8, 12, 16, 24, 32, 48};
    return steps;
}

// Switching tool drops any gesture, and only Select keeps the current selection.
void MapView::setTool(Tool tool)
{
    cancel();
    m_tool = tool;
    if (tool != Tool::Select)
        setSelection(std::nullopt);
}

void MapView::setBrush(TileCode tile)
{
    cancel();
    m_brush = tile;
}

void MapView::setCellSize(int pixels)
{
    m_cellSize = std::clamp(pixels, zoomSteps().front(), zoomSteps().back());
    // The widget is fixed at MapSize cells square, and MapArea uses this size to place the map and
    // set the scroll ranges.
    setFixedSize(MapSize * m_cellSize, MapSize * m_cellSize);
    scalePictures();
    update();
}

void MapView::scalePictures()
{
    for (std::size_t code = 0; code < m_pictures.size(); ++code) {
        const QPixmap& source = m_pictures[code];
        if (source.isNull()) {
            m_scaled[code] = QPixmap();
            continue;
        }
        // 16 pixels of a picture fill one cell; a 15 x 15 picture leaves its strip.
        const int w = int(std::lround(source.width() * m_cellSize / 16.0));
        // At 24 pixels a cell, a 16 x 16 picture becomes 24 x 24. A 15 x 15 picture becomes
        // lround(22.5) = 23, which leaves a one-pixel strip.
        const int h = int(std::lround(source.height() * m_cellSize / 16.0));
        // Below 16 pixels a cell the pictures shrink, and smooth scaling is used there. At 16 and
        // above they grow, and fast scaling keeps their pixels square.
        m_scaled[code] = source.scaled(w, h, Qt::IgnoreAspectRatio,
                                       m_cellSize < 16 ? Qt::SmoothTransformation : Qt::FastTransformation);
    }
}

void MapView::setGridVisible(bool on)
{
    m_grid = on;
    update();
}

void MapView::setLinksVisible(bool on)
{
    m_links = on;
    update();
}

// Marked cells stay until they are replaced here or until the next cell change clears them.
void MapView::setMarkedCells(std::vector<CellPosition> cells)
{
    m_marked = std::move(cells);
    update();
}

void MapView::setSightVisible(bool on)
{
    m_sight = on;
    update();
}

// The route and its bomb cells last only until the next cell change, when the cellsChanged handler
// clears them.
void MapView::setRoute(std::vector<CellPosition> route, std::vector<CellPosition> bombsSet)
{
    m_route = std::move(route);
    m_bombsSet = std::move(bombsSet);
    update();
}

// Cells map to pixels by plain multiplication. At 16 pixels, cell {3, 2} is the 16-pixel square
// whose top-left is at (48, 32).
QRect MapView::cellRect(CellPosition cell) const
{
    return {cell.x * m_cellSize, cell.y * m_cellSize, m_cellSize, m_cellSize};
}

std::optional<CellPosition> MapView::cellAt(QPoint point) const
{
    // Negative points are refused first, because integer division rounds toward zero and would put
    // x = -5 in column 0. isInMap then refuses points past the last cell.
    if (point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const CellPosition cell{point.x() / m_cellSize, point.y() / m_cellSize};
    if (!isInMap(cell.y, cell.x))
        return std::nullopt;
    return cell;
}

const QPixmap& MapView::pictureAt(int x, int y) const
{
    // The start cell shows the figure whatever object the design holds there, and an empty cell
    // gets the steady background.
    const LevelDesign& design = m_document.design();
    return pictureOf(design.object(x, y), design.start == CellPosition{x, y}, x, y);
}

const QPixmap& MapView::pictureOf(const std::optional<LevelObject>& object, bool isStart, int x, int y) const
{
    if (isStart)
        return m_scaled[Tile::Figure];
    if (object)
        return m_scaled[std::size_t(object->tile)];
    // x and y matter only here, to pick the background variant for an empty cell that is not the
    // start.
    return m_scaled[std::size_t(backgroundAt(x, y))];
}

QString MapView::describeCell(CellPosition cell) const
{
    // Builds the status text for a cell. Column and row 100 come first, then the start, then an
    // empty cell, then the object's name, followed by a transporter's destination or a sign's text
    // in quotes.
    const QString where = cellName(cell);
    if (!isLevelFileCell(cell.x, cell.y))
        return where + QStringLiteral(": Hintergrund (Spalte und Zeile 100 kann eine Leveldatei nicht nennen)");
    const LevelDesign& design = m_document.design();
    if (design.start == cell)
        return where + QStringLiteral(": Start");
    const auto& object = design.object(cell.x, cell.y);
    if (!object)
        return where + QStringLiteral(": leer (zufälliger Boden)");
    QString text = where + QStringLiteral(": ") + editor::objectName(object->tile);
    if (object->tile == Tile::Transporter)
        text += QStringLiteral(" nach ") + cellName({object->warpX, object->warpY});
    else if (object->tile == Tile::Sign)
        text += QStringLiteral(" \u201E") + QString::fromStdString(object->signText) + QStringLiteral("\u201C");
    return text;
}

void MapView::paintEvent(QPaintEvent* event)
{
    // Paints only the cells that the dirty rectangle touches. The overlays follow in a fixed order
    // (preview, links, route, marks, selection, sight) with the hover frame on top, and each layer
    // covers the ones before it.
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().color(QPalette::Window));

    // Dirty pixels become a cell range. A dirty strip from x 40 to 79 at 16 pixels covers columns
    // 40/16 = 2 to 79/16 = 4, and the range is capped at MapLast.
    const int x0 = std::max(0, dirty.left() / m_cellSize);
    const int y0 = std::max(0, dirty.top() / m_cellSize);
    const int x1 = std::min(MapLast, dirty.right() / m_cellSize);
    const int y1 = std::min(MapLast, dirty.bottom() / m_cellSize);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            painter.drawPixmap(x * m_cellSize, y * m_cellSize, pictureAt(x, y));

    // Column and row 100 only ever hold the background: shaded, since nothing can go there.
    const QRect lastColumn(MapLast * m_cellSize, 0, m_cellSize, height());
    const QRect lastRow(0, MapLast * m_cellSize, MapLast * m_cellSize, m_cellSize);
    // Half-transparent black goes over the background already drawn there. The row stops before
    // the last column, so the corner is not darkened twice.
    painter.fillRect(lastColumn.intersected(dirty), QColor(0, 0, 0, 120));
    painter.fillRect(lastRow.intersected(dirty), QColor(0, 0, 0, 120));

    // Lines run for i from 0 to MapSize, so both outer edges get one. Below 8 pixels a cell only
    // every tenth line is kept, and tenth lines are drawn darker. Each line is drawn only across
    // the dirty rectangle, and only when it lies within a pixel of it.
    if (m_grid) {
        for (int i = 0; i <= MapSize; ++i) {
            const bool tenth = i % 10 == 0;
            if (!tenth && m_cellSize < 8)
                continue;
            painter.setPen(QColor(0, 0, 0, tenth ? 150 : 60));
            const int at = i * m_cellSize;
            if (at >= dirty.left() - 1 && at <= dirty.right() + 1)
                painter.drawLine(at, dirty.top(), at, dirty.bottom());
            if (at >= dirty.top() - 1 && at <= dirty.bottom() + 1)
                painter.drawLine(dirty.left(), at, dirty.right(), at);
        }
    }

    // Antialiasing is switched on only after the pictures and the grid, so the grid lines stay
    // crisp while the overlays' diagonals and circles are smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    paintPreview(painter);
    if (m_links)
        paintLinks(painter);
    paintRoute(painter);
    paintMarks(painter);
    paintSelection(painter);
    if (m_sight)
        paintSight(painter);
    if (m_hover) {
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(*m_hover).adjusted(0, 0, -1, -1));
    }
}

void MapView::paintPreview(QPainter& painter) const
{
    // While a transporter destination is being picked, that preview replaces the drag preview.
    if (m_picking) {
        // The transporter being placed, and its link to the cell under the mouse.
        painter.drawPixmap(cellRect(*m_picking).topLeft(), m_scaled[Tile::Transporter]);
        if (m_hover) {
            painter.setPen(QPen(LinkColour, std::max(2, m_cellSize / 8), Qt::DashLine));
            painter.drawLine(cellCentre(*m_picking), cellCentre(*m_hover));
        }
        return;
    }
    if (!m_dragStart || m_tool == Tool::Select)
        return;
    // A brush drag shows the brush picture at 60 percent opacity on each cell it would paint, and
    // column and row 100 are left out.
    painter.setOpacity(0.6);
    for (const CellPosition& cell : dragCells())
        if (isLevelFileCell(cell.x, cell.y))
            painter.drawPixmap(cellRect(cell).topLeft(), m_scaled[std::size_t(m_brush)]);
    painter.setOpacity(1.0);
}

void MapView::paintMarks(QPainter& painter) const
{
    // Each marked cell gets a wide white frame under a dashed red one, so the mark shows on dark
    // pictures as well.
    painter.setBrush(Qt::NoBrush);
    for (const CellPosition& cell : m_marked) {
        painter.setPen(QPen(Qt::white, std::max(3, m_cellSize / 6)));
        painter.drawRect(cellRect(cell).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(BadLinkColour, std::max(2, m_cellSize / 8), Qt::DashLine));
        painter.drawRect(cellRect(cell).adjusted(1, 1, -1, -1));
    }
}

void MapView::paintSelection(QPainter& painter) const
{
    // During a Select drag, the rectangle being drawn is shown in place of the stored selection.
    std::optional<CellRect> rect = m_selection;
    if (m_tool == Tool::Select && m_dragStart)
        rect = CellRect(*m_dragStart, m_dragEnd);
    if (!rect)
        return;
    if (m_moveGrab) {
        // What is being dragged, where it would land.
        const int dx = m_moveTo.x - m_moveGrab->x, dy = m_moveTo.y - m_moveGrab->y;
        const LevelDesign& design = m_document.design();
        painter.setOpacity(0.75);
        // Only cells with an object are drawn at their target, and a target outside the file's
        // cells is skipped, as moveSelection also leaves such objects out.
        for (const CellPosition& cell : rectangleCells(*rect)) {
            const auto& object = design.object(cell.x, cell.y);
            const CellPosition to{cell.x + dx, cell.y + dy};
            if (object && isLevelFileCell(to.x, to.y))
                painter.drawPixmap(cellRect(to).topLeft(), pictureOf(object, design.start == cell, to.x, to.y));
        }
        painter.setOpacity(1.0);
        // The frame follows to where the move would land. Grabbing at {5, 5} and hovering over {7,
        // 4} shifts it two columns right and one row up.
        rect = rect->moved(dx, dy);
    }
    // The pixel rectangle runs from the top-left cell's corner to the far corner of the
    // bottom-right cell, so a one-cell selection covers the whole cell.
    const QRect pixels = cellRect(rect->topLeft()).united(cellRect({rect->right, rect->bottom}));
    painter.fillRect(pixels, QColor(SelectionColour.red(), SelectionColour.green(), SelectionColour.blue(), 50));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(pixels.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(SelectionColour, 1, Qt::DashLine));
    painter.drawRect(pixels.adjusted(0, 0, -1, -1));
}

// Shows what the game would show with the figure on the hovered cell. The view reaches six columns
// left, eight right, four rows up and six down, and cells the figure cannot see are darkened.
void MapView::paintSight(QPainter& painter)
{
    if (!m_hover)
        return;
    const CellPosition at = *m_hover;
    const CellRect view({at.x - ViewLeftOfFigure, at.y - ViewAboveFigure},
                        {at.x + ViewRightOfFigure, at.y + ViewBelowFigure});
    const auto seen = m_sightPreview.seenFrom(m_document.design(), m_document.revision(), at);
    const QColor hidden(0, 0, 0, 175);
    for (const CellPosition& cell : rectangleCells(view)) {
        if (!isInMap(cell.y, cell.x))
            continue;
        const int dx = cell.x - at.x, dy = cell.y - at.y;
        // seen holds a square reaching Reach cells each way from the figure, stored row by row
        // with Side entries per row. dx = dy = -Reach is index 0, and any cell beyond Reach counts
        // as hidden.
        const bool near = std::abs(dx) <= SightPreview::Reach && std::abs(dy) <= SightPreview::Reach;
        const bool sees =
            near && seen[std::size_t((dy + SightPreview::Reach) * SightPreview::Side + dx + SightPreview::Reach)];
        if (!sees)
            painter.fillRect(cellRect(cell), hidden);
    }
    painter.setOpacity(0.85);
    painter.drawPixmap(cellRect(at).topLeft(), m_scaled[Tile::Figure]);
    painter.setOpacity(1.0);
    // The yellow frame goes round the whole view rectangle; the parts off the map fall outside the
    // widget and are not drawn.
    const QRect frame = cellRect(view.topLeft()).united(cellRect({view.right, view.bottom}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SightColour, std::max(2, m_cellSize / 8)));
    painter.drawRect(frame);
}

void MapView::paintLinks(QPainter& painter) const
{
    // Walks every file cell and, for each transporter, draws a line to its destination with an
    // arrow head and a ring there. The link turns red when the destination is outside the map or
    // holds a Wall or LightWall.
    const LevelDesign& design = m_document.design();
    const qreal width = std::max(1.5, m_cellSize / 8.0);
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            const auto& object = design.object(x, y);
            if (!object || object->tile != Tile::Transporter)
                continue;
            const CellPosition target{object->warpX, object->warpY};
            const auto& there = design.object(target.x, target.y);
            const bool bad = !isInMap(target.y, target.x) ||
                             (there && (there->tile == Tile::Wall || there->tile == Tile::LightWall));
            const QPointF from = QRectF(cellRect({x, y})).center();
            const QPointF to = QRectF(cellRect(target)).center();
            painter.setPen(QPen(bad ? BadLinkColour : LinkColour, width, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(from, to);
            // An arrow head at the destination.
            const QPointF d = to - from;
            const qreal length = std::hypot(d.x(), d.y());
            // A transporter that leads to its own cell gives a zero length, which has no direction
            // for an arrow head, so only the ring is drawn.
            if (length > 1) {
                // u is the unit direction and n its perpendicular. The head's back corners lie a
                // pixels behind the tip and a/2 to either side, with a at least 4 pixels or 0.35
                // of a cell.
                const QPointF u = d / length;
                const QPointF n(-u.y(), u.x());
                const qreal a = std::max(4.0, m_cellSize * 0.35);
                painter.setBrush(bad ? BadLinkColour : LinkColour);
                painter.drawPolygon(QPolygonF{to, to - u * a + n * a * 0.5, to - u * a - n * a * 0.5});
            }
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(to, m_cellSize * 0.4, m_cellSize * 0.4);
        }
    }
}

void MapView::paintRoute(QPainter& painter) const
{
    if (m_route.size() < 2)
        return;
    const qreal width = std::max(2.0, m_cellSize / 5.0);
    // Draws a segment between each pair of consecutive route cells. {3,4} to {4,4} sums to 1 and
    // is a step, drawn thick and solid; {3,4} to {20,9} is any other jump, drawn thin and dotted.
    for (std::size_t i = 1; i < m_route.size(); ++i) {
        const CellPosition a = m_route[i - 1], b = m_route[i];
        if (a == b)
            continue; // a bomb set, or a press on the spot
        const bool step = std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
        painter.setPen(QPen(RouteColour, step ? width : width / 2, step ? Qt::SolidLine : Qt::DotLine, Qt::RoundCap));
        painter.drawLine(QRectF(cellRect(a)).center(), QRectF(cellRect(b)).center());
    }
    // Where the way ends, beside the exit (the start shows the figure), and where it sets bombs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(RouteColour);
    const qreal r = std::max(3.0, m_cellSize * 0.2);
    painter.drawEllipse(QRectF(cellRect(m_route.back())).center(), r, r);
    painter.setPen(QPen(BadLinkColour, std::max(2.0, m_cellSize / 8.0)));
    painter.setBrush(Qt::NoBrush);
    // Each cell where the route sets a bomb gets a red ring nearly as wide as the cell.
    for (const CellPosition& cell : m_bombsSet)
        painter.drawEllipse(QRectF(cellRect(cell)).center(), m_cellSize * 0.42, m_cellSize * 0.42);
}

std::vector<CellPosition> MapView::dragCells() const
{
    // The cells a brush drag covers: a line for Line, a rectangle's outline for Frame, otherwise
    // the full rectangle. There are none without a drag.
    if (!m_dragStart)
        return {};
    if (m_tool == Tool::Line)
        return lineCells(*m_dragStart, m_dragEnd);
    if (m_tool == Tool::Frame)
        return frameCells(CellRect(*m_dragStart, m_dragEnd));
    return rectangleCells(CellRect(*m_dragStart, m_dragEnd));
}

std::optional<LevelObject> MapView::brushObject() const
{
    // Erase paints with the empty object, the same value that cut and delete use for cleared
    // cells.
    if (m_tool == Tool::Erase)
        return std::nullopt;
    return LevelObject(m_brush);
}

void MapView::paintStroke(CellPosition to)
{
    // Paints the straight line from the last stroke cell to this one, so a fast mouse move leaves
    // no gaps; the first call of a stroke paints just its own cell. m_stroke, raised once per
    // press, tells the document which paints come from the same press.
    const CellPosition from = m_strokeLast.value_or(to);
    m_strokeLast = to;
    m_document.paint(lineCells(from, to), brushObject(),
                     m_tool == Tool::Erase ? QStringLiteral("Radieren")
                                           : QStringLiteral("Zeichnen (%1)").arg(editor::objectName(m_brush)),
                     m_stroke);
}

void MapView::clickWithBrush(CellPosition cell)
{
    // Erase is checked first, so it ignores the brush.
    if (m_tool == Tool::Erase) {
        m_stroke += 1;
        paintStroke(cell);
        return;
    }
    // Floor as the brush places the start instead of painting. Transporter and sign open their own
    // steps. All three ignore the tool.
    switch (m_brush) {
    case Tile::Floor:
        m_document.placeStart(cell);
        return;
    case Tile::Transporter:
        pickDestination(cell);
        return;
    case Tile::Sign:
        editSign(cell);
        return;
    default:
        break;
    }
    // Draw starts a stroke and Fill paints the flood region at once. The remaining tools begin a
    // drag that finishDrag completes on release.
    if (m_tool == Tool::Draw) {
        m_stroke += 1;
        paintStroke(cell);
        return;
    }
    if (m_tool == Tool::Fill) {
        m_document.paint(floodCells(m_document.design(), cell), brushObject(),
                         toolStepName(m_tool).arg(editor::objectName(m_brush)));
        return;
    }
    m_dragStart = cell;
    m_dragEnd = cell;
    update();
}

void MapView::pickDestination(CellPosition transporter)
{
    // Only file cells can hold a transporter. The picking state waits for the next left click,
    // which mousePressEvent routes to finishPicking.
    if (!isLevelFileCell(transporter.x, transporter.y))
        return;
    m_picking = transporter;
    emit prompt(QStringLiteral("Ziel des Transporters bei %1 anklicken (Esc bricht ab)").arg(cellName(transporter)));
    update();
}

void MapView::finishPicking(CellPosition destination)
{
    // A click on column or row 100 keeps picking and only changes the prompt.
    if (!isLevelFileCell(destination.x, destination.y)) {
        emit prompt(QStringLiteral("Spalte und Zeile 100 kann eine Leveldatei nicht nennen: "
                                   "Ziel des Transporters anklicken (Esc bricht ab)"));
        return;
    }
    const CellPosition transporter = *m_picking;
    m_picking.reset();
    emit prompt(QString());
    const LevelObject object(Tile::Transporter, std::int16_t(destination.x), std::int16_t(destination.y));
    // A transporter with this destination replaces whatever was at the picked cell, as a single
    // named paint.
    m_document.paint({transporter}, object, QStringLiteral("Transporter nach %1").arg(cellName(destination)));
    update();
}

void MapView::editSign(CellPosition cell)
{
    if (!isLevelFileCell(cell.x, cell.y))
        return;
    // The dialog starts with the current text only when the cell already holds a sign.
    const auto& object = m_document.design().object(cell.x, cell.y);
    const bool isSign = object && object->tile == Tile::Sign;
    const QString current = isSign ? QString::fromStdString(object->signText) : QString();
    const std::optional<QString> text = askSignText ? askSignText(current) : std::nullopt;
    // Cancelling, or text that signTextProblem objects to, leaves the level unchanged. The sign is
    // stored with destination 0, 0.
    if (!text || !signTextProblem(*text).isEmpty())
        return;
    const LevelObject sign(Tile::Sign, 0, 0, text->toStdString());
    m_document.paint({cell}, sign, isSign ? QStringLiteral("Schildtext ändern") : QStringLiteral("Schild setzen"));
}

void MapView::takeBrushFrom(CellPosition cell)
{
    if (!isLevelFileCell(cell.x, cell.y))
        return;
    const LevelDesign& design = m_document.design();
    const auto& object = design.object(cell.x, cell.y);
    // An empty cell emits nullopt even when it is the start. The start cell gives Floor only when
    // it also holds an object, Floor being the brush that places the start.
    if (!object) {
        emit brushTaken(std::nullopt);
        return;
    }
    emit brushTaken(design.start == cell ? TileCode(Tile::Floor) : object->tile);
}

void MapView::setSelection(std::optional<CellRect> rect)
{
    // Clips the rectangle to the file's cells and drops it when nothing remains, so {95,95} to
    // {100,100} becomes {95,95} to {99,99}. selectionChanged fires only on a real change, and any
    // move grab ends.
    if (rect) {
        rect->left = std::max(rect->left, 0);
        rect->top = std::max(rect->top, 0);
        rect->right = std::min(rect->right, LevelFileCells - 1);
        rect->bottom = std::min(rect->bottom, LevelFileCells - 1);
        if (rect->isEmpty())
            rect.reset();
    }
    if (rect == m_selection)
        return;
    m_selection = rect;
    m_moveGrab.reset();
    emit selectionChanged(m_selection.has_value());
    update();
}

void MapView::selectAll()
{
    setSelection(CellRect({0, 0}, {LevelFileCells - 1, LevelFileCells - 1}));
}

void MapView::copySelection() const
{
    if (!m_selection)
        return;
    // pieceText gives the piece as level-file bytes, which are decoded and turned into UTF-8
    // before they reach the clipboard.
    const std::string text = pieceText(m_document.design(), *m_selection);
    // The clipboard holds text; the level file's bytes are code page 1252.
    QApplication::clipboard()->setText(QString::fromStdString(toUtf8(decodeLevelText(text))));
}

void MapView::cutSelection()
{
    if (!m_selection)
        return;
    // Copies first, then clears every cell of the selection in one replaceCells call that passes
    // no new start.
    copySelection();
    std::vector<CellEdit> edits;
    for (const CellPosition& cell : rectangleCells(*m_selection))
        edits.push_back({cell, std::nullopt});
    m_document.replaceCells(edits, std::nullopt, QStringLiteral("Ausschneiden"));
}

void MapView::deleteSelection()
{
    if (!m_selection)
        return;
    std::vector<CellEdit> edits;
    for (const CellPosition& cell : rectangleCells(*m_selection))
        edits.push_back({cell, std::nullopt});
    m_document.replaceCells(edits, std::nullopt, QStringLiteral("Auswahl löschen"));
}

void MapView::paste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) {
        emit message(QStringLiteral("Die Zwischenablage enthält keinen Text."));
        return;
    }
    // The piece lands at the hovered file cell, otherwise at the selection's top-left, otherwise
    // at {0, 0}.
    CellPosition at{0, 0};
    if (m_hover && isLevelFileCell(m_hover->x, m_hover->y))
        at = *m_hover;
    else if (m_selection)
        at = m_selection->topLeft();
    const std::optional<std::string> bytes = clipboardPiece(text);
    if (!bytes) {
        emit message(QStringLiteral("Die Zwischenablage enthält keine Levelobjekte"));
        return;
    }
    const PlacedPiece piece = placePiece(*bytes, at);
    // If any object would fall outside the file's cells, nothing is pasted at all.
    if (piece.leftOut > 0) {
        emit message(QStringLiteral("Nichts eingefügt: %1 Objekt(e) lägen außerhalb der Spalten und Zeilen 0 bis 99.")
                         .arg(piece.leftOut));
        return;
    }
    // The piece's start, if it has one, goes to replaceCells as the new start rather than as an
    // edit. The pasted area then becomes the selection.
    std::vector<CellEdit> edits;
    for (std::size_t i = 0; i < piece.cells.size(); ++i)
        if (!(piece.start == piece.cells[i]))
            edits.push_back({piece.cells[i], piece.objects[i]});
    m_document.replaceCells(edits, piece.start, QStringLiteral("Einfügen"));
    setSelection(piece.covered);
}

void MapView::moveSelection(int dx, int dy)
{
    if (!m_selection || (dx == 0 && dy == 0))
        return;
    const LevelDesign& design = m_document.design();
    std::vector<CellEdit> edits;
    std::optional<CellPosition> newStart;
    // Both passes read the design as it was before the move. All the clears come before the writes
    // in the edit list, so with dx = 1 the write to {5,4} follows {5,4}'s own clear.
    for (const CellPosition& cell : rectangleCells(*m_selection))
        if (design.object(cell.x, cell.y))
            edits.push_back({cell, std::nullopt});
    for (const CellPosition& cell : rectangleCells(*m_selection)) {
        const auto& object = design.object(cell.x, cell.y);
        const CellPosition to{cell.x + dx, cell.y + dy};
        // Objects whose target lies outside the file's cells are cleared and not written. The
        // start's cell goes in as newStart instead of an edit.
        if (!object || !isLevelFileCell(to.x, to.y))
            continue;
        if (design.start == cell)
            newStart = to;
        else
            edits.push_back({to, object});
    }
    m_document.replaceCells(edits, newStart, QStringLiteral("Auswahl verschieben"));
    // The selection follows the moved objects, clipped again by setSelection.
    setSelection(m_selection->moved(dx, dy));
}

void MapView::cancel()
{
    // Clears every gesture at once. The prompt is emptied only when a transporter pick was showing
    // one.
    const bool wasPicking = m_picking.has_value();
    m_picking.reset();
    m_dragStart.reset();
    m_strokeLast.reset();
    m_moveGrab.reset();
    if (wasPicking)
        emit prompt(QString());
    update();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    // Presses outside the map are ignored. The order matters: a right click is handled first, then
    // a pending pick takes any left click, even one with Alt, then Alt takes the brush, and only
    // then are column and row 100 refused.
    const auto cell = cellAt(event->position().toPoint());
    if (!cell)
        return;
    const bool busy = m_picking || m_dragStart || m_moveGrab;
    if (event->button() == Qt::RightButton) {
        // A right click ends what is under way; else it is the eyedropper, and with Shift the
        // cell's menu (contextMenuEvent).
        if (busy)
            cancel();
        else if (!(event->modifiers() & Qt::ShiftModifier))
            takeBrushFrom(*cell);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_picking) {
        finishPicking(*cell);
        return;
    }
    if (event->modifiers() & Qt::AltModifier) {
        takeBrushFrom(*cell);
        return;
    }
    if (!isLevelFileCell(cell->x, cell->y)) {
        emit prompt(QStringLiteral("Spalte und Zeile 100 kann eine Leveldatei nicht nennen."));
        return;
    }
    if (m_tool == Tool::Select)
        pressWithSelectTool(*cell);
    else
        clickWithBrush(*cell);
}

void MapView::pressWithSelectTool(CellPosition cell)
{
    // A press inside the selection grabs it for moving. A press anywhere else drops the selection
    // and starts drawing a new one.
    if (m_selection && m_selection->contains(cell)) {
        m_moveGrab = cell;
        m_moveTo = cell;
        return;
    }
    setSelection(std::nullopt);
    m_dragStart = cell;
    m_dragEnd = cell;
    update();
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    // The hover is updated on every move, with a button held or not.
    const auto cell = cellAt(event->position().toPoint());
    if (cell != m_hover) {
        m_hover = cell;
        emit cellHovered(cell ? describeCell(*cell) : QString());
        update();
    }
    if (!cell || !(event->buttons() & Qt::LeftButton))
        return;
    // With the left button held, exactly one gesture moves on: a stroke paints to the new cell, a
    // move grab tracks its target, or a drag end follows the mouse.
    if (m_strokeLast && !(*m_strokeLast == *cell)) {
        paintStroke(*cell); // column and row 100 stay as they are
    } else if (m_moveGrab) {
        if (!(m_moveTo == *cell)) {
            m_moveTo = *cell;
            update();
        }
    } else if (m_dragStart) {
        // A shape ends at the last cell a file can name.
        const CellPosition end = clampedToFile(*cell);
        if (!(m_dragEnd == end)) {
            m_dragEnd = end;
            update();
        }
    }
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Any left release ends the stroke. finishDrag then completes a move or drag if one is under
    // way.
    m_strokeLast.reset();
    finishDrag(event->position().toPoint());
}

void MapView::finishDrag(QPoint at)
{
    // If the release is off the map, the last tracked cell stands.
    const auto cell = cellAt(at);
    if (m_moveGrab) {
        if (cell)
            m_moveTo = *cell;
        // The grab-to-release offset becomes the move. A grab released on its own cell gives 0, 0,
        // which moveSelection ignores.
        const int dx = m_moveTo.x - m_moveGrab->x, dy = m_moveTo.y - m_moveGrab->y;
        m_moveGrab.reset();
        moveSelection(dx, dy);
        update();
        return;
    }
    if (!m_dragStart)
        return;
    if (cell)
        m_dragEnd = clampedToFile(*cell);
    if (m_tool == Tool::Select) {
        const CellRect rect(*m_dragStart, m_dragEnd);
        m_dragStart.reset();
        setSelection(rect);
        return;
    }
    // A brush drag paints all its cells as one named step.
    const std::vector<CellPosition> cells = dragCells();
    m_dragStart.reset();
    m_document.paint(cells, brushObject(), toolStepName(m_tool).arg(editor::objectName(m_brush)));
    update();
}

void MapView::contextMenuEvent(QContextMenuEvent* event)
{
    // A plain right click was the eyedropper; the menu comes with Shift or from the keyboard.
    if (event->reason() == QContextMenuEvent::Mouse && !(event->modifiers() & Qt::ShiftModifier))
        return;
    // From the keyboard, the menu is for the hovered cell or the selection's top-left, and it
    // opens at that cell's centre.
    std::optional<CellPosition> cell = event->reason() == QContextMenuEvent::Mouse ? cellAt(event->pos()) : m_hover;
    if (!cell && m_selection)
        cell = m_selection->topLeft();
    if (!cell || !isLevelFileCell(cell->x, cell->y))
        return;
    showContextMenu(*cell,
                    event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(cellCentre(*cell)));
}

void MapView::showContextMenu(CellPosition cell, QPoint globalPos)
{
    // Offers only what fits the cell: take and delete for any object, text for a sign, destination
    // for a transporter, and moving the start unless it is already here. exec blocks until the
    // menu closes.
    const auto& object = m_document.design().object(cell.x, cell.y);
    QMenu menu(this);
    menu.addSection(cellName(cell));
    menu.addAction(QStringLiteral("Von hier spielen"), this, [this, cell] { emit playFromRequested(cell); });
    menu.addSeparator();
    if (object)
        menu.addAction(QStringLiteral("Objekt aufnehmen"), this, [this, cell] { takeBrushFrom(cell); });
    if (object && object->tile == Tile::Sign)
        menu.addAction(QStringLiteral("Schildtext bearbeiten …"), this, [this, cell] { editSign(cell); });
    if (object && object->tile == Tile::Transporter)
        menu.addAction(QStringLiteral("Ziel des Transporters wählen"), this, [this, cell] { pickDestination(cell); });
    if (!(m_document.design().start == cell))
        menu.addAction(QStringLiteral("Start hierher setzen"), this, [this, cell] { m_document.placeStart(cell); });
    if (object)
        menu.addAction(QStringLiteral("Löschen"), this,
                       [this, cell] { m_document.paint({cell}, std::nullopt, QStringLiteral("Löschen")); });
    menu.exec(globalPos);
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    // Escape first cancels a gesture, and only when none is under way does it drop the selection.
    // Every other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && (m_picking || m_dragStart || m_strokeLast || m_moveGrab)) {
        cancel();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_selection) {
        setSelection(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl and the wheel zoom one step per event, whatever the size of the delta. The event is
        // accepted so that the scroll area does not also scroll.
        const int steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
        if (steps != 0)
            emit zoomRequested(steps, event->position().toPoint());
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void MapView::leaveEvent(QEvent* event)
{
    // Leaving the widget clears the hover, which also takes away the hover frame and the sight
    // preview.
    m_hover.reset();
    emit cellHovered(QString());
    update();
    QWidget::leaveEvent(event);
}

bool MapView::event(QEvent* event)
{
    // Tool tips are shown only for signs and transporters, and they stay while the mouse is inside
    // that cell. Any other cell hides the tip, and the event counts as handled either way.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto cell = cellAt(help->pos());
        const auto& object = cell ? m_document.design().object(cell->x, cell->y) : std::nullopt;
        if (object && (object->tile == Tile::Sign || object->tile == Tile::Transporter))
            QToolTip::showText(help->globalPos(), describeCell(*cell), this, cellRect(*cell));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

MapArea::MapArea(LevelDocument& document, QWidget* parent)
    : QScrollArea(parent)
    , m_canvas(new QWidget)
    , m_view(new MapView(document, m_canvas))
{
    // The view sits on a plain canvas larger than itself, and the canvas is the scroll area's
    // widget, kept at its fixed size. The view's zoom requests arrive in view coordinates and are
    // mapped to the viewport's.
    setWidget(m_canvas);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    connect(m_view, &MapView::zoomRequested, this,
            [this](int steps, QPoint at) { zoom(steps, m_view->mapTo(viewport(), at)); });
    placeMap();
    // Starts with the map's top-left corner at the viewport's top-left.
    scrollTo({0, 0}, {0, 0});
}

void MapArea::placeMap()
{
    const int cell = m_view->cellSize();
    // The margin is the viewport less one cell, so even a corner cell can reach the viewport's far
    // edge. An 800-pixel viewport at 16 pixels a cell gives a 784-pixel margin, a canvas 1568
    // pixels wider than the map, and the view at x 784.
    const QSize margin(std::max(0, viewport()->width() - cell), std::max(0, viewport()->height() - cell));
    m_canvas->setFixedSize(m_view->size() + 2 * margin);
    m_view->move(margin.width(), margin.height());
    // The scroll area learns the new size only once the canvas gets its resize event, which
    // a canvas not yet shown gets later; a scroll position set before would be cut short.
    horizontalScrollBar()->setRange(0, std::max(0, m_canvas->width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, m_canvas->height() - viewport()->height()));
}

void MapArea::scrollTo(QPointF mapPixel, QPoint viewportPoint)
{
    // The bar value is the pixel's place on the canvas, the view's offset plus mapPixel, less the
    // viewport point. With the view at x 784 and both points at 0, the bar goes to 784 and the
    // map's left edge meets the viewport's.
    horizontalScrollBar()->setValue(int(std::lround(m_view->x() + mapPixel.x())) - viewportPoint.x());
    verticalScrollBar()->setValue(int(std::lround(m_view->y() + mapPixel.y())) - viewportPoint.y());
}

void MapArea::resizeEvent(QResizeEvent* event)
{
    // The map keeps its place in the window.
    const QPoint topLeft = m_view->mapFrom(viewport(), QPoint(0, 0));
    // The map point at the viewport's corner is read before the resize, because placeMap changes
    // the margin and with it the view's position.
    QScrollArea::resizeEvent(event);
    placeMap();
    scrollTo(topLeft, {0, 0});
}

void MapArea::wheelEvent(QWheelEvent* event)
{
    // Ctrl and the wheel over the margin zoom as over the map.
    if (event->modifiers() & Qt::ControlModifier) {
        const int steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
        if (steps != 0)
            zoom(steps, event->position().toPoint()); // the viewport's events come here
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void MapArea::zoom(int steps, std::optional<QPoint> at)
{
    const auto& sizes = MapView::zoomSteps();
    const auto current = std::find(sizes.begin(), sizes.end(), m_view->cellSize());
    // std::find gives the end for a size that is not listed, so the index starts past the last
    // entry before the clamp. From 16 (index 4), two steps reach 32. From 48, a step in leaves the
    // size unchanged, so nothing happens and no signal is sent.
    const int index = std::clamp(int(current - sizes.begin()) + steps, 0, int(sizes.size()) - 1);
    const int oldSize = m_view->cellSize();
    const int newSize = sizes[std::size_t(index)];
    if (newSize == oldSize)
        return;
    // The point under the mouse (or the middle of the view) stays where it is.
    const QPoint anchor = at.value_or(viewport()->rect().center());
    // The anchor is converted to cell units at the old size, so it maps to the same spot after
    // rescaling. Pixel 200 at 16 pixels is 12.5 cells; at 24 pixels it becomes 300, and scrollTo
    // puts that back under the anchor.
    const QPointF mapPoint = QPointF(m_view->mapFrom(viewport(), anchor)) / oldSize;
    m_view->setCellSize(newSize);
    placeMap();
    scrollTo(mapPoint * newSize, anchor);
    emit zoomChanged(newSize);
}

void MapArea::showCell(CellPosition cell)
{
    const QPoint centre = m_view->cellCentre(cell) + m_view->pos();
    // Scrolls the cell's centre into view with a third of the viewport as margin. The lambda then
    // overrides the position: a map smaller than the viewport is centred, and a larger one is kept
    // so that no margin shows.
    ensureVisible(centre.x(), centre.y(), viewport()->width() / 3, viewport()->height() / 3);
    // The margin is there for zooming; shown on its own, the map fills the window, or sits
    // in its middle where it is smaller.
    auto keepMapInView = [](QScrollBar* bar, int mapStart, int mapLength, int window) {
        // A map 400 pixels wide in an 800-pixel window, with the view at x 784, gives a bar value
        // of 784 - 200 = 584, which puts the map from 200 to 600 in the viewport.
        if (mapLength <= window)
            bar->setValue(mapStart - (window - mapLength) / 2);
        else
            bar->setValue(std::clamp(bar->value(), mapStart, mapStart + mapLength - window));
    };
    keepMapInView(horizontalScrollBar(), m_view->x(), m_view->width(), viewport()->width());
    keepMapInView(verticalScrollBar(), m_view->y(), m_view->height(), viewport()->height());
}

} // namespace virelda::editor
