// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmWait.h"
#include "WindowTexts.h"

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
    setWindowTitle(WindowText::text(WindowText::ProgressCaption));
    setDesignedSize(this, 302, 107);
    setFont(msSansSerif(8.25));

    new PictureControl(this, QStringLiteral("Image1"), 16, 16, loadPicture(eyeIconPath()));
    makeLabel(this, QStringLiteral("Label1"), WindowText::text(WindowText::ProgressText), 56, 28, 221, 25,
              msSansSerif(8.25), Qt::AlignHCenter);
    // The panel draws the percentage bar in this fixed grey.
    m_progressPanel =
        new ProgressPanel(this, QStringLiteral("pnlPercent"), QRect(28, 68, 249, 21), QColor(0x90, 0x98, 0xA0));
    // The window is centred after its designed size is set, so the centring uses that size.
    centreOnScreen(this);
}

void frmWait::setProgress(int percent)
{
    // The percentage is passed to the panel unchanged; any range checks happen in ProgressPanel.
    m_progressPanel->setPercent(percent);
    m_progressPanel->repaint(); // the event loop does not run while the main window is built
}

} // namespace virelda
