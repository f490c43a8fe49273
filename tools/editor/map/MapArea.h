// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map view in its scroll area.

#include "MapView.h"

#include <QScrollArea>

#include <optional>

namespace virelda::editor {

// The map in a scroll area that zooms around the mouse. Around the map lies a margin of
// three quarters of the window, so that the point under the mouse stays where it is at every
// zoom, even where the whole map is smaller than the window; scrolled to its end, a quarter
// of the window still shows the map (all of it where it is smaller). The middle button, or
// the left one while Space is held, drags the map about; Umschalt and the wheel scroll
// sideways.
class MapArea : public QScrollArea {
    Q_OBJECT
public:
    explicit MapArea(LevelDocument& document, QWidget* parent = nullptr);
    MapView* view() const { return m_view; }
    void zoom(int steps, std::optional<QPoint> at = std::nullopt); // at: in the viewport
    void showCell(CellPosition cell);
    // The whole map at the largest zoom that shows all of it.
    void fitToWindow();
    // The level (levelFrame) at the largest zoom that shows all of it, in the middle.
    void fitToLevel();
    // fitToLevel now, or, before the window is shown, once it is and the map area has its size.
    void fitToLevelWhenShown();
    // The cells at the largest zoom that shows all of them, in the middle of the window.
    void fitCells(const CellRect& cells);
    // The whole cell lies in the window.
    bool isCellVisible(CellPosition cell) const;
    // The part of the map in the window, in cells (fractions of them at its edges).
    QRectF shownCells() const;
    // Scrolls the cell to the middle of the window.
    void centreOn(QPointF cell);

signals:
    void zoomChanged(int cellSize);
    // Scrolled, zoomed or resized: shownCells() has changed.
    void shownChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeMap();
    // Scrolls so that the map's pixel lies under the viewport's point.
    void scrollTo(QPointF mapPixel, QPoint viewportPoint);

    // The map's and the margin's mouse, while they pan; true when the event was used.
    bool pan(QEvent* event);
    void setSpaceHeld(bool held);

    QWidget* m_canvas;
    MapView* m_view;
    bool m_spaceHeld = false;
    bool m_fitWhenShown = false;
    std::optional<QPointF> m_panFrom; // where the panning mouse was pressed, on the screen
    QPoint m_panScroll;               // the scroll bars then
};

} // namespace virelda::editor
