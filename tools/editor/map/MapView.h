// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole 101 x 101 map drawn with the game's tile pictures (MapPainter), zoomable, with a
// grid, the transporters' links and the route the check found. The mouse draws with the
// palette's object through the chosen tool (MapTools): freehand, as a filled or hollow
// rectangle, as a line or by filling an area; the start, transporters (a second click picks
// the destination) and signs (their text is asked for) are placed one by one. A rectangle
// selection is copied, cut, pasted, deleted and moved by dragging. Right click or Alt+click
// takes the object under the mouse into the brush.

#include "Drawing.h"
#include "LevelDocument.h"
#include "MapPainter.h"
#include "MapTools.h"
#include "Reshape.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace virelda::editor {

class MapOverlays;

class MapView : public QWidget {
    Q_OBJECT
public:
    enum class Tool { Draw, Erase, Rectangle, Line, Frame, Fill, Select, Stamp };

    explicit MapView(LevelDocument& document, QWidget* parent = nullptr);
    ~MapView() override;

    LevelDocument& document() const { return m_document; }
    const MapPainter& painter() const { return m_painter; }
    // The layers of the View menu that show what the rules make of the level.
    MapOverlays& overlays() const { return *m_overlays; }

    Tool tool() const { return m_tool; }
    void setTool(Tool tool);
    // Every tool, in the tool bar's order, with what the window shows of it: one list in
    // MapView.cpp names, describes and makes them.
    struct ToolEntry {
        Tool tool;
        const ToolDescription& description;
    };
    static std::vector<ToolEntry> toolList();
    // The chosen tool sets the palette's object on the map.
    bool drawsWithBrush() const { return currentTool().description().drawsWithBrush; }
    TileCode brush() const { return m_brush; }
    void setBrush(TileCode tile);

    // Pixels a cell is wide; one of zoomSteps().
    int cellSize() const { return m_painter.cellSize(); }
    void setCellSize(int pixels);
    static const std::vector<int>& zoomSteps();

    bool gridVisible() const { return m_painter.grid; }
    void setGridVisible(bool on);
    void setLinksVisible(bool on);
    // Around the mouse: the game's 15 x 11 view and what the figure sees standing there.
    bool sightVisible() const { return m_painter.sight; }
    void setSightVisible(bool on);
    void setRoute(std::vector<CellPosition> route, std::vector<CellPosition> bombsSet = {});
    const std::vector<CellPosition>& route() const { return m_painter.route; }
    // A step of a way, as the route bar shows it; nullptr ends it.
    void setRouteScene(const RouteScene* scene);
    const std::optional<RouteScene>& routeScene() const { return m_painter.scene; }
    // Cells the check points at, such as those of a soft-lock.
    void setMarkedCells(std::vector<CellPosition> cells);
    const std::vector<CellPosition>& markedCells() const { return m_painter.marked; }

    QRect cellRect(CellPosition cell) const { return m_painter.cellRect(cell); }
    QPoint cellCentre(CellPosition cell) const { return cellRect(cell).center(); }
    // Any cell of the map, column and row 100 included.
    std::optional<CellPosition> cellAt(QPoint point) const;
    std::optional<CellPosition> hoveredCell() const { return m_hover; }
    // The map moved under a resting mouse: the cell under it is the one at this point.
    void hoverAt(QPoint point);

    // After a transporter is placed, the next click picks its destination.
    bool isPickingDestination() const { return m_picking.has_value(); }
    void pickDestination(CellPosition transporter);
    void cancel();
    void editSign(CellPosition cell);
    // The eyedropper: the object on the cell becomes the brush (brushTaken).
    void takeBrushFrom(CellPosition cell);

    // The selection, each change one undo step.
    const std::optional<CellRect>& selection() const { return m_selection; }
    void setSelection(std::optional<CellRect> rect);
    void selectAll();
    void copySelection() const;
    void cutSelection();
    void deleteSelection();
    // Pastes the clipboard's level text with its corner at the cell under the mouse, else at
    // the selection's corner, else at column 0, row 0; the pasted piece is selected.
    void paste();
    // Moves what the selection holds by so many cells; empty cells of it leave the cells they
    // land on as they are. Transporter targets within it go along, also those of transporters
    // outside that lead into it; nothing moves when something would leave the map.
    void moveSelection(int dx, int dy);
    // Offered in the menu of a cell within the selection: mirror, rotate, save as a stamp.
    void setSelectionActions(QList<QAction*> actions) { m_selectionActions = std::move(actions); }

    // What the Stempel tool sets; the mirror and rotate keys turn it.
    const std::optional<Stamp>& stamp() const { return m_stamp; }
    void setStamp(std::optional<Stamp> stamp);

    // What a cell holds, in German, for the status bar.
    QString describeCell(CellPosition cell) const;

    // While a shape or a selection is dragged open: its size, in the prompt; empty ends it.
    void showDragSize(const QString& text) { emit prompt(text); }
    void showDragSize(const CellRect& rect)
    {
        emit prompt(QStringLiteral("%1 \u00D7 %2 Felder").arg(rect.width()).arg(rect.height()));
    }

    // A freehand stroke begins: its edits make one undo step.
    void beginStroke() { ++m_stroke; }
    int stroke() const { return m_stroke; }

    // Asks for a sign's text; the sign dialog unless a test puts its own here.
    std::function<std::optional<QString>(const QString& current)> askSignText;

signals:
    void cellHovered(const QString& description);
    void prompt(const QString& text);  // what the next click does; empty when nothing special
    void message(const QString& text); // a passing note for the status bar
    void zoomRequested(int steps, QPoint at);
    // The eyedropper took this object; nothing for an empty cell.
    void brushTaken(std::optional<TileCode> tile);
    void playFromRequested(CellPosition cell);
    void selectionChanged(bool any);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    MapTool& currentTool() const { return *m_toolObjects[std::size_t(m_tool)]; }
    void setHover(std::optional<CellPosition> cell);
    void paintPicking(QPainter& painter) const;
    void finishPicking(CellPosition destination);
    void showContextMenu(CellPosition cell, QPoint globalPos);
    // A sign's or a transporter's tooltip; empty for any other cell.
    QString tipText(std::optional<CellPosition> cell) const;

    LevelDocument& m_document;
    MapPainter m_painter;
    Tool m_tool = Tool::Draw;
    std::vector<std::unique_ptr<MapTool>> m_toolObjects; // one for each Tool, at its place
    TileCode m_brush = Tile::Wall;
    int m_stroke = 0;
    std::optional<CellPosition> m_hover;
    std::optional<CellPosition> m_tipCell; // whose tooltip was shown last
    std::optional<CellPosition> m_picking; // the transporter whose destination is next
    std::optional<CellRect> m_selection;
    QList<QAction*> m_selectionActions;
    std::optional<Stamp> m_stamp;
    MapOverlays* m_overlays;
};

} // namespace virelda::editor
