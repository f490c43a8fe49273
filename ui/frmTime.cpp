// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTime.h"
#include "WindowTexts.h"

#include "Effects.h"
#include "Fonts.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include <chrono>

namespace virelda {

frmTime::frmTime(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTime"));
    setWindowTitle(WindowText::text(WindowText::LevelTimeCaption));
    // No control box: a caption and nothing else.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(msSansSerif(8.25));
    setDesignedSize(this, 314, 79);

    new PictureControl(this, QStringLiteral("Image1"), 20, 24, loadPicture(clockIconPath()));
    makeLabel(this, QStringLiteral("Label1"), WindowText::text(WindowText::LevelTimeLabel), 76, 32, 117, 21, font());
    // The time label starts empty; setTimeText() fills it and timeText() reads it back.
    m_timeLabel = makeLabel(this, QStringLiteral("lbltime"), QString(), 200, 24, 81, 33, msSansSerif(17.25, true));

    centreOnScreen(this);
    activateWhenShown(this);
    // The timer belongs to the dialog, so it is deleted with it. It runs only once, so accept() is
    // called a single time.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &QDialog::accept);
    // The timer starts in the constructor, so the delay counts from construction, not from when
    // the window is shown. The seconds are rounded to whole milliseconds: a value of 2.0 gives
    // 2000.5, which truncates to 2000.
    m_closeTimer->start(std::chrono::milliseconds(int(Timing::LevelTimeShown * 1000.0 + 0.5)));
}

void frmTime::setTimeText(const QString& text)
{
    m_timeLabel->setText(text);
}

QString frmTime::timeText() const
{
    return m_timeLabel->text();
}

// QDialog calls reject() for Esc, so this empty body leaves the timer's accept() as the only way
// the dialog closes itself.
void frmTime::reject() { }

void frmTime::closeEvent(QCloseEvent* event)
{
    // The window manager's close request is refused as well; accept() closes it without one.
    event->ignore();
}

} // namespace virelda
