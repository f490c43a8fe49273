// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayArea.h"
#include "WindowTexts.h"

#include "Fonts.h"

#include <QKeyEvent>
#include <QPainter>

namespace virelda {

namespace {
constexpr int CellSize = 16;

// shpGameOver(0..6) inside the play area: closing in from the figure's surroundings to the
// whole area. Each is filled black with a one-pixel border inside its size.
constexpr QRect kGameOverRects[GameOverRectangles] = {
    QRect(96, 64, 49, 49),   QRect(80, 48, 81, 81),  QRect(64, 32, 113, 113), QRect(48, 32, 145, 129),
    QRect(32, 16, 173, 161), QRect(16, 0, 209, 177), QRect(0, 0, 241, 177),
};

const QColor GameOverTextColour(0xC0, 0xC0, 0xC0); // light grey on the black overlay
} // namespace

PlayArea::PlayArea(QWidget* parent, const CellPictures& pictures)
    : QWidget(parent)
    , m_pictures(pictures)
    , m_gameOverFont(arial(24, true, true))
{
    setObjectName(QStringLiteral("Picture1"));
    setGeometry(236, 60, 240, 180);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PlayArea::cellRect(int cell)
{
    return {CellSize * (cell % ViewColumns), CellSize * (cell / ViewColumns), CellSize, CellSize};
}

QRect PlayArea::gameOverRect(int index)
{
    return kGameOverRects[index];
}

QRect PlayArea::gameOverLabelRect()
{
    return {-4, 60, 229, 49};
}

void PlayArea::setCell(int cell, CellPicture picture)
{
    if (cell < 0 || cell >= ViewCells || m_cells[std::size_t(cell)] == picture)
        return;
    m_cells[std::size_t(cell)] = picture;
    update(cellRect(cell));
}

CellPicture PlayArea::cell(int cell) const
{
    if (cell < 0 || cell >= ViewCells)
        return {};
    return m_cells[std::size_t(cell)];
}

void PlayArea::repaintCellNow(int cell)
{
    if (cell >= 0 && cell < ViewCells)
        repaint(cellRect(cell));
}

void PlayArea::showGameOverRectangle(int index)
{
    if (index < 0 || index >= GameOverRectangles)
        return;
    m_gameOverRects[std::size_t(index)] = true;
    repaint(gameOverRect(index));
}

void PlayArea::showGameOverLabel()
{
    m_gameOverLabel = true;
    update(gameOverLabelRect());
}

void PlayArea::hideGameOver()
{
    m_gameOverRects.fill(false);
    m_gameOverLabel = false;
    update();
}

bool PlayArea::gameOverRectangleVisible(int index) const
{
    return index >= 0 && index < GameOverRectangles && m_gameOverRects[std::size_t(index)];
}

const QPixmap* PlayArea::pictureOf(CellPicture picture) const
{
    const int i = picture.index;
    if (picture.kind == CellPicture::Tile && i >= 0 && i < int(m_pictures.tiles.size()))
        return &m_pictures.tiles[std::size_t(i)];
    if (picture.kind == CellPicture::WarpFrame && i >= 0 && i < int(m_pictures.warp.size()))
        return &m_pictures.warp[std::size_t(i)];
    return nullptr;
}

void PlayArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Whole pixels: on a high-density display each picture pixel becomes a block, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect dirty = event->rect();
    // The play area's own background shows where a cell has no picture and in the strips that
    // 15 x 15 pictures leave.
    painter.fillRect(dirty, palette().color(QPalette::Window));

    for (int k = 0; k < ViewCells; ++k) {
        const QRect r = cellRect(k);
        if (!r.intersects(dirty))
            continue;
        if (const QPixmap* pixmap = pictureOf(m_cells[std::size_t(k)]); pixmap && !pixmap->isNull())
            painter.drawPixmap(r.topLeft(), *pixmap); // each picture keeps its own size
    }

    // Larger rectangles lie above smaller ones, and all above the cells.
    const QColor border = palette().color(QPalette::WindowText);
    for (int i = 0; i < GameOverRectangles; ++i) {
        if (!m_gameOverRects[std::size_t(i)])
            continue;
        const QRect r = kGameOverRects[i];
        painter.fillRect(r, Qt::black);
        painter.setPen(QPen(border, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }

    if (m_gameOverLabel) {
        painter.setFont(m_gameOverFont);
        painter.setPen(GameOverTextColour);
        painter.drawText(gameOverLabelRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         WindowText::text(WindowText::GameOver));
    }
}

void PlayArea::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (onKey)
        onKey(event->key(), event->modifiers());
}

void PlayArea::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

// Tab is a key like any other here, not a way to move the focus away from the play area.
bool PlayArea::focusNextPrevChild(bool)
{
    return false;
}

} // namespace virelda
