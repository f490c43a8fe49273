// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers that turn the designed geometry into widgets: outer sizes become client sizes,
// windows centre themselves on the whole screen, labels are plain text with a transparent
// background and top-aligned text, as the designed labels were.

#include <QLabel>
#include <QSize>
#include <QString>

class QWidget;

namespace virelda {

// The designed outer sizes include a 3-pixel frame on every side.
inline constexpr int FrameAllowance = 6;
inline QSize clientSizeForOuter(int outerWidth, int outerHeight)
{
    return {outerWidth - FrameAllowance, outerHeight - FrameAllowance};
}

// Fixes the window's client size for the designed outer size.
void setDesignedSize(QWidget* window, int outerWidth, int outerHeight);

// left = (screen width - outer width) / 2, top = (screen height - outer height) / 2.
void centreOnScreen(QWidget* window);

// Makes the window the active one once it is on the screen, so that its keys reach it also
// where no window manager hands the focus to new windows. Call it before showing the window.
void activateWhenShown(QWidget* window);

// Shows the window and paints it before the caller goes on without serving events: waits
// until the window system has put it on the screen, at most about the given time, then
// repaints it there.
void showPainted(QWidget* window, int boundMs = 200);

enum class Wrap { No, Words };

// A label at (x, y) of size w x h; a size of 0 x 0 lets it take the size of its text.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y, int w, int h,
                  const QFont& font, Qt::Alignment horizontal = Qt::AlignLeft, Wrap wrap = Wrap::No);

} // namespace virelda
