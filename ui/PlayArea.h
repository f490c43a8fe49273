// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture1, the play area: the 165 view cells (imgGame), the game-over rectangles
// (shpGameOver) and the "Game Over!" label (lblGameOver), painted by one widget. Setting a
// cell only marks it for the next paint; repaintCellNow puts it on the screen at once, even
// while the rules wait without serving events. Key presses go to onKey.

#include "GameHost.h"
#include "Tiles.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

namespace virelda {

// The pictures a view cell can show, loaded once with the main window.
struct CellPictures {
    std::array<QPixmap, TileCount> tiles;     // by tile code; empty where a tile has no picture
    std::array<QPixmap, WarpFrameCount> warp; // the transporter trip: five frames leaving, five arriving
};

class PlayArea : public QWidget {
public:
    PlayArea(QWidget* parent, const CellPictures& pictures);

    static QRect cellRect(int cell);
    static QRect gameOverRect(int index);
    static QRect gameOverLabelRect();

    void setCell(int cell, CellPicture picture);
    CellPicture cell(int cell) const;
    void repaintCellNow(int cell);

    void showGameOverRectangle(int index);
    void showGameOverLabel();
    void hideGameOver();
    bool gameOverRectangleVisible(int index) const;
    bool gameOverLabelVisible() const { return m_gameOverLabel; }

    // Receives the Qt key and its modifiers of every key press, auto-repeats included.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> onKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    const QPixmap* pictureOf(CellPicture picture) const;

    const CellPictures& m_pictures;
    std::array<CellPicture, ViewCells> m_cells{};
    std::array<bool, GameOverRectangles> m_gameOverRects{};
    bool m_gameOverLabel = false;
    QFont m_gameOverFont;
};

} // namespace virelda
