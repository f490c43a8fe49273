// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmHelp.h"

#include "Fonts.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "Tiles.h"
#include "WindowLayout.h"

#include <QIcon>
#include <QPushButton>
#include <QTimer>

namespace virelda {

namespace {
// The legend texts lie right of the pictures and run to the window's right edge.
constexpr int TextLeft = 124;
constexpr int TextWidth = 288;

struct LegendPicture {
    TileCode tile;
    int x, y;
};
struct LegendText {
    int y;
    const char* text;
};

constexpr LegendPicture kPictures[] = {
    {Tile::Wall, 72, 60},
    {Tile::LightWall, 72, 80},
    {Tile::RedSwitch, 64, 100},
    {Tile::BlueSwitch, 80, 100},
    {Tile::RedLaserHorizontal, 64, 120},
    {Tile::BlueLaserHorizontal, 80, 120},
    {Tile::GreenDoor, 60, 148},
    {Tile::RedDoor, 76, 148},
    {Tile::VioletDoor, 92, 148},
    {Tile::Figure, 72, 168},
    {Tile::GreenKey, 60, 200},
    {Tile::RedKey, 76, 200},
    {Tile::VioletKey, 92, 200},
    {Tile::Transporter, 72, 220},
    {Tile::Sign, 72, 256},
    {Tile::Bomb, 72, 276},
    {Tile::Exit, 72, 296},
};

constexpr LegendText kTexts[] = {
    {60, "Wand: Kann nicht zerstört werden."},
    {80, "Leichte Wand: Kann mit einer Bombe gesprengt werden."},
    {100, "Schalter: Schaltet die Laser-Schranken an oder aus."},
    {120, "Laser-Schranken: Muß zuerst ausgeschaltet werden, bevor man durchgehen kann."},
    {148, "Türen: Der jeweilige Farbschlüssel wird zum Öffnen benötigt."},
    {168, "Die Spielfigur: Kann sich nach oben, unten, links und rechts bewegen."},
    {200, "Schlüssel: Werden zum Öffnen der Türen benötigt."},
    {224, "Transporter: Warpt die Spielfigur an einen andere Stelle im Level"},
    {256, "Schild: Gibt Hinweise und erteilt nützliche Tips."},
    {276, "Bombe: Aufnehmen und später mit 'B' werfen."},
    {296, "Ausgang: Beendet das Level."},
};

constexpr int LampInterval = 220;
} // namespace

frmHelp::frmHelp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Virelda Hilfe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(gameWindowIcon());
    setFont(msSansSerif(8.25));
    setDesignedSize(this, 418, 396);

    makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Hilfe zu Virelda"), 48, 20, 297, 29,
              msSansSerif(12, true), Qt::AlignHCenter);

    for (const LegendPicture& p : kPictures)
        new PictureControl(this, QStringLiteral("tile%1").arg(p.tile), p.x, p.y, loadPicture(tilePicturePath(p.tile)));

    for (const LegendText& t : kTexts) {
        QLabel* label = makeLabel(this, QString(), QString::fromUtf8(t.text), TextLeft, t.y, TextWidth, 1, font(),
                                  Qt::AlignLeft, Wrap::Words);
        label->resize(TextWidth, label->heightForWidth(TextWidth));
    }

    makeLabel(this, QStringLiteral("Label3"),
              QStringLiteral("Ziel des Spieles ist es. in einer bestimmten Zeit den Ausgang zu finden. "
                             "Es wird mit den Pfeiltasten gesteuert."),
              72, 320, 305, 37, font(), Qt::AlignLeft, Wrap::Words);

    for (int i = 0; i < 4; ++i)
        m_imgData[std::size_t(i)] = loadPicture(lampPath(i));
    constexpr QPoint kLampPositions[] = {{16, 16}, {364, 16}, {364, 356}, {16, 356}};
    for (int i = 0; i < 4; ++i)
        m_imgLamp[std::size_t(i)] = new PictureControl(this, QStringLiteral("imgLamp%1").arg(i), kLampPositions[i].x(),
                                                       kLampPositions[i].y(), 32, 32, m_imgData[0]);

    m_cmdOkay = new QPushButton(QStringLiteral("Ok"), this);
    m_cmdOkay->setObjectName(QStringLiteral("cmdOkay"));
    m_cmdOkay->setGeometry(160, 360, 93, 25);
    m_cmdOkay->setDefault(true);
    m_cmdOkay->setAutoDefault(true);
    connect(m_cmdOkay, &QPushButton::clicked, this, &QDialog::accept);
    // Esc (the cancel button's key) and the close box close the window through reject().

    centreOnScreen(this);
    activateWhenShown(this);
    m_counter = 0;
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(LampInterval);
    connect(m_timer1, &QTimer::timeout, this, &frmHelp::Timer1_Timer);
    m_timer1->start();
}

void frmHelp::Timer1_Timer()
{
    m_counter = (m_counter + 1) % 4;
    for (PictureControl* lamp : m_imgLamp)
        lamp->setPixmap(m_imgData[std::size_t(m_counter)]);
}

} // namespace virelda
