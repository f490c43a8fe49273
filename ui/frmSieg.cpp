// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSieg.h"
#include "WindowTexts.h"

#include "Fonts.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <QIcon>
#include <QPushButton>

namespace virelda {

frmSieg::frmSieg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSieg"));
    setWindowTitle(WindowText::text(WindowText::VictoryCaption));
    // Customizing the hints and listing only title, system menu and close button leaves the window
    // without minimize and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(gameWindowIcon());
    setFont(msSansSerif(8.25));
    setDesignedSize(this, 325, 162);

    // The parchment is loaded once and drawn by two controls side by side, the second starting at
    // x 164 so the two overlap by one pixel.
    const QPixmap parchment = loadPicture(parchmentPath());
    new PictureControl(this, QStringLiteral("Image2_0"), 0, 0, 165, 304, parchment);
    new PictureControl(this, QStringLiteral("Image2_1"), 164, 0, 165, 304, parchment);
    new PictureControl(this, QStringLiteral("Image1"), 16, 20, loadPicture(eyeIconPath()));
    makeLabel(this, QStringLiteral("Label1"), WindowText::text(WindowText::VictoryHeading), 64, 24, 213, 25,
              msSansSerif(12, true));
    makeLabel(this, QStringLiteral("Label2"), WindowText::text(WindowText::VictoryText), 64, 52, 245, 57, font(),
              Qt::AlignLeft, Wrap::Words);

    m_okButton = new QPushButton(WindowText::text(WindowText::Ok), this);
    m_okButton->setObjectName(QStringLiteral("cmdOkay"));
    m_okButton->setGeometry(120, 128, 93, 25);
    // Being the default button, the OK button is pressed by Enter.
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    // Clicking OK calls accept(), so a caller running exec() gets QDialog::Accepted.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Esc and the close box close it through reject().

    move(DesignedPosition);
    activateWhenShown(this);
}

} // namespace virelda
