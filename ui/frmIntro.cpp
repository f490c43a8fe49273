// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmIntro.h"
#include "WindowTexts.h"

#include "ColourCheck.h"
#include "Fonts.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <qdrawutil.h>

namespace virelda {

frmIntro::frmIntro(int revision)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(QString());
    // No window manager frames a title window: it draws its own dialog border, three pixels
    // round the client area that holds the controls.
    setFixedSize(DesignedWidth, DesignedHeight);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setGeometry(QRect(QPoint(BorderWidth, BorderWidth), clientSizeForOuter(DesignedWidth, DesignedHeight)));

    new PictureControl(client, QStringLiteral("Image1"), 0, 0, 480, 290, loadPicture(titleBackgroundPath()));

    // The title's shadow lies 4 pixels down and right of the title.
    auto* shadow = makeLabel(client, QStringLiteral("Label3_1"), WindowText::text(WindowText::Title), 32, 140, 377, 93,
                             arial(54, true));
    QPalette shadowPalette = shadow->palette();
    shadowPalette.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    shadow->setPalette(shadowPalette);
    makeLabel(client, QStringLiteral("Label3_0"), WindowText::text(WindowText::Title), 28, 136, 377, 93,
              arial(54, true));

    // "Osmara Software" ends at the client area's right edge, and an italic letter may lean past
    // its advance there (it does where the font is not hinted): the label lies on the window
    // itself and reaches into the border, its text still ending where the client area does.
    auto* maker = makeLabel(this, QStringLiteral("Label1"), WindowText::text(WindowText::Maker), BorderWidth + 320,
                            BorderWidth + 4, 149 + BorderWidth, 25, arial(12, true, true), Qt::AlignRight);
    maker->setContentsMargins(0, 0, BorderWidth, 0);
    QPalette makerPalette = maker->palette();
    makerPalette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0xFF));
    maker->setPalette(makerPalette);

    m_revision = makeLabel(client, QStringLiteral("Revision"), revisionText(revision), 276, 220, 181, 17,
                           msSansSerif(9.75), Qt::AlignRight);

    new PictureControl(client, QStringLiteral("Image2"), 264, 160, loadPicture(globeIconPath()));
    new PictureControl(client, QStringLiteral("Image3"), 428, 28, loadPicture(emblemPath()));

    m_titleTimer = new QTimer(this);
    m_titleTimer->setObjectName(QStringLiteral("Timer1"));
    m_titleTimer->setInterval(2700);
    m_titleTimer->setSingleShot(true);
}

void frmIntro::paintEvent(QPaintEvent*)
{
    // A raised dialog border: light on the outer top and left, dark on the outer bottom and
    // right, with a face-coloured band inside.
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, palette().color(QPalette::Button));
    qDrawWinPanel(&painter, outer, palette(), false);
}

} // namespace virelda
