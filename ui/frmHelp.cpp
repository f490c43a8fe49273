// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmHelp.h"
#include "WindowTexts.h"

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
// The texts start at x 124 and are 288 wide, so they end at 412 of the dialog's designed 418.
constexpr int TextWidth = 288;

// A tile drawn in the legend, with its top-left position in the dialog.
struct LegendPicture {
    TileCode tile;
    int x, y;
};
// A legend line's top edge and its text. The y matches the row of pictures it explains.
struct LegendText {
    int y;
    const char* text;
};

// Tiles that share one legend line sit side by side in one row. For example, both switches are at
// y 100, at x 64 and 80, and the three doors are at y 148.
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

// There are 11 texts for the 17 pictures, one per row. The transporter's text starts at 224, four
// pixels below its picture at 220.
constexpr LegendText kTexts[] = {
    {60, WindowText::HelpWall},   {80, WindowText::HelpLightWall},    {100, WindowText::HelpSwitch},
    {120, WindowText::HelpLaser}, {148, WindowText::HelpDoors},       {168, WindowText::HelpFigure},
    {200, WindowText::HelpKeys},  {224, WindowText::HelpTransporter}, {256, WindowText::HelpSign},
    {276, WindowText::HelpBomb},  {296, WindowText::HelpExit},
};

// The interval is in milliseconds, so a full turn through the four lamp frames takes 4 × 220 = 880
// ms.
constexpr int LampInterval = 220;
} // namespace

frmHelp::frmHelp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(WindowText::text(WindowText::HelpCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(gameWindowIcon());
    setFont(msSansSerif(8.25));
    setDesignedSize(this, 418, 396);

    makeLabel(this, QStringLiteral("Label1"), WindowText::text(WindowText::HelpHeading), 48, 20, 297, 29,
              msSansSerif(12, true), Qt::AlignHCenter);

    for (const LegendPicture& p : kPictures)
        new PictureControl(this, QStringLiteral("tile%1").arg(p.tile), p.x, p.y, loadPicture(tilePicturePath(p.tile)));

    for (const LegendText& t : kTexts) {
        // The height of 1 is only a starting value; the next line replaces it.
        QLabel* label = makeLabel(this, QString(), QString::fromUtf8(t.text), TextLeft, t.y, TextWidth, 1, font(),
                                  Qt::AlignLeft, Wrap::Words);
        // The label gets the height its words need when wrapped at 288 pixels, so a long text
        // grows downwards from its row's y.
        label->resize(TextWidth, label->heightForWidth(TextWidth));
    }

    makeLabel(this, QStringLiteral("Label3"), WindowText::text(WindowText::HelpGoal), 72, 320, 305, 37, font(),
              Qt::AlignLeft, Wrap::Words);

    // The four lamp frames are loaded once, and each lamp first shows frame 0.
    for (int i = 0; i < 4; ++i)
        m_lampFrames[std::size_t(i)] = loadPicture(lampPath(i));
    constexpr QPoint kLampPositions[] = {{16, 16}, {364, 16}, {364, 356}, {16, 356}};
    for (int i = 0; i < 4; ++i)
        m_lamps[std::size_t(i)] = new PictureControl(this, QStringLiteral("imgLamp%1").arg(i), kLampPositions[i].x(),
                                                     kLampPositions[i].y(), 32, 32, m_lampFrames[0]);

    m_okButton = new QPushButton(WindowText::text(WindowText::Ok), this);
    m_okButton->setObjectName(QStringLiteral("cmdOkay"));
    m_okButton->setGeometry(160, 360, 93, 25);
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Esc (the cancel button's key) and the close box close the window through reject().

    centreOnScreen(this);
    activateWhenShown(this);
    // The count starts at 0 to match frame 0, which every lamp shows before the first tick.
    m_lampFrame = 0;
    m_lampTimer = new QTimer(this);
    m_lampTimer->setObjectName(QStringLiteral("Timer1"));
    m_lampTimer->setInterval(LampInterval);
    connect(m_lampTimer, &QTimer::timeout, this, &frmHelp::showNextLampFrame);
    m_lampTimer->start();
}

void frmHelp::showNextLampFrame()
{
    // The frame goes 0, 1, 2, 3 and back to 0. All four lamps get the same frame on each tick.
    m_lampFrame = (m_lampFrame + 1) % 4;
    for (PictureControl* lamp : m_lamps)
        lamp->setPixmap(m_lampFrames[std::size_t(m_lampFrame)]);
}

} // namespace virelda
