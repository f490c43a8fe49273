// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapOverlays.h"

#include "GermanWords.h"
#include "InventoryDialog.h"
#include "MapView.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace virelda::editor {
namespace {

// Alpha values decide how much of the map shows through. Fog at 175 hides far more than the
// reached tint at 60, and a blast's cleared cells at 170 stand out over its kept ones at 70.
const QColor Unreached(0, 0, 0, 120);
const QColor Reached(0x40, 0xE0, 0x60, 60);
const QColor Blastable(0xFF, 0x80, 0x20, 130);
const QColor BlastCleared(0xFF, 0x40, 0x20, 170);
const QColor BlastKept(0xFF, 0xD0, 0x40, 70);
const QColor BlastFrame(0xFF, 0xA0, 0x10);
const QColor Linked(0x30, 0xF0, 0xF0);
const QColor Unlinked(0xA0, 0xA0, 0xA0);
const QColor Fog(0, 0, 0, 175);
const QColor FigureFrame(0xFF, 0xE0, 0x30);

// Row-major index into a MapSize × MapSize vector, the layout seenOverMap fills; callers check
// that the cell lies on the map first.
std::size_t mapIndex(int x, int y)
{
    return std::size_t(y) * MapSize + std::size_t(x);
}

// The map's cells that `dirty` touches.
template <class Visit> void forCellsIn(const MapPainter& painter, QRect dirty, Visit&& visit)
{
    // Pixel edges are divided by the cell size and clamped to 0..MapLast, so a dirty rectangle
    // reaching past the map visits no cells beyond it. With 24-pixel cells, a dirty span from x =
    // 50 to x = 130 visits columns 2 to 5.
    const int size = painter.cellSize();
    const int left = std::max(0, dirty.left() / size), right = std::min(MapLast, dirty.right() / size);
    const int top = std::max(0, dirty.top() / size), bottom = std::min(MapLast, dirty.bottom() / size);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            visit(CellPosition{x, y});
}

// Each layer switch is checkable, because its checked state is what paint() tests; the same tip
// serves as status tip and tooltip.
QAction* layerAction(QObject* parent, const QString& text, const QKeySequence& key, const QString& tip)
{
    auto* action = new QAction(text, parent);
    action->setCheckable(true);
    action->setShortcut(key);
    action->setStatusTip(tip);
    action->setToolTip(tip);
    return action;
}

} // namespace

MapOverlays::MapOverlays(MapView& view)
    : QObject(&view)
    , m_view(view)
{
    m_reachAction = layerAction(
        this, QStringLiteral("&Erreichbarer Bereich"), QKeySequence(Qt::Key_F7),
        QStringLiteral("Abdunkeln, was die Figur vom Start aus nicht erreicht (oder von einem Feld aus, im Menü des "
                       "Feldes gewählt, mit gewählten Bomben, Schlüsseln und Lasern): gehend, mit Schlüsseln, Türen, "
                       "Schaltern und Transportern, ohne eine Bombe zu legen. Orange: Leichtwände, die eine Bombe "
                       "von dort sprengen würde."));
    m_blastAction = layerAction(this, QStringLiteral("S&prengbereich"), QKeySequence(Qt::Key_F8),
                                QStringLiteral("Beim Setzen einer Bombe und über einer Bombe die 3 \u00D7 3 Felder "
                                               "ihrer Explosion zeigen: rot, was sie wegsprengt, gelb, was bleibt"));
    m_laserAction = layerAction(this, QStringLiteral("&Laser-Verbindungen"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
                                QStringLiteral("Über einem Schalter die Laser zeigen, die er abschaltet, über einem "
                                               "Laser seine Schalter; grau, was nicht abgeschaltet wird"));
    m_fogAction = layerAction(this, QStringLiteral("Sicht über die ganze Ka&rte"), QKeySequence(Qt::SHIFT | Qt::Key_F6),
                              QStringLiteral("Die ganze Karte abdunkeln bis auf das, was die Figur vom Start aus "
                                             "sieht (oder von einem Feld aus, im Menü des Feldes gewählt)"));
    // Toggling any switch repaints the view at once, since the layers exist only while painting.
    for (QAction* action : actions())
        connect(action, &QAction::toggled, &m_view, qOverload<>(&QWidget::update));
    // Cells chosen on one level mean nothing on the next.
    connect(&m_view.document(), &LevelDocument::replaced, this, [this] {
        m_reachFrom.reset();
        m_sightFrom.reset();
        m_reachHeld = {};
    });
}

MapOverlays::~MapOverlays() = default;

// Stores the origin and inventory that reachableArea() keys its cache on, and checks the layer so
// the choice shows at once; the area itself is worked out on the next paint or request.
void MapOverlays::chooseReachFrom(CellPosition cell, const Inventory& held)
{
    m_reachFrom = cell;
    m_reachHeld = held;
    m_reachAction->setChecked(true);
    m_view.update();
}

// Clearing the chosen cell makes reachOrigin() fall back to the design's start, and the inventory
// goes back to empty to match.
void MapOverlays::reachFromStart()
{
    m_reachFrom.reset();
    m_reachHeld = {};
    m_view.update();
}

// A chosen cell wins; otherwise the design's start is used, and when that is absent too the layer
// has nothing to draw.
std::optional<CellPosition> MapOverlays::reachOrigin() const
{
    return m_reachFrom ? m_reachFrom : m_view.document().design().start;
}

// The level bytes are loaded into a headless game only when none is loaded yet or the document's
// revision has moved on, so repeated paints of an unchanged level reuse one loaded map.
const LevelMap& MapOverlays::loadedMap()
{
    const LevelDocument& document = m_view.document();
    if (!m_loaded || m_loadedRevision != document.revision()) {
        m_loaded = std::make_unique<HeadlessGame<>>();
        m_loaded->game.LoadLevelData(document.levelBytes());
        m_loadedRevision = document.revision();
    }
    return m_loaded->game.map();
}

// Recomputes only when the revision, origin or inventory differs from the stored key. Without an
// origin the area is emptied and the key dropped, so the next origin always triggers a fresh
// computation.
const ReachableArea& MapOverlays::reachableArea()
{
    const auto from = reachOrigin();
    if (!from) {
        m_reach = {};
        m_reachKey.reset();
        return m_reach;
    }
    // The inventory is part of the key, so choosing the same cell with a different inventory also
    // recomputes.
    const ReachKey key{m_view.document().revision(), *from, m_reachHeld};
    if (m_reachKey != key) {
        m_reach = editor::reachableArea(loadedMap(), *from, m_reachHeld);
        m_reachKey = key;
    }
    return m_reach;
}

void MapOverlays::chooseSightFrom(CellPosition cell)
{
    m_sightFrom = cell;
    m_fogAction->setChecked(true);
    m_view.update();
}

std::optional<CellPosition> MapOverlays::sightOrigin() const
{
    return m_sightFrom ? m_sightFrom : m_view.document().design().start;
}

// The sight preview answers for a square of Side × Side cells centred on the origin; this copies
// it into a whole-map vector, leaving every cell outside that square unseen.
std::vector<bool> MapOverlays::seenOverMap()
{
    std::vector<bool> seen(std::size_t(MapSize) * MapSize, false);
    const auto from = sightOrigin();
    if (!from)
        return seen;
    const LevelDocument& document = m_view.document();
    const auto block = m_sight.seenFrom(document.design(), document.revision(), *from);
    constexpr int Reach = SightPreview::Reach;
    // The block is indexed at (dy + Reach) * Side + (dx + Reach): the corner dx = dy = -Reach is
    // entry 0, and the origin itself is entry Reach * Side + Reach. isInMap takes the row before
    // the column.
    for (int dy = -Reach; dy <= Reach; ++dy)
        for (int dx = -Reach; dx <= Reach; ++dx)
            if (isInMap(from->y + dy, from->x + dx) &&
                block[std::size_t((dy + Reach) * SightPreview::Side + dx + Reach)])
                seen[mapIndex(from->x + dx, from->y + dy)] = true;
    return seen;
}

// Cells beyond the level file's area, and cells with no object, read as floor, so the blast and
// laser checks treat them as empty.
TileCode MapOverlays::tileAt(int x, int y) const
{
    if (!isLevelFileCell(x, y))
        return Tile::Floor;
    const auto& object = m_view.document().design().object(x, y);
    return object ? object->tile : TileCode(Tile::Floor);
}

// Each blast cell goes to exactly one of the two lists, according to whether blastClears holds for
// its tile.
MapOverlays::BlastMarks MapOverlays::blastMarks(CellPosition at) const
{
    BlastMarks marks;
    for (const CellPosition& cell : blastCells(at))
        (blastClears(tileAt(cell.x, cell.y)) ? marks.cleared : marks.kept).push_back(cell);
    return marks;
}

// A hovered switch lists every laser of its colour, each split by switchClears on that laser's own
// cell. A hovered laser lists every switch of its colour, but the test is made on the hovered
// laser, so all of its switches land in the same list. A tile that is neither gives empty lists.
MapOverlays::LaserLinks MapOverlays::laserLinks(CellPosition at) const
{
    LaserLinks links;
    const TileCode here = tileAt(at.x, at.y);
    const LaserColour switched = switchColour(here);
    const LaserColour beam = laserColour(here);
    if (switched == LaserColour::None && beam == LaserColour::None)
        return links;
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            const TileCode t = tileAt(x, y);
            if (switched != LaserColour::None && laserColour(t) == switched)
                (switchClears(switched, t, x, y) ? links.linked : links.unlinked).push_back({x, y});
            else if (beam != LaserColour::None && switchColour(t) == beam)
                (switchClears(beam, here, at.x, at.y) ? links.linked : links.unlinked).push_back({x, y});
        }
    }
    return links;
}

// The dialog opens on the last accepted answer; a cancel returns nothing and leaves that answer as
// it was.
std::optional<Inventory> MapOverlays::askInventory(const QString& title)
{
    InventoryDialog dialog(title, m_lastAsked, &m_view);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    m_lastAsked = dialog.inventory();
    return m_lastAsked;
}

// Each entry captures the clicked cell, so it acts on that cell whenever it is triggered.
void MapOverlays::addMenuEntries(QMenu& menu, CellPosition cell)
{
    menu.addAction(QStringLiteral("Von hier spielen mit …"), this, [this, cell] {
        if (const auto held = askInventory(QStringLiteral("Von hier spielen")))
            emit playRequested(cell, *held);
    });
    menu.addAction(QStringLiteral("Erreichbaren Bereich von hier zeigen …"), this, [this, cell] {
        const auto held = askInventory(QStringLiteral("Erreichbarer Bereich"));
        if (!held)
            return;
        chooseReachFrom(cell, *held);
        // The area is computed here rather than at the next paint, so the status message can
        // report the cell count and whether the exit is reached.
        const ReachableArea& area = reachableArea();
        emit m_view.message(
            QStringLiteral("Erreichbar von %1 mit %2: %3 Felder, %4")
                .arg(QString::fromStdString(cellText(cell.x, cell.y)), inventoryText(*held))
                .arg(area.count)
                .arg(area.exitReached ? QStringLiteral("der Ausgang auch") : QStringLiteral("nicht der Ausgang")));
    });
    // Offered only while a cell is chosen, since otherwise the layer already starts from the
    // start.
    if (m_reachFrom)
        menu.addAction(QStringLiteral("Erreichbaren Bereich vom Start zeigen"), this, [this] { reachFromStart(); });
    menu.addAction(QStringLiteral("Sicht von hier über die ganze Karte"), this,
                   [this, cell] { chooseSightFrom(cell); });
}

// True only while the brush is the bomb and the view is drawing with it, so the blast preview
// follows a bomb that is about to be placed.
bool MapOverlays::placingBomb() const
{
    return m_view.brush() == Tile::Bomb && m_view.drawsWithBrush();
}

// Reach and fog cover the map first. The blast and laser marks, which need a hovered cell, are
// drawn after them so they stay visible over the dimming.
void MapOverlays::paint(QPainter& painter, QRect dirty, std::optional<CellPosition> hover)
{
    if (m_reachAction->isChecked())
        paintReach(painter, dirty);
    if (m_fogAction->isChecked())
        paintFog(painter);
    if (!hover)
        return;
    if (m_blastAction->isChecked() && (placingBomb() || tileAt(hover->x, hover->y) == Tile::Bomb))
        paintBlast(painter, *hover);
    if (m_laserAction->isChecked())
        paintLaserLinks(painter, *hover);
}

void MapOverlays::paintReach(QPainter& painter, QRect dirty)
{
    // The area is fetched before the origin check; with no origin it is empty and nothing is
    // drawn.
    const ReachableArea& area = reachableArea();
    const auto from = reachOrigin();
    if (!from)
        return;
    const MapPainter& map = m_view.painter();
    // Only cells inside the dirty rectangle are tinted: green where reached, dark elsewhere.
    forCellsIn(map, dirty, [&](CellPosition cell) {
        painter.fillRect(map.cellRect(cell), area.contains(cell) ? Reached : Unreached);
    });
    // Light walls that a bomb placed from the reached area would blast get orange on top of the
    // dark tint.
    for (const CellPosition& wall : area.blastable)
        painter.fillRect(map.cellRect(wall), Blastable);
    // The pen is an eighth of a cell wide and at least 2 pixels: 3 at 24-pixel cells, 2 at 8.
    const int pen = std::max(2, map.cellSize() / 8);
    // The figure is drawn on a chosen origin only when it differs from the start, because the
    // start cell already shows the figure.
    if (m_reachFrom && !(m_reachFrom == m_view.document().design().start)) {
        painter.setOpacity(0.85);
        painter.drawPixmap(map.cellRect(*from).topLeft(), map.picture(Tile::Figure));
        painter.setOpacity(1.0);
    }
    painter.setPen(QPen(Reached.lighter(), pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(map.cellRect(*from));
}

void MapOverlays::paintBlast(QPainter& painter, CellPosition at) const
{
    const MapPainter& map = m_view.painter();
    const BlastMarks marks = blastMarks(at);
    // Starts empty: uniting an empty QRect with a cell's rectangle yields that rectangle, so the
    // frame ends as the bounding box of every marked cell.
    QRect block;
    for (const CellPosition& cell : marks.cleared) {
        painter.fillRect(map.cellRect(cell), BlastCleared);
        block = block.united(map.cellRect(cell));
    }
    for (const CellPosition& cell : marks.kept) {
        painter.fillRect(map.cellRect(cell), BlastKept);
        block = block.united(map.cellRect(cell));
    }
    painter.setPen(QPen(BlastFrame, std::max(2, map.cellSize() / 8)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(block);
}

void MapOverlays::paintLaserLinks(QPainter& painter, CellPosition at) const
{
    const LaserLinks links = laserLinks(at);
    if (links.linked.empty() && links.unlinked.empty())
        return;
    const MapPainter& map = m_view.painter();
    const int pen = std::max(2, map.cellSize() / 8);
    // Lines from the object under the mouse, as long as they stay few enough to follow.
    constexpr std::size_t MostLines = 40;
    // Fills each cell with its colour at alpha 90 and frames it. A line from the hovered cell is
    // drawn only when that list has at most MostLines cells, and each list is counted on its own.
    auto mark = [&](const std::vector<CellPosition>& cells, const QColor& colour, Qt::PenStyle style) {
        QColor fill = colour;
        fill.setAlpha(90);
        for (const CellPosition& cell : cells) {
            painter.fillRect(map.cellRect(cell), fill);
            if (cells.size() <= MostLines) {
                painter.setPen(QPen(colour, 1.5, style));
                painter.drawLine(QRectF(map.cellRect(at)).center(), QRectF(map.cellRect(cell)).center());
            }
            painter.setPen(QPen(colour, pen, style));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(map.cellRect(cell));
        }
    };
    // Unlinked cells are drawn first so that linked ones paint over them.
    mark(links.unlinked, Unlinked, Qt::DashLine);
    mark(links.linked, Linked, Qt::SolidLine);
    // A white frame marks the hovered object itself, drawn last so that no other mark hides it.
    painter.setPen(QPen(Qt::white, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(map.cellRect(at));
}

void MapOverlays::paintFog(QPainter& painter)
{
    const auto from = sightOrigin();
    if (!from)
        return;
    const std::vector<bool> seen = seenOverMap();
    const MapPainter& map = m_view.painter();
    // The hidden region starts as the whole map, from cell (0, 0) to (MapLast, MapLast); seen
    // cells and the origin are cut out of it.
    QRegion hidden(map.cellRect({0, 0}).united(map.cellRect({MapLast, MapLast})));
    for (int y = from->y - SightPreview::Reach; y <= from->y + SightPreview::Reach; ++y)
        for (int x = from->x - SightPreview::Reach; x <= from->x + SightPreview::Reach; ++x)
            if (isInMap(y, x) && (seen[mapIndex(x, y)] || (x == from->x && y == from->y)))
                hidden -= map.cellRect({x, y});
    // The clip confines the fog fill to the hidden region. Save and restore keep that clip away
    // from the figure and frame drawn next and from any later layer.
    painter.save();
    painter.setClipRegion(hidden, Qt::IntersectClip);
    painter.fillRect(hidden.boundingRect(), Fog);
    painter.restore();
    // The figure at 85 percent opacity and a yellow frame mark the origin on top of the fog.
    painter.setOpacity(0.85);
    painter.drawPixmap(map.cellRect(*from).topLeft(), map.picture(Tile::Figure));
    painter.setOpacity(1.0);
    painter.setPen(QPen(FigureFrame, std::max(2, map.cellSize() / 8)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(map.cellRect(*from));
}

} // namespace virelda::editor
