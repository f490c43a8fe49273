// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map's tools, one class each behind one interface: each owns what its left mouse button
// does on the map and the preview it draws while a drag is under way. The view hands them the
// mouse; the right button, Alt+click and picking a transporter's destination stay the view's.

#include "Drawing.h"

#include <Qt>

#include <optional>
#include <vector>

class QPainter;

namespace virelda::editor {

class LevelDocument;
class MapView;

// What the window shows of a tool, and how it treats the palette's object.
struct ToolDescription {
    const char16_t* name; // with the menu's mnemonic: "&Zeichnen"
    const char16_t* tip;
    Qt::Key key;
    // Sets the palette's object on the map: choosing an object (palette key, eyedropper) from
    // a tool that does not switches to Zeichnen, and a bomb in the brush shows its blast.
    bool drawsWithBrush;
};

class MapTool {
public:
    explicit MapTool(MapView& view)
        : m_view(view)
    { }
    virtual ~MapTool() = default;
    MapTool(const MapTool&) = delete;
    MapTool& operator=(const MapTool&) = delete;

    // The left button on a cell a level file can name.
    virtual void press(CellPosition cell) = 0;
    // The mouse moved onto the cell with the left button down.
    virtual void drag(CellPosition /*cell*/) { }
    // The left button let go, over a cell of the map or not.
    virtual void release(std::optional<CellPosition> /*cell*/) { }
    // A shape or a move under way, which a right click ends.
    virtual bool busy() const { return false; }
    // Anything under way, which Esc ends.
    virtual bool underWay() const { return busy(); }
    virtual void cancel() { }
    // Under the links and the route.
    virtual void paintPreview(QPainter& /*painter*/) const { }
    // In place of the selection's frame; false leaves the frame to the view.
    virtual bool paintSelection(QPainter& /*painter*/) const { return false; }
    // The selection was set anew from outside the tool.
    virtual void selectionChanged() { }

    // Given by the map view's list of tools.
    const ToolDescription& description() const { return *m_description; }

protected:
    LevelDocument& document() const;
    // The start, a transporter and a sign go one at a time, whatever the tool: true when the
    // brush is one of them and the click placed it.
    bool placedOnItsOwn(CellPosition cell) const;

    MapView& m_view;

private:
    friend class MapView;
    const ToolDescription* m_description = nullptr;
};

// Zeichnen and Radieren: every cell the mouse passes over, one undo step a stroke.
class FreehandTool : public MapTool {
public:
    FreehandTool(MapView& view, bool erasing)
        : MapTool(view)
        , m_erasing(erasing)
    { }
    void press(CellPosition cell) override;
    void drag(CellPosition cell) override;
    void release(std::optional<CellPosition> cell) override;
    bool underWay() const override { return m_last.has_value(); }
    void cancel() override { m_last.reset(); }

private:
    void strokeTo(CellPosition cell);

    bool m_erasing;
    std::optional<CellPosition> m_last;
};

// Rechteck, Linie and Rahmen: dragged from corner to corner, shown before it is placed.
class ShapeTool : public MapTool {
public:
    enum class Shape { Rectangle, Line, Frame };
    ShapeTool(MapView& view, Shape shape)
        : MapTool(view)
        , m_shape(shape)
    { }
    void press(CellPosition cell) override;
    void drag(CellPosition cell) override;
    void release(std::optional<CellPosition> cell) override;
    bool busy() const override { return m_start.has_value(); }
    void cancel() override;
    void paintPreview(QPainter& painter) const override;

private:
    std::vector<CellPosition> cells() const;
    void showSize() const;

    Shape m_shape;
    std::optional<CellPosition> m_start;
    CellPosition m_end;
};

// Füllen: the area of like cells around the one clicked.
class FillTool : public MapTool {
public:
    using MapTool::MapTool;
    void press(CellPosition cell) override;
};

// Auswahl: a rectangle dragged open, or the selection dragged to another place.
class SelectTool : public MapTool {
public:
    using MapTool::MapTool;
    void press(CellPosition cell) override;
    void drag(CellPosition cell) override;
    void release(std::optional<CellPosition> cell) override;
    bool busy() const override { return m_start || m_grab; }
    void cancel() override;
    bool paintSelection(QPainter& painter) const override;
    void selectionChanged() override { m_grab.reset(); }

private:
    std::optional<CellPosition> m_start; // a rectangle being dragged open
    CellPosition m_end;
    std::optional<CellPosition> m_grab; // the selection is being dragged from here
    CellPosition m_moveTo;
};

} // namespace virelda::editor
