// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmWait.h"

#include "Fonts.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "ProgressPanel.h"
#include "WindowLayout.h"

namespace virelda {

frmWait::frmWait()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(QStringLiteral("Spiel starten..."));
    setDesignedSize(this, 302, 107);
    setFont(msSansSerif(8.25));

    new PictureControl(this, QStringLiteral("Image1"), 16, 16, loadPicture(eyeIconPath()));
    makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Bitte gedulden Sie sich einen Moment..."), 56, 28, 221,
              25, msSansSerif(8.25), Qt::AlignHCenter);
    m_pnlPercent =
        new ProgressPanel(this, QStringLiteral("pnlPercent"), QRect(28, 68, 249, 21), QColor(0x90, 0x98, 0xA0));
    centreOnScreen(this);
}

void frmWait::setProgress(int percent)
{
    m_pnlPercent->setPercent(percent);
    m_pnlPercent->repaint(); // the event loop does not run while the main window is built
}

} // namespace virelda
