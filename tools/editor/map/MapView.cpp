// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapView.h"

#include "ClipboardPiece.h"
#include "GermanWords.h"
#include "LevelMap.h"
#include "LevelText.h"
#include "MapOverlays.h"
#include "MapTools.h"
#include "ObjectNames.h"
#include "SignDialog.h"
#include "StampTool.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace virelda::editor {
namespace {

// Beside the piece's text, the editor puts on the clipboard which of its transporters keep
// their target (cells counted from the piece's corner, "x y" a line): the text alone cannot
// tell a target counted from the corner from one near the map's own corner.
const QString KeptTargetsFormat = QStringLiteral("application/x-virelda-kept-targets");

// Writes one "x y" line per kept target, so the cells (2, 0) and (5, 3) become "2 0\n5 3\n". An
// empty list gives empty data, which keptTargetsOf reads back as an empty list rather than as
// none.
QByteArray keptTargetsData(const std::vector<CellPosition>& cells)
{
    QByteArray data;
    for (const CellPosition& cell : cells)
        data += QByteArray::number(cell.x) + ' ' + QByteArray::number(cell.y) + '\n';
    return data;
}

// Returns none only when the clipboard lacks this format, for example text copied from another
// program. That lets placePiece tell "nothing known" apart from "no target kept". Lines that are
// not exactly two integers are skipped, including the empty one after the final newline.
std::optional<std::vector<CellPosition>> keptTargetsOf(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(KeptTargetsFormat))
        return std::nullopt;
    std::vector<CellPosition> cells;
    for (const QByteArray& line : mime->data(KeptTargetsFormat).split('\n')) {
        const QList<QByteArray> numbers = line.split(' ');
        bool xOk = false, yOk = false;
        if (numbers.size() == 2) {
            const int x = numbers[0].toInt(&xOk), y = numbers[1].toInt(&yOk);
            if (xOk && yOk)
                cells.push_back({x, y});
        }
    }
    return cells;
}

// One instantiation per tool, with the constructor's extra arguments fixed at compile time, so the
// table can hold plain function pointers.
template <typename ToolClass, auto... Arguments> std::unique_ptr<MapTool> makeTool(MapView& view)
{
    return std::make_unique<ToolClass>(view, Arguments...);
}

// The tools: a new one is a MapTool subclass, its name in MapView::Tool and a line here.
struct ToolKind {
    // Also the index of the tool's object in m_toolObjects.
    MapView::Tool tool;
    ToolDescription description;
    // Called once per entry, by the constructor.
    std::unique_ptr<MapTool> (*make)(MapView& view);
};
// The order here is the order toolList hands to the window. The constructor stores each object at
// the index of its tool value, so those values must stay below the table's size; at() throws
// std::out_of_range otherwise.
const ToolKind ToolKinds[] = {
    {MapView::Tool::Draw,
     {u"&Zeichnen", u"Mit gedrückter Maustaste Felder mit dem gewählten Objekt belegen", Qt::Key_1, true},
     makeTool<FreehandTool, false>},
    {MapView::Tool::Erase,
     {u"&Radieren", u"Mit gedrückter Maustaste Felder leeren", Qt::Key_2, false},
     makeTool<FreehandTool, true>},
    {MapView::Tool::Rectangle,
     {u"R&echteck", u"Ein Rechteck mit dem gewählten Objekt füllen", Qt::Key_3, true},
     makeTool<ShapeTool, ShapeTool::Shape::Rectangle>},
    {MapView::Tool::Line,
     {u"&Linie", u"Eine gerade Linie aus dem gewählten Objekt ziehen, etwa für Wände", Qt::Key_4, true},
     makeTool<ShapeTool, ShapeTool::Shape::Line>},
    {MapView::Tool::Frame,
     {u"Ra&hmen", u"Den Rand eines Rechtecks mit dem gewählten Objekt belegen, etwa für einen Raum", Qt::Key_5, true},
     makeTool<ShapeTool, ShapeTool::Shape::Frame>},
    {MapView::Tool::Fill,
     {u"&Füllen", u"Eine zusammenhängende Fläche gleicher Felder mit dem gewählten Objekt füllen", Qt::Key_6, true},
     makeTool<FillTool>},
    {MapView::Tool::Select,
     {u"&Auswahl", u"Ein Rechteck auswählen; ziehen verschiebt es, Strg+C/X/V und Entf wirken darauf", Qt::Key_7,
      false},
     makeTool<SelectTool>},
    {MapView::Tool::Stamp,
     {u"S&tempel", u"Den im Fenster Stempel gewählten Stempel setzen; X und Y spiegeln, Z und Umschalt+Z drehen ihn",
      Qt::Key_8, false},
     makeTool<StampTool>},
};

} // namespace

// Copies each kind's tool and description in table order.
std::vector<MapView::ToolEntry> MapView::toolList()
{
    std::vector<ToolEntry> list;
    for (const ToolKind& kind : ToolKinds)
        list.push_back({kind.tool, kind.description});
    return list;
}

MapView::MapView(LevelDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_painter(document)
    , m_overlays(new MapOverlays(*this))
{
    // Sizes the list to the table, so at() below finds a slot for each tool value.
    m_toolObjects.resize(std::size(ToolKinds));
    for (const ToolKind& kind : ToolKinds) {
        std::unique_ptr<MapTool>& slot = m_toolObjects.at(std::size_t(kind.tool));
        slot = kind.make(*this);
        // The pointer refers into the static table, so it stays valid for as long as the tool
        // lives. The friend declaration in MapTool allows setting it here.
        slot->m_description = &kind.description;
    }
    // Mouse tracking delivers moves with no button held, so the hover mark and the status text
    // follow the mouse.
    setMouseTracking(true);
    // Strong focus lets Esc and the other keys reach keyPressEvent. mousePressEvent also takes the
    // focus on every click.
    setFocusPolicy(Qt::StrongFocus);
    // The view paints its whole rectangle itself, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // editSign takes its text through this function and gets nothing when it is unset. By default
    // it runs a modal SignDialog and returns none unless the dialog is accepted.
    askSignText = [this](const QString& current) -> std::optional<QString> {
        SignDialog dialog(current, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.text();
    };
    // Any change to the cells makes the shown route, the set bombs and the marked cells stale, so
    // all three are dropped.
    connect(&m_document, &LevelDocument::cellsChanged, this, [this] {
        // A route belongs to the level it was found in.
        m_painter.route.clear();
        m_painter.bombsSet.clear();
        m_painter.marked.clear();
        update();
        // The cell under the mouse may hold something else now, and its tooltip with it.
        if (m_hover)
            emit cellHovered(describeCell(*m_hover));
        // The tooltip is hidden only if its text would now differ, for example when a sign's text
        // was changed or the sign was erased.
        if (QToolTip::isVisible() && QToolTip::text() != tipText(m_tipCell))
            QToolTip::hideText();
    });
    // When the document's file changes, picking and any tool action are cancelled, because their
    // cells belong to the previous level.
    connect(&m_document, &LevelDocument::fileChanged, this, [this] { cancel(); });
    // Runs the clamp and fixes the widget's size once, using the painter's current cell size.
    setCellSize(cellSize());
}

MapView::~MapView() = default;

// Cell sizes in pixels. setCellSize only clamps to the first and last step, 4 and 48, so sizes
// between steps are also accepted.
const std::vector<int>& MapView::zoomSteps()
{
    static const std::vector<int> steps{4, 6, 8, 12, 16, 24, 32, 48};
    return steps;
}

// Cancelling first keeps the old tool's drag or a pending destination pick from finishing under
// the new tool. Only Auswahl keeps a selection.
void MapView::setTool(Tool tool)
{
    cancel();
    m_tool = tool;
    if (tool != Tool::Select)
        setSelection(std::nullopt);
}

// Changing the brush cancels a shape under way, because ShapeTool reads the brush again at release
// and would otherwise place something other than its preview.
void MapView::setBrush(TileCode tile)
{
    cancel();
    m_brush = tile;
}

// With the clamp, 50 becomes 48 and 2 becomes 4. The widget's size is fixed to exactly MapSize
// cells each way.
void MapView::setCellSize(int pixels)
{
    const int size = std::clamp(pixels, zoomSteps().front(), zoomSteps().back());
    m_painter.setCellSize(size);
    setFixedSize(MapSize * size, MapSize * size);
    update();
}

void MapView::setGridVisible(bool on)
{
    m_painter.grid = on;
    update();
}

void MapView::setLinksVisible(bool on)
{
    m_painter.links = on;
    update();
}

void MapView::setMarkedCells(std::vector<CellPosition> cells)
{
    m_painter.marked = std::move(cells);
    update();
}

void MapView::setRouteScene(const RouteScene* scene)
{
    // The scene is copied, so the caller's pointer need not outlive the call.
    m_painter.scene = scene ? std::optional(*scene) : std::nullopt;
    update();
}

void MapView::setSightVisible(bool on)
{
    m_painter.sight = on;
    update();
}

// The route and the set bombs are replaced together, and cellsChanged clears them together.
void MapView::setRoute(std::vector<CellPosition> route, std::vector<CellPosition> bombsSet)
{
    m_painter.route = std::move(route);
    m_painter.bombsSet = std::move(bombsSet);
    update();
}

// Negative coordinates are rejected before dividing, because integer division rounds toward zero
// and -5 / 8 would give cell 0. With 8-pixel cells, the point (20, 35) is cell (2, 4). isInMap
// takes the row first.
std::optional<CellPosition> MapView::cellAt(QPoint point) const
{
    if (point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const CellPosition cell{point.x() / cellSize(), point.y() / cellSize()};
    if (!isInMap(cell.y, cell.x))
        return std::nullopt;
    return cell;
}

// The checks run in this order: the map's extra row and column, then the start, which is reported
// whatever object lies there, then an empty cell, then the object's name. A transporter adds its
// destination; a sign adds its text in German quotes.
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

// The hover mark is painted last, so it sits on top of everything else. A destination pick
// replaces the tool's preview. The view draws its plain selection frame only when the tool
// declines to.
void MapView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_painter.paintCells(painter, event->rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_picking)
        paintPicking(painter);
    else
        currentTool().paintPreview(painter);
    m_painter.paintOverlays(painter);
    m_overlays->paint(painter, event->rect(), m_hover);
    if (!currentTool().paintSelection(painter) && m_selection)
        m_painter.paintSelection(painter, *m_selection);
    if (m_painter.sight && m_hover)
        m_painter.paintSight(painter, *m_hover);
    if (m_hover)
        m_painter.paintHover(painter, *m_hover);
}

// The dash width grows with the cell size but never drops below 2 pixels: 8-pixel cells give 2 and
// 48-pixel cells give 6.
void MapView::paintPicking(QPainter& painter) const
{
    // The transporter being placed, and its link to the cell under the mouse.
    painter.drawPixmap(cellRect(*m_picking).topLeft(), m_painter.picture(Tile::Transporter));
    if (m_hover) {
        painter.setPen(QPen(LinkColour, std::max(2, cellSize() / 8), Qt::DashLine));
        painter.drawLine(cellCentre(*m_picking), cellCentre(*m_hover));
    }
}

// Nothing is written yet. The next left click goes to finishPicking, and Esc or a right click
// cancels through cancel().
void MapView::pickDestination(CellPosition transporter)
{
    if (!isLevelFileCell(transporter.x, transporter.y))
        return;
    m_picking = transporter;
    emit prompt(QStringLiteral("Ziel des Transporters bei %1 anklicken (Esc bricht ab)").arg(cellName(transporter)));
    update();
}

// A click on column or row 100 keeps picking going and repeats the prompt. m_picking is reset
// before the paint, so the repaint no longer draws the picking link.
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

// The dialog is pre-filled only when the cell already holds a sign. Cancelling, or any text that
// signTextProblem objects to, leaves the map unchanged. A sign's two destination values are
// written as 0.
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

// An empty cell emits none. The start reports Floor, the brush with which placedOnItsOwn places
// the start, so the eyedropper hands back a brush that puts the start again.
void MapView::takeBrushFrom(CellPosition cell)
{
    if (!isLevelFileCell(cell.x, cell.y))
        return;
    const LevelDesign& design = m_document.design();
    const auto& object = design.object(cell.x, cell.y);
    if (!object) {
        emit brushTaken(std::nullopt);
        return;
    }
    emit brushTaken(design.start == cell ? TileCode(Tile::Floor) : object->tile);
}

// Trims the rectangle to file cells, so left -3 and right 120 become 0 and 99. A rectangle left
// empty after trimming counts as no selection. An unchanged selection returns early, so the tool
// and the listeners hear only real changes, and the tool hears first.
void MapView::setSelection(std::optional<CellRect> rect)
{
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
    currentTool().selectionChanged();
    emit selectionChanged(m_selection.has_value());
    update();
}

void MapView::setStamp(std::optional<Stamp> stamp)
{
    m_stamp = std::move(stamp);
    update();
}

void MapView::selectAll()
{
    setSelection(CellRect({0, 0}, {LevelFileCells - 1, LevelFileCells - 1}));
}

// The text goes out for other programs and for paste, and the kept targets travel in their own
// format beside it. QClipboard takes ownership of the mime data.
void MapView::copySelection() const
{
    if (!m_selection)
        return;
    const PieceText piece = pieceText(m_document.design(), *m_selection);
    auto* mime = new QMimeData;
    // The clipboard holds text; the level file's bytes are code page 1252.
    mime->setText(QString::fromStdString(toUtf8(decodeLevelText(piece.text))));
    mime->setData(KeptTargetsFormat, keptTargetsData(piece.keptTargets));
    QApplication::clipboard()->setMimeData(mime);
}

// Copying comes first, so the clipboard receives the cells before they are cleared. All the cells
// are cleared in one replaceCells call.
void MapView::cutSelection()
{
    if (!m_selection)
        return;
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

// The piece is placed at the hovered file cell if there is one, else at the selection's top-left
// corner, else at (0, 0).
void MapView::paste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) {
        emit message(QStringLiteral("Die Zwischenablage enthält keinen Text."));
        return;
    }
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
    // The kept targets come from the same clipboard and are none when the text came from
    // elsewhere.
    const PlacedPiece piece = placePiece(*bytes, at, keptTargetsOf(QApplication::clipboard()->mimeData()));
    // Pasting is all or nothing: a single object or target out of range rejects the whole piece.
    if (piece.leftOut > 0) {
        emit message(QStringLiteral(
                         "Nichts eingefügt: %1 Objekt(e) oder Ziel(e) lägen außerhalb der Spalten und Zeilen 0 bis 99.")
                         .arg(piece.leftOut));
        return;
    }
    // The piece's start cell is not written as an object; the start is passed to replaceCells on
    // its own.
    std::vector<CellEdit> edits;
    for (std::size_t i = 0; i < piece.cells.size(); ++i)
        if (!(piece.start == piece.cells[i]))
            edits.push_back({piece.cells[i], piece.objects[i]});
    m_document.replaceCells(edits, piece.start, QStringLiteral("Einfügen"));
    // Selects what was pasted, so it can be moved or deleted at once.
    setSelection(piece.covered);
    if (piece.keptTarget == 1)
        emit message(QStringLiteral("Eingefügt. Ein Transporter behält sein Ziel außerhalb des eingefügten Stücks."));
    else if (piece.keptTarget > 1)
        emit message(QStringLiteral("Eingefügt. %1 Transporter behalten ihr Ziel außerhalb des eingefügten Stücks.")
                         .arg(piece.keptTarget));
}

// A zero offset does nothing, for example a selection grabbed and released on the same cell.
// movedSelection fills in the refusal whenever it refuses.
void MapView::moveSelection(int dx, int dy)
{
    if (!m_selection || (dx == 0 && dy == 0))
        return;
    QString refusal;
    const std::optional<ReshapedSelection> moved = movedSelection(m_document.design(), *m_selection, dx, dy, refusal);
    if (!moved) {
        emit message(refusal);
        return;
    }
    m_document.replaceCells(moved->edits, moved->start, QStringLiteral("Auswahl verschieben"));
    setSelection(moved->covered);
}

void MapView::cancel()
{
    // Read before the reset, so the prompt is cleared only if a pick had shown one.
    const bool wasPicking = m_picking.has_value();
    m_picking.reset();
    currentTool().cancel();
    if (wasPicking)
        emit prompt(QString());
    update();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const auto cell = cellAt(event->position().toPoint());
    // A click outside the map cells is ignored for every button.
    if (!cell)
        return;
    // Taken before any branch runs, so a right click that ends something under way does not also
    // act as the eyedropper.
    const bool busy = m_picking || currentTool().busy();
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
    // During a pick, a left click always chooses the destination, even with Alt held.
    if (m_picking) {
        finishPicking(*cell);
        return;
    }
    if (event->modifiers() & Qt::AltModifier) {
        takeBrushFrom(*cell);
        return;
    }
    // Tools receive only cells a level file can name, as MapTool::press expects.
    if (!isLevelFileCell(cell->x, cell->y)) {
        emit prompt(QStringLiteral("Spalte und Zeile 100 kann eine Leveldatei nicht nennen."));
        return;
    }
    currentTool().press(*cell);
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const auto cell = cellAt(event->position().toPoint());
    if (cell != m_hover)
        setHover(cell);
    // The hover updates with or without a button held. A drag reaches the tool only over map
    // cells, so a mouse outside the map leaves the tool's last end in place.
    if (cell && (event->buttons() & Qt::LeftButton))
        currentTool().drag(*cell);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release outside the map passes none.
    currentTool().release(cellAt(event->position().toPoint()));
}

void MapView::contextMenuEvent(QContextMenuEvent* event)
{
    // A plain right click was the eyedropper; the menu comes with Shift or from the keyboard.
    if (event->reason() == QContextMenuEvent::Mouse && !(event->modifiers() & Qt::ShiftModifier))
        return;
    // A menu opened from the keyboard uses the hovered cell, else the selection's corner.
    std::optional<CellPosition> cell = event->reason() == QContextMenuEvent::Mouse ? cellAt(event->pos()) : m_hover;
    if (!cell && m_selection)
        cell = m_selection->topLeft();
    if (!cell || !isLevelFileCell(cell->x, cell->y))
        return;
    showContextMenu(*cell,
                    event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(cellCentre(*cell)));
}

// The menu is built anew for each call. Each action captures the cell by value, so it still acts
// on that cell after exec returns. The selection's actions are added only when the cell lies
// inside the selection.
void MapView::showContextMenu(CellPosition cell, QPoint globalPos)
{
    const auto& object = m_document.design().object(cell.x, cell.y);
    QMenu menu(this);
    menu.addSection(cellName(cell));
    menu.addAction(QStringLiteral("Von hier spielen"), this, [this, cell] { emit playFromRequested(cell); });
    m_overlays->addMenuEntries(menu, cell);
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
    if (m_selection && m_selection->contains(cell) && !m_selectionActions.isEmpty()) {
        menu.addSection(QStringLiteral("Auswahl"));
        menu.addActions(m_selectionActions);
    }
    menu.exec(globalPos);
}

// The first Esc ends a pick or a tool action, and only a later Esc clears the selection. Any other
// key goes to QWidget, so it can propagate to the parent.
void MapView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (m_picking || currentTool().underWay())) {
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
        // Only the sign of the vertical delta counts, so one wheel notch, or any burst from smooth
        // scrolling, steps one zoom level. Ctrl+wheel is accepted even at zero, so the event does
        // not propagate to a parent and scroll it.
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
    // Clears the hover so the mark and the status text do not stay behind once the mouse has left.
    setHover(std::nullopt);
    QWidget::leaveEvent(event);
}

// Always emits and repaints; the callers check first that the cell changed.
void MapView::setHover(std::optional<CellPosition> cell)
{
    m_hover = cell;
    emit cellHovered(cell ? describeCell(*cell) : QString());
    update();
}

// Only signs and transporters get a tooltip. cellsChanged compares against this text to decide
// whether a visible tip is still right.
QString MapView::tipText(std::optional<CellPosition> cell) const
{
    if (!cell)
        return {};
    const auto& object = m_document.design().object(cell->x, cell->y);
    if (!object || (object->tile != Tile::Sign && object->tile != Tile::Transporter))
        return {};
    return describeCell(*cell);
}

// The same hover update mouseMoveEvent does, for a point in the view's coordinates, without
// involving any tool.
void MapView::hoverAt(QPoint point)
{
    if (const auto cell = cellAt(point); cell != m_hover)
        setHover(cell);
}

// The tooltip event is handled here in full and returns true, so QWidget shows nothing of its own.
// m_tipCell records the cell the tip belongs to for cellsChanged. Passing the cell's rectangle
// makes Qt hide the tip once the mouse leaves that cell.
bool MapView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto cell = cellAt(help->pos());
        const auto& object = cell ? m_document.design().object(cell->x, cell->y) : std::nullopt;
        m_tipCell = object && (object->tile == Tile::Sign || object->tile == Tile::Transporter) ? cell : std::nullopt;
        if (m_tipCell)
            QToolTip::showText(help->globalPos(), tipText(m_tipCell), this, cellRect(*cell));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace virelda::editor
