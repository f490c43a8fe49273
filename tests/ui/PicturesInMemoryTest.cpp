// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows hold their pictures: large backgrounds at one byte a pixel, drawn exactly as
// the pictures they come from, and window icons read without Qt's image-format plugins.

#include "BandedPicture.h"
#include "MainWindowFixture.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "frmHelp.h"
#include "frmSieg.h"

#include <QFile>

#include <QPainter>

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace virelda::test {
namespace {

const QRgb Untouched = qRgb(255, 0, 255);

// What the picture draws inside `area` onto a canvas of its size filled with Untouched.
QImage drawn(const BandedPicture& picture, const QRect& area)
{
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(Untouched);
    QPainter painter(&canvas);
    picture.draw(painter, area);
    return canvas;
}

// Where the two differ, for a readable failure.
std::string firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    return "none";
}

// Colours that change along the rows, each row with `perRow` colours of its own.
QImage rowsOfColours(int width, int height, int perRow)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x % perRow) & 0xff, (x % perRow) >> 8, y * 7 & 0xff));
    return picture;
}

TEST(BandedPicture, drawsEveryPixelOfThePictureAndOnlyInsideTheAskedArea)
{
    QImage mixed = rowsOfColours(300, 12, 40);
    for (int x = 0; x < 300; ++x) // one row with more colours than a band can hold
        mixed.setPixel(x, 5, qRgb(x & 0xff, x >> 8, 200));
    struct Case {
        const char* what;
        QImage picture;
    };
    const Case cases[] = {
        {"the marble behind the main window", loadImage(marbleBackgroundPath())},
        {"the title's colour field", loadImage(titleBackgroundPath())},
        {"one colour", rowsOfColours(50, 30, 1)},
        {"256 colours in every row, a band a row", rowsOfColours(256, 9, 256)},
        {"a row of 300 colours among rows of 40", mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.picture.isNull());
        const QImage original = c.picture.convertToFormat(QImage::Format_RGB32);
        const BandedPicture picture(c.picture);
        ASSERT_EQ(picture.size(), original.size());
        ASSERT_GT(picture.bands().size(), 0u);

        const QImage whole = drawn(picture, QRect(QPoint(0, 0), picture.size()));
        EXPECT_TRUE(whole == original) << firstDifference(whole, original);

        // A part across band borders, as a label repainted above the background asks for it.
        const QRect area(3, 2, original.width() / 2, original.height() - 4);
        const QImage part = drawn(picture, area);
        QImage expected(original.size(), QImage::Format_RGB32);
        expected.fill(Untouched);
        QPainter(&expected).drawImage(area.topLeft(), original, area);
        EXPECT_TRUE(part == expected) << firstDifference(part, expected);
    }
}

TEST(BandedPicture, holdsTheMarbleInAThirdOfItsDecodedSize)
{
    const QImage marble = loadImage(marbleBackgroundPath());
    const BandedPicture picture(marble);
    std::unordered_set<QRgb> colours;
    for (int y = 0; y < marble.height(); ++y)
        for (int x = 0; x < marble.width(); ++x)
            colours.insert(marble.pixel(x, y));
    EXPECT_GT(colours.size(), 256u); // too many for one colour table
    EXPECT_LT(picture.byteCount(), marble.convertToFormat(QImage::Format_RGB32).sizeInBytes() * 35 / 100);
    for (const BandedPicture::Band& band : picture.bands())
        EXPECT_EQ(band.image.format(), QImage::Format_Indexed8) << "band at row " << band.top;
}

TEST(BandedPicture, anEmptyPictureHasNoBands)
{
    const BandedPicture picture{QImage()};
    EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(picture.byteCount(), 0);
}

using MainWindowBackground = MainWindowFixture;

TEST_F(MainWindowBackground, showsTheMarbleAsItsPicture)
{
    auto* background = window.findChild<BackgroundPicture*>(QStringLiteral("imgBack"));
    ASSERT_NE(background, nullptr);
    const QImage shown = background->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage marble = loadImage(marbleBackgroundPath()).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == marble) << firstDifference(shown, marble);
}

// Qt's image-format plugins, libjpeg with one of them, are loaded only once something asks
// them about a file. The windows' icons must not: in a process of its own, the main, help and
// victory windows are shown with their icons drawn, and the process looks at what it has mapped.
TEST(WindowIcons, loadNoImageFormatPlugin)
{
    EXPECT_EXIT(
        {
            frmMain window;
            frmHelp help(&window);
            frmSieg victory(&window);
            for (QWidget* shown : std::initializer_list<QWidget*>{&window, &help, &victory}) {
                shown->show();
                if (shown->windowIcon().pixmap(32).isNull())
                    std::_Exit(2);
            }
            QTest::qWait(100);
            QFile maps(QStringLiteral("/proc/self/maps"));
            if (!maps.open(QIODevice::ReadOnly))
                std::_Exit(3);
            const QByteArray mapped = maps.readAll();
            const bool loaded = mapped.contains("imageformats/") || mapped.contains("libjpeg");
            std::fprintf(stderr, loaded ? "an image-format plugin is loaded\n" : "no image-format plugin\n");
            std::fflush(stderr);
            std::_Exit(loaded ? 1 : 0); // with the application still alive: no leak check at exit
        },
        testing::ExitedWithCode(0), testing::HasSubstr("no image-format plugin"));
}

} // namespace
} // namespace virelda::test
