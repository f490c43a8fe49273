// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as designed, before any level is loaded.

#include "MainWindowFixture.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "StatusPanel.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace virelda::test {
namespace {

using MainWindow = MainWindowFixture;

TEST_F(MainWindow, hasCaptionFixedSizeAndCentredPlace)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Virelda"));
    // The minimum and maximum sizes are equal, which keeps the window at this size.
    EXPECT_EQ(window.size(), QSize(600, 382));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const QRect screen = window.screen()->geometry();
    // The window is expected centred as a rectangle six pixels wider and taller than its own size,
    // for example at ((1920 - 606) / 2, (1080 - 388) / 2) = (657, 346) on a 1920 by 1080 screen.
    EXPECT_EQ(window.pos(), QPoint((screen.width() - 606) / 2, (screen.height() - 388) / 2));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.font().pixelSize(), 11);
    EXPECT_TRUE(window.font().bold());
}

TEST_F(MainWindow, placesEveryControlAsDesigned)
{
    struct Placement {
        const char* name;
        QRect geometry;
    };
    // The background picture reaches above and beyond the window's edges, so its geometry is
    // checked exactly as it stands.
    const Placement placements[] = {
        {"imgBack", {0, -13, 617, 411}},   {"Picture1", {236, 60, 240, 180}}, {"pnlStatus", {236, 240, 241, 21}},
        {"Image1", {40, 60, 99, 130}},     {"Image5", {56, 104, 32, 32}},     {"lblbombs", {92, 112, 37, 21}},
        {"lblTime", {60, 160, 57, 21}},    {"Image2", {40, 196, 99, 37}},     {"imgKeys0", {44, 192, 32, 32}},
        {"imgKeys1", {72, 204, 32, 32}},   {"imgKeys2", {104, 192, 32, 32}},  {"imgNewGame", {36, 328, 32, 32}},
        {"lblNewGame", {12, 364, 85, 13}}, {"imgHelp", {136, 328, 32, 32}},   {"lblHelp", {112, 364, 85, 13}},
        {"Image4", {400, 328, 32, 32}},    {"lblQuit", {364, 364, 109, 13}},  {"Image3", {528, 332, 32, 32}},
    };
    for (const Placement& p : placements) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(control, nullptr) << p.name;
        EXPECT_EQ(control->geometry(), p.geometry) << p.name;
    }
    // Only these three labels are checked for lying inside the window here; their exact places
    // follow.
    for (const char* name : {"lblEin", "lblOsmara", "lblSpiel"}) {
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(window.rect().contains(label->geometry())) << name;
    }
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblEin"))->pos(), QPoint(488, 368));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblOsmara"))->pos(), QPoint(516, 366));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblSpiel"))->pos(), QPoint(564, 368));
    // Each word of the signature ends at least a blank's width before the next begins.
    const char* signature[] = {"lblEin", "lblOsmara", "lblSpiel"};
    // Two pairs are compared, Ein with Osmara and Osmara with Spiel; each word's end is its x plus
    // its text advance in its own font.
    for (int i = 0; i + 1 < 3; ++i) {
        auto* word = window.findChild<QLabel*>(QString::fromLatin1(signature[i]));
        const QFontMetrics metrics(word->font());
        const int end = word->x() + metrics.horizontalAdvance(word->text());
        const int next = window.findChild<QLabel*>(QString::fromLatin1(signature[i + 1]))->x();
        EXPECT_GE(next - end, metrics.horizontalAdvance(QLatin1Char(' '))) << signature[i];
    }
}

TEST_F(MainWindow, labelsShowTheirDesignTextsInTheirFonts)
{
    struct Text {
        const char* name;
        const char* text;
        int pixels;
        bool bold;
        Qt::Alignment horizontal;
    };
    const Text texts[] = {
        {"lblbombs", "1x", 13, false, Qt::AlignHCenter},
        {"lblTime", "0:00", 16, true, Qt::AlignHCenter},
        {"lblNewGame", "Neues Spiel", 11, false, Qt::AlignHCenter},
        {"lblHelp", "Hilfe!", 11, false, Qt::AlignHCenter},
        {"lblQuit", "Spiel beenden", 11, false, Qt::AlignHCenter},
        {"lblEin", "Ein", 11, false, Qt::AlignLeft},
        {"lblOsmara", "Osmara", 13, true, Qt::AlignLeft},
        {"lblSpiel", "Spiel", 11, false, Qt::AlignLeft},
    };
    for (const Text& t : texts) {
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(t.name));
        ASSERT_NE(label, nullptr) << t.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(t.text)) << t.name;
        EXPECT_EQ(label->font().pixelSize(), t.pixels) << t.name;
        EXPECT_EQ(label->font().bold(), t.bold) << t.name;
        // Only the horizontal part of each label's alignment is checked, through the mask.
        EXPECT_TRUE(label->alignment() & t.horizontal) << t.name;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << t.name;
        EXPECT_FALSE(label->autoFillBackground()) << t.name;
        // The size hint takes the label's font into account, so a text that would be cut off fails
        // this check.
        EXPECT_LE(label->sizeHint().width(), label->width()) << t.name; // the text fits
    }
    // QFontInfo gives the family that was actually resolved, so the check fails if the system
    // falls back to another font.
    EXPECT_EQ(QFontInfo(window.findChild<QLabel*>(QStringLiteral("lblTime"))->font()).family(),
              QStringLiteral("Liberation Sans"));
}

TEST_F(MainWindow, statusLineReadsStatustextOnBlueGrey)
{
    auto* status = window.findChild<StatusPanel*>(QStringLiteral("pnlStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Statustext"));
    // Besides the colour the panel stores, the captured pixel at (5, 10) must show that same
    // colour really painted.
    EXPECT_EQ(status->background(), QColor(0x90, 0x98, 0xA0));
    EXPECT_EQ(status->font().pixelSize(), 13);
    EXPECT_TRUE(status->font().bold());
    const QImage shot = status->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(5, 10)), QColor(0x90, 0x98, 0xA0));
}

// How long each timer takes is held by the behaviour tests in HostOperationsTest.cpp.
TEST_F(MainWindow, noTimerRunsBeforeALevelIsLoaded)
{
    // Each timer is looked up by object name; a missing timer fails the test instead of passing as
    // not running.
    for (const char* name : {"tmrBombTimer", "StatusTimer", "tmrGameTime"}) {
        auto* timer = window.findChild<QTimer*>(QString::fromLatin1(name));
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_FALSE(timer->isActive()) << name;
    }
}

TEST_F(MainWindow, showsEmptyKeySlotsAndAnEmptyPlayAreaWithTheFocus)
{
    // Both the slots and the reference picture are converted to one pixel format, so the pixels
    // themselves are compared rather than how each image was stored.
    const QImage empty = QImage(keySlotPath(0)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 3; ++i) {
        auto* slot = window.findChild<PictureControl*>(QStringLiteral("imgKeys%1").arg(i));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), empty);
    }
    // All ViewCells cells of the play area start with no picture.
    for (int k = 0; k < ViewCells; ++k)
        EXPECT_EQ(window.playArea()->cell(k), CellPicture::none()) << k;
    EXPECT_TRUE(playAreaHasFocus());
    // Only the play area can take the keyboard focus.
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child != window.playArea()) {
            // Any child widget other than the play area that could take the focus fails here and
            // is named by its object name.
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
}

TEST_F(MainWindow, pictureButtonsShowTheirIcons)
{
    struct Button {
        const char* name;
        QString picture;
    };
    const Button buttons[] = {{"imgNewGame", newGameHeadPath()}, {"imgHelp", helpBubblePath()},
                              {"Image4", quitBladesPath()},      {"Image5", bombIconPath()},
                              {"Image3", emblemPath()},          {"Image1", weaponsPanelPath()}};
    // Each control must show exactly the pixels of its picture file once both are converted to one
    // format.
    for (const Button& b : buttons) {
        auto* control = window.findChild<PictureControl*>(QString::fromLatin1(b.name));
        ASSERT_NE(control, nullptr) << b.name;
        EXPECT_EQ(control->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  QImage(b.picture).convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << b.name;
    }
}

} // namespace
} // namespace virelda::test
