// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapView.h"

#include "LevelMap.h"
#include "ObjectNames.h"
#include "Pictures.h"
#include "SignDialog.h"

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

const QColor LinkColour(0xC8, 0x9C, 0xFF); // the lavender of the transporter's rings
const QColor BadLinkColour(0xFF, 0x40, 0x40);
const QColor RouteColour(0xFF, 0xA0, 0x10);

// The cells of a straight line, end points included.
std::vector<CellPosition> lineCells(CellPosition a, CellPosition b)
{
    std::vector<CellPosition> cells;
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (CellPosition p = a;;) {
        cells.push_back(p);
        if (p == b)
            break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            p.y += sy;
        }
    }
    return cells;
}

// The game gives every cell that no record names a random floor variant; the editor shows
// a steady pattern in the same proportions, with the same pictures.
TileCode backgroundAt(int x, int y)
{
    if (x == 0 || y == 0)
        return Tile::Darkness; // the background fill starts at column and row 1
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const int r = 1 + int(h % 100u);
    if (r <= 20)
        return Tile::Floor;
    if (r <= 22)
        return Tile::FloorVariant11;
    if (r <= 46)
        return Tile::FloorVariant12;
    if (r <= 50)
        return Tile::FloorVariant13;
    if (r <= 80)
        return Tile::FloorVariant15;
    return Tile::FloorVariant16;
}

QString cellName(CellPosition cell)
{
    return QStringLiteral("Spalte %1, Zeile %2").arg(cell.x).arg(cell.y);
}

} // namespace

MapView::MapView(LevelDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    for (int code = 0; code < TileCount; ++code)
        if (const QString path = tilePicturePath(code); !path.isEmpty())
            m_pictures[std::size_t(code)] = QPixmap(path);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    askSignText = [this](const QString& current) -> std::optional<QString> {
        SignDialog dialog(current, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.text();
    };
    connect(&m_document, &LevelDocument::cellsChanged, this, [this] {
        // A route belongs to the level it was found in.
        m_route.clear();
        m_bombsSet.clear();
        update();
    });
    connect(&m_document, &LevelDocument::fileChanged, this, [this] { cancel(); });
    setCellSize(m_cellSize);
}

const std::vector<int>& MapView::zoomSteps()
{
    static const std::vector<int> steps{4, 6, 8, 12, 16, 24, 32, 48};
    return steps;
}

void MapView::setTool(Tool tool)
{
    cancel();
    m_tool = tool;
}

void MapView::setBrush(TileCode tile)
{
    cancel();
    m_brush = tile;
}

void MapView::setCellSize(int pixels)
{
    m_cellSize = std::clamp(pixels, zoomSteps().front(), zoomSteps().back());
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
        const int h = int(std::lround(source.height() * m_cellSize / 16.0));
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

void MapView::setRoute(std::vector<CellPosition> route, std::vector<CellPosition> bombsSet)
{
    m_route = std::move(route);
    m_bombsSet = std::move(bombsSet);
    update();
}

QRect MapView::cellRect(CellPosition cell) const
{
    return {cell.x * m_cellSize, cell.y * m_cellSize, m_cellSize, m_cellSize};
}

std::optional<CellPosition> MapView::cellAt(QPoint point) const
{
    if (point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const CellPosition cell{point.x() / m_cellSize, point.y() / m_cellSize};
    if (!isInMap(cell.y, cell.x))
        return std::nullopt;
    return cell;
}

const QPixmap& MapView::pictureAt(int x, int y) const
{
    const LevelDesign& design = m_document.design();
    if (design.start == CellPosition{x, y})
        return m_scaled[Tile::Figure];
    if (const auto& object = design.object(x, y))
        return m_scaled[std::size_t(object->tile)];
    return m_scaled[std::size_t(backgroundAt(x, y))];
}

QString MapView::describeCell(CellPosition cell) const
{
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
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().color(QPalette::Window));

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
    painter.fillRect(lastColumn.intersected(dirty), QColor(0, 0, 0, 120));
    painter.fillRect(lastRow.intersected(dirty), QColor(0, 0, 0, 120));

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

    painter.setRenderHint(QPainter::Antialiasing);
    paintPreview(painter);
    if (m_links)
        paintLinks(painter);
    paintRoute(painter);
    if (m_hover) {
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(*m_hover).adjusted(0, 0, -1, -1));
    }
}

void MapView::paintPreview(QPainter& painter) const
{
    if (m_picking) {
        // The transporter being placed, and its link to the cell under the mouse.
        painter.drawPixmap(cellRect(*m_picking).topLeft(), m_scaled[Tile::Transporter]);
        if (m_hover) {
            painter.setPen(QPen(LinkColour, std::max(2, m_cellSize / 8), Qt::DashLine));
            painter.drawLine(cellCentre(*m_picking), cellCentre(*m_hover));
        }
        return;
    }
    if (!m_dragStart)
        return;
    painter.setOpacity(0.6);
    for (const CellPosition& cell : dragCells())
        if (isLevelFileCell(cell.x, cell.y))
            painter.drawPixmap(cellRect(cell).topLeft(), m_scaled[std::size_t(m_brush)]);
    painter.setOpacity(1.0);
}

void MapView::paintLinks(QPainter& painter) const
{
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
            if (length > 1) {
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
    for (const CellPosition& cell : m_bombsSet)
        painter.drawEllipse(QRectF(cellRect(cell)).center(), m_cellSize * 0.42, m_cellSize * 0.42);
}

std::vector<CellPosition> MapView::dragCells() const
{
    if (!m_dragStart)
        return {};
    if (m_tool == Tool::Line)
        return lineCells(*m_dragStart, m_dragEnd);
    std::vector<CellPosition> cells;
    for (int y = std::min(m_dragStart->y, m_dragEnd.y); y <= std::max(m_dragStart->y, m_dragEnd.y); ++y)
        for (int x = std::min(m_dragStart->x, m_dragEnd.x); x <= std::max(m_dragStart->x, m_dragEnd.x); ++x)
            cells.push_back({x, y});
    return cells;
}

std::optional<LevelObject> MapView::brushObject() const
{
    if (m_tool == Tool::Erase)
        return std::nullopt;
    return LevelObject(m_brush);
}

void MapView::paintStroke(CellPosition to)
{
    const CellPosition from = m_strokeLast.value_or(to);
    m_strokeLast = to;
    m_document.paint(lineCells(from, to), brushObject(),
                     m_tool == Tool::Erase ? QStringLiteral("Radieren")
                                           : QStringLiteral("Zeichnen (%1)").arg(editor::objectName(m_brush)),
                     m_stroke);
}

void MapView::clickWithBrush(CellPosition cell)
{
    if (m_tool == Tool::Erase) {
        m_stroke += 1;
        paintStroke(cell);
        return;
    }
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
    if (m_tool == Tool::Draw) {
        m_stroke += 1;
        paintStroke(cell);
        return;
    }
    m_dragStart = cell;
    m_dragEnd = cell;
    update();
}

void MapView::pickDestination(CellPosition transporter)
{
    if (!isLevelFileCell(transporter.x, transporter.y))
        return;
    m_picking = transporter;
    emit prompt(QStringLiteral("Ziel des Transporters bei %1 anklicken (Esc bricht ab)").arg(cellName(transporter)));
    update();
}

void MapView::finishPicking(CellPosition destination)
{
    if (!isLevelFileCell(destination.x, destination.y)) {
        emit prompt(QStringLiteral("Spalte und Zeile 100 kann eine Leveldatei nicht nennen: "
                                   "Ziel des Transporters anklicken (Esc bricht ab)"));
        return;
    }
    const CellPosition transporter = *m_picking;
    m_picking.reset();
    emit prompt(QString());
    const LevelObject object(Tile::Transporter, std::int16_t(destination.x), std::int16_t(destination.y));
    m_document.paint({transporter}, object, QStringLiteral("Transporter nach %1").arg(cellName(destination)));
    update();
}

void MapView::editSign(CellPosition cell)
{
    if (!isLevelFileCell(cell.x, cell.y))
        return;
    const auto& object = m_document.design().object(cell.x, cell.y);
    const bool isSign = object && object->tile == Tile::Sign;
    const QString current = isSign ? QString::fromStdString(object->signText) : QString();
    const std::optional<QString> text = askSignText ? askSignText(current) : std::nullopt;
    if (!text || !signTextProblem(*text).isEmpty())
        return;
    const LevelObject sign(Tile::Sign, 0, 0, text->toStdString());
    m_document.paint({cell}, sign, isSign ? QStringLiteral("Schildtext ändern") : QStringLiteral("Schild setzen"));
}

void MapView::cancel()
{
    const bool wasPicking = m_picking.has_value();
    m_picking.reset();
    m_dragStart.reset();
    m_strokeLast.reset();
    if (wasPicking)
        emit prompt(QString());
    update();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const auto cell = cellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !cell)
        return;
    if (m_picking) {
        finishPicking(*cell);
        return;
    }
    if (!isLevelFileCell(cell->x, cell->y)) {
        emit prompt(QStringLiteral("Spalte und Zeile 100 kann eine Leveldatei nicht nennen."));
        return;
    }
    clickWithBrush(*cell);
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const auto cell = cellAt(event->position().toPoint());
    if (cell != m_hover) {
        m_hover = cell;
        emit cellHovered(cell ? describeCell(*cell) : QString());
        update();
    }
    if (!cell || !(event->buttons() & Qt::LeftButton))
        return;
    if (m_strokeLast && !(*m_strokeLast == *cell)) {
        paintStroke(*cell); // column and row 100 stay as they are
    } else if (m_dragStart) {
        // A rectangle or line ends at the last cell a file can name.
        const CellPosition end{std::min(cell->x, LevelFileCells - 1), std::min(cell->y, LevelFileCells - 1)};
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
    m_strokeLast.reset();
    if (m_dragStart) {
        if (const auto cell = cellAt(event->position().toPoint()))
            m_dragEnd = {std::min(cell->x, LevelFileCells - 1), std::min(cell->y, LevelFileCells - 1)};
        const std::vector<CellPosition> cells = dragCells();
        const QString name = (m_tool == Tool::Line ? QStringLiteral("Linie (%1)") : QStringLiteral("Rechteck (%1)"))
                                 .arg(editor::objectName(m_brush));
        m_dragStart.reset();
        m_document.paint(cells, brushObject(), name);
        update();
    }
}

void MapView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_picking || m_dragStart) {
        cancel();
        return;
    }
    const auto cell = cellAt(event->pos());
    if (!cell || !isLevelFileCell(cell->x, cell->y))
        return;
    const auto& object = m_document.design().object(cell->x, cell->y);
    QMenu menu(this);
    menu.addSection(cellName(*cell));
    if (object && object->tile == Tile::Sign)
        menu.addAction(QStringLiteral("Schildtext bearbeiten …"), this, [this, c = *cell] { editSign(c); });
    if (object && object->tile == Tile::Transporter)
        menu.addAction(QStringLiteral("Ziel des Transporters wählen"), this, [this, c = *cell] { pickDestination(c); });
    if (!(m_document.design().start == *cell))
        menu.addAction(QStringLiteral("Start hierher setzen"), this, [this, c = *cell] { m_document.placeStart(c); });
    if (object)
        menu.addAction(QStringLiteral("Löschen"), this,
                       [this, c = *cell] { m_document.paint({c}, std::nullopt, QStringLiteral("Löschen")); });
    menu.exec(event->globalPos());
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (m_picking || m_dragStart || m_strokeLast)) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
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
    m_hover.reset();
    emit cellHovered(QString());
    update();
    QWidget::leaveEvent(event);
}

bool MapView::event(QEvent* event)
{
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
    , m_view(new MapView(document))
{
    setWidget(m_view);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    connect(m_view, &MapView::zoomRequested, this,
            [this](int steps, QPoint at) { zoom(steps, m_view->mapTo(viewport(), at)); });
}

void MapArea::zoom(int steps, std::optional<QPoint> at)
{
    const auto& sizes = MapView::zoomSteps();
    const auto current = std::find(sizes.begin(), sizes.end(), m_view->cellSize());
    const int index = std::clamp(int(current - sizes.begin()) + steps, 0, int(sizes.size()) - 1);
    const int oldSize = m_view->cellSize();
    const int newSize = sizes[std::size_t(index)];
    if (newSize == oldSize)
        return;
    // The point under the mouse (or the middle of the view) stays where it is.
    const QPoint anchor = at.value_or(viewport()->rect().center());
    const QPointF mapPoint = QPointF(m_view->mapFrom(viewport(), anchor)) / oldSize;
    m_view->setCellSize(newSize);
    horizontalScrollBar()->setValue(int(mapPoint.x() * newSize) - anchor.x());
    verticalScrollBar()->setValue(int(mapPoint.y() * newSize) - anchor.y());
    emit zoomChanged(newSize);
}

void MapArea::showCell(CellPosition cell)
{
    const QPoint centre = m_view->cellCentre(cell);
    ensureVisible(centre.x(), centre.y(), viewport()->width() / 3, viewport()->height() / 3);
}

} // namespace virelda::editor
