// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTime.h"

#include "Fonts.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace virelda {

namespace {
constexpr int ShowFor = 2000;
}

frmTime::frmTime(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTime"));
    setWindowTitle(QStringLiteral("Info"));
    // No control box: a caption and nothing else.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(msSansSerif(8.25));
    setDesignedSize(this, 314, 79);

    new PictureControl(this, QStringLiteral("Image1"), 20, 24, loadPicture(clockIconPath()));
    makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Zeit für dieses Level:"), 76, 32, 117, 21, font());
    m_lbltime = makeLabel(this, QStringLiteral("lbltime"), QString(), 200, 24, 81, 33, msSansSerif(17.25, true));

    centreOnScreen(this);
    activateWhenShown(this);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &QDialog::accept);
    m_timer1->start(ShowFor);
}

void frmTime::setTimeText(const QString& text)
{
    m_lbltime->setText(text);
}

QString frmTime::timeText() const
{
    return m_lbltime->text();
}

void frmTime::reject() { }

void frmTime::closeEvent(QCloseEvent* event)
{
    // The window manager's close request is refused as well; accept() closes it without one.
    event->ignore();
}

} // namespace virelda
