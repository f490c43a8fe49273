// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace virelda {

void setDesignedSize(QWidget* window, int outerWidth, int outerHeight)
{
    // The client size is the outer size less the frame. For example, an outer size of 486 x 306
    // fixes the client at 480 x 300, and the player cannot resize the window.
    window->setFixedSize(clientSizeForOuter(outerWidth, outerHeight));
}

void centreOnScreen(QWidget* window)
{
    // A window not yet placed on a screen falls back to the primary screen; with no screen at all,
    // it stays where it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    // A frameless window draws its frame itself: its size is its outer size.
    const QSize outer = window->windowFlags().testFlag(Qt::FramelessWindowHint)
                            ? window->size()
                            : window->size() + QSize(FrameAllowance, FrameAllowance);
    // The window is centred on the full screen geometry. For example, on a 1920-wide screen an
    // outer width of 486 gives a left edge of (1920 - 486) / 2 = 717.
    window->move(whole.x() + (whole.width() - outer.width()) / 2, whole.y() + (whole.height() - outer.height()) / 2);
}

void activateWhenShown(QWidget* window)
{
    // The zero-delay shot runs once the event loop turns after the window is shown. With the
    // window as context, it is dropped if the window is destroyed first; it checks visibility
    // because the window may already be hidden.
    QTimer::singleShot(0, window, [window] {
        if (window->isVisible())
            window->activateWindow();
    });
}

void showPainted(QWidget* window, int boundMs)
{
    window->show();
    QElapsedTimer waited;
    waited.start();
    const QWindow* handle = window->windowHandle();
    // Input waits in the queue; only what puts the window on the screen is served.
    while (handle && !handle->isExposed() && waited.elapsed() < boundMs) {
        // Only non-input events are served. The 2 ms sleep keeps the loop from spinning while the
        // window system is still working.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!handle->isExposed())
            QThread::msleep(2);
    }
    // The repaint runs even when the time bound ran out before the window was exposed.
    window->repaint();
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y, int w, int h,
                  const QFont& font, Qt::Alignment horizontal, Wrap wrap)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(wrap == Wrap::Words);
    label->setAutoFillBackground(false);
    label->setFocusPolicy(Qt::NoFocus);
    label->setText(text);
    // Both w and h must be positive. A width with a zero height still falls back to the size of
    // the text.
    if (w > 0 && h > 0)
        label->setGeometry(x, y, w, h);
    else {
        label->move(x, y);
        label->adjustSize();
    }
    return label;
}

} // namespace virelda
