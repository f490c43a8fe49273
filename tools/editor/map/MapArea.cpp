// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapArea.h"

#include "LevelMap.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace virelda::editor {

// m_canvas is declared before m_view, so it exists when the view is made its child. setWidget
// hands the canvas to the scroll area.
MapArea::MapArea(LevelDocument& document, QWidget* parent)
    : QScrollArea(parent)
    , m_canvas(new QWidget)
    , m_view(new MapView(document, m_canvas))
{
    setWidget(m_canvas);
    // The canvas keeps the fixed size placeMap gives it instead of following the viewport.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    // The view reports the point in its own coordinates; zoom expects viewport coordinates.
    connect(m_view, &MapView::zoomRequested, this,
            [this](int steps, QPoint at) { zoom(steps, m_view->mapTo(viewport(), at)); });
    // placeMap sets the scroll ranges first; otherwise this scroll would be clamped to zero.
    placeMap();
    scrollTo({0, 0}, {0, 0});
    // Scrolled or zoomed, the mouse rests over another cell; the status bar follows it.
    auto followMouse = [this] {
        // Scrolling sends no mouse event, so the cursor's screen position is read directly.
        const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
        if (viewport()->underMouse() && viewport()->rect().contains(mouse))
            m_view->hoverAt(m_view->mapFrom(viewport(), mouse));
    };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, followMouse);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, followMouse);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &MapArea::shownChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &MapArea::shownChanged);
    connect(this, &MapArea::zoomChanged, this, &MapArea::shownChanged);
    // Both the view and the margin's canvas are filtered, so panning also works over the margin.
    m_view->installEventFilter(this);
    m_canvas->installEventFilter(this);
}

bool MapArea::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only an unmodified Space on the view is taken; everything else passes on.
        if (watched != m_view || key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            break;
        // Auto-repeats are still consumed, so the view never sees Space at all.
        if (!key->isAutoRepeat())
            setSpaceHeld(event->type() == QEvent::KeyPress);
        return true;
    }
    // A release would go to another widget after focus moves, so the held state is dropped here.
    case QEvent::FocusOut:
        if (watched == m_view)
            setSpaceHeld(false);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (pan(event))
            return true;
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void MapArea::setSpaceHeld(bool held)
{
    if (held == m_spaceHeld)
        return;
    m_spaceHeld = held;
    if (held)
        m_view->setCursor(Qt::OpenHandCursor);
    else if (!m_panFrom)
        m_view->unsetCursor();
}

bool MapArea::pan(QEvent* event)
{
    // Only the four mouse event types reach pan, so the cast holds.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const bool panning = mouse->button() == Qt::MiddleButton || (mouse->button() == Qt::LeftButton && m_spaceHeld);
        // A non-panning press outside a drag returns false and reaches the view. Any press during
        // a drag is swallowed.
        if (!panning || m_panFrom)
            return panning || m_panFrom.has_value();
        // Screen coordinates are used because the canvas moves under the mouse as it scrolls.
        m_panFrom = mouse->globalPosition();
        m_panScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        m_view->setCursor(Qt::ClosedHandCursor);
        m_canvas->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (!m_panFrom)
        return false;
    // Scroll is the value at the press minus the movement: pressed at x 500 with scroll 300, the
    // mouse at 460 gives 340.
    const QPoint moved = (mouse->globalPosition() - *m_panFrom).toPoint();
    horizontalScrollBar()->setValue(m_panScroll.x() - moved.x());
    verticalScrollBar()->setValue(m_panScroll.y() - moved.y());
    // buttons() excludes the released one, so the drag ends only once neither left nor middle is
    // held.
    if (event->type() == QEvent::MouseButtonRelease && !(mouse->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
        m_panFrom.reset();
        m_canvas->unsetCursor();
        if (m_spaceHeld)
            m_view->setCursor(Qt::OpenHandCursor);
        else
            m_view->unsetCursor();
    }
    return true;
}

void MapArea::placeMap()
{
    // However far it is scrolled, a quarter of the window (or all of a smaller map) still
    // shows the map: the margin is the window less that.
    const int cell = m_view->cellSize();
    // Window 800, map 2000, cell 20: 800 - min(2000, 200) = 600. A map 100 wide gives 700. max(0,
    // …) covers a cell wider than the window.
    auto margin1 = [cell](int window, int map) {
        return std::max(0, window - std::min(map, std::max(cell, window / 4)));
    };
    const QSize margin(margin1(viewport()->width(), m_view->width()), margin1(viewport()->height(), m_view->height()));
    m_canvas->setFixedSize(m_view->size() + 2 * margin);
    m_view->move(margin.width(), margin.height());
    // The scroll area learns the new size only once the canvas gets its resize event, which
    // a canvas not yet shown gets later; a scroll position set before would be cut short.
    horizontalScrollBar()->setRange(0, std::max(0, m_canvas->width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, m_canvas->height() - viewport()->height()));
}

void MapArea::scrollTo(QPointF mapPixel, QPoint viewportPoint)
{
    // The map pixel in canvas coordinates is the view's position plus the pixel; the scroll bars
    // clamp anything beyond their range.
    horizontalScrollBar()->setValue(int(std::lround(m_view->x() + mapPixel.x())) - viewportPoint.x());
    verticalScrollBar()->setValue(int(std::lround(m_view->y() + mapPixel.y())) - viewportPoint.y());
}

void MapArea::resizeEvent(QResizeEvent* event)
{
    // The map keeps its place in the window.
    const QPoint topLeft = m_view->mapFrom(viewport(), QPoint(0, 0));
    QScrollArea::resizeEvent(event);
    placeMap();
    scrollTo(topLeft, {0, 0});
    emit shownChanged();
}

void MapArea::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ShiftModifier && !(event->modifiers() & Qt::ControlModifier)) {
        // Sideways, as far a notch as the wheel alone scrolls up and down (a scroll bar would
        // take Umschalt for a page at a time).
        const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        QScrollBar* bar = horizontalScrollBar();
        // One notch is 120 units. Delta 120, 3 lines and step 20 move 60 pixels; turning the wheel
        // up scrolls left.
        bar->setValue(bar->value() - delta * QApplication::wheelScrollLines() * bar->singleStep() / 120);
        event->accept();
        return;
    }
    // Ctrl and the wheel over the margin zoom as over the map.
    if (event->modifiers() & Qt::ControlModifier) {
        // Only the direction counts: one zoom step per event, whatever the delta.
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
    // A size missing from zoomSteps makes find return end, and the clamp then lands on the last
    // step.
    const auto current = std::find(sizes.begin(), sizes.end(), m_view->cellSize());
    const int index = std::clamp(int(current - sizes.begin()) + steps, 0, int(sizes.size()) - 1);
    const int oldSize = m_view->cellSize();
    const int newSize = sizes[std::size_t(index)];
    if (newSize == oldSize)
        return;
    // The point under the mouse (or the middle of the view) stays where it is.
    const QPoint anchor = at.value_or(viewport()->rect().center());
    // The anchor in cells, fractions included, so it can be turned back into pixels at the new
    // size.
    const QPointF mapPoint = QPointF(m_view->mapFrom(viewport(), anchor)) / oldSize;
    m_view->setCellSize(newSize);
    placeMap();
    scrollTo(mapPoint * newSize, anchor);
    emit zoomChanged(newSize);
}

void MapArea::fitToWindow()
{
    fitCells(CellRect({0, 0}, {MapLast, MapLast}));
}

void MapArea::fitToLevel()
{
    fitCells(levelFrame(m_view->document().design()));
}

void MapArea::fitToLevelWhenShown()
{
    // Before the window is shown the viewport has no real size to fit into.
    m_fitWhenShown = !isVisible();
    if (!m_fitWhenShown)
        fitToLevel();
}

void MapArea::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // exchange clears the flag, so only the first show after the request refits.
    if (std::exchange(m_fitWhenShown, false))
        fitToLevel();
}

void MapArea::fitCells(const CellRect& cells)
{
    const auto& sizes = MapView::zoomSteps();
    int fitting = sizes.front();
    // Takes the last entry of zoomSteps that fits both ways; the first entry when none fits.
    for (int size : sizes)
        if (size * cells.width() <= viewport()->width() && size * cells.height() <= viewport()->height())
            fitting = size;
    // placeMap runs only when the size changes, but the scroll below always runs.
    if (fitting != m_view->cellSize()) {
        m_view->setCellSize(fitting);
        placeMap();
        emit zoomChanged(fitting);
    }
    // All 100 cells at size 8 put the middle at pixel (400, 400).
    const QPointF middle((cells.left + cells.width() / 2.0) * fitting, (cells.top + cells.height() / 2.0) * fitting);
    scrollTo(middle, viewport()->rect().center());
}

QRectF MapArea::shownCells() const
{
    const QPoint topLeft = m_view->mapFrom(viewport(), QPoint(0, 0));
    // The origin can lie in the margin, so the rectangle may start at negative cells.
    return QRectF(QPointF(topLeft) / m_view->cellSize(), QSizeF(viewport()->size()) / m_view->cellSize());
}

void MapArea::centreOn(QPointF cell)
{
    scrollTo(cell * m_view->cellSize(), viewport()->rect().center());
}

bool MapArea::isCellVisible(CellPosition cell) const
{
    const QRect shown(m_view->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
    // A partly shown cell does not count.
    return shown.contains(m_view->cellRect(cell));
}

void MapArea::showCell(CellPosition cell)
{
    const QPoint centre = m_view->cellCentre(cell) + m_view->pos();
    // The cell is kept a third of the window away from the edges, then corrected below.
    ensureVisible(centre.x(), centre.y(), viewport()->width() / 3, viewport()->height() / 3);
    // The margin is there for zooming; shown on its own, the map fills the window, or sits
    // in its middle where it is smaller.
    auto keepMapInView = [](QScrollBar* bar, int mapStart, int mapLength, int window) {
        // A map 600 wide at canvas x 700 in a window 800 wide gives a scroll value of 600, which
        // centres it. A larger map is clamped so that no margin shows.
        if (mapLength <= window)
            bar->setValue(mapStart - (window - mapLength) / 2);
        else
            bar->setValue(std::clamp(bar->value(), mapStart, mapStart + mapLength - window));
    };
    keepMapInView(horizontalScrollBar(), m_view->x(), m_view->width(), viewport()->width());
    keepMapInView(verticalScrollBar(), m_view->y(), m_view->height(), viewport()->height());
}

} // namespace virelda::editor
