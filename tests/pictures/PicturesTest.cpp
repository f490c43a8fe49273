// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"
#include "Tiles.h"

#include <QColor>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace virelda;

namespace {

// Returns a null image when the path cannot be read, which is why the tests check isNull before
// looking at any pixel.
QImage load(const QString& path)
{
    return QImage(path);
}

bool samePixels(const QImage& a, const QImage& b)
{
    // Both sides are converted to RGB32 first, so two indexed pictures whose colour tables are
    // ordered differently still compare equal when every pixel shows the same colour; the size
    // check rejects mismatched sizes before any conversion.
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The table gives two tiles one picture when their rows describe the same drawing.
bool sameDrawing(const TileInfo& a, const TileInfo& b)
{
    // Two rows count as one drawing only when all four of these fields match.
    return a.look == b.look && a.tint == b.tint && a.way == b.way && a.frame == b.frame;
}

// Average hue of the strongly coloured pixels, or -1 if there are none.
int dominantHue(const QImage& image)
{
    // The hues are averaged as angles on a circle, not as plain numbers: pixels at 350 and 10
    // degrees give a cosine sum near 2 and a sine sum near 0, so the mean is 0 (red) rather than
    // 180 (cyan).
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgb(image.pixel(x, y));
            // Grey, pale or dark pixels are skipped here, before their hue is read, so outlines
            // and shading do not pull the average away from the picture's colour.
            if (colour.hsvSaturationF() < 0.5 || colour.valueF() < 0.3)
                continue;
            const double angle = colour.hsvHueF() * 2.0 * M_PI;
            sumX += std::cos(angle);
            sumY += std::sin(angle);
            ++count;
        }
    }
    if (count == 0)
        return -1;
    // atan2 gives -180 to 180 degrees; a result of -20 becomes 340 below, so the returned hue lies
    // in 0 to 359.
    const double degrees = std::atan2(sumY, sumX) * 180.0 / M_PI;
    return int(degrees < 0 ? degrees + 360.0 : degrees);
}

bool hueWithin(int hue, int from, int to)
{
    // When from is greater than to, the range wraps past 360. For example, 340 to 20 accepts 350
    // and 5 but rejects 180.
    return from <= to ? hue >= from && hue <= to : hue >= from || hue <= to;
}

// A pixel of the beam itself, not of the faint glow on the slabs beside it.
bool beamColoured(QRgb pixel, int hueFrom, int hueTo)
{
    const QColor colour = QColor::fromRgb(pixel);
    // The brightness threshold of 0.8 is far stricter than dominantHue's 0.3, so the dimmer glow
    // pixels beside the beam do not count. The saturation test comes first, so grey pixels are
    // rejected before their hue is compared.
    return colour.hsvSaturationF() >= 0.5 && colour.valueF() >= 0.8 && hueWithin(colour.hsvHue(), hueFrom, hueTo);
}

int visiblePixels(const QImage& image)
{
    int count = 0;
    // Counts pixels that are at least half opaque (alpha of 128 or more).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) >= 128;
    return count;
}

} // namespace

TEST(TilePictures, everyTileWithAPictureLoadsAsAnIndexedPictureOfItsSide)
{
    for (int code = 0; code < TileCount; ++code) {
        SCOPED_TRACE(code);
        const TileInfo& tile = tileInfo(code);
        if (!tile.hasPicture())
            continue;
        const QImage picture = load(tilePicturePath(code));
        ASSERT_FALSE(picture.isNull()) << qPrintable(tilePicturePath(code));
        // Each picture must be a square whose side is the table's pictureSide for that code.
        EXPECT_EQ(picture.size(), QSize(tile.pictureSide, tile.pictureSide));
        EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
        EXPECT_FALSE(picture.hasAlphaChannel());
    }
}

TEST(TilePictures, aTileWithoutAPictureHasNoPathAndNoFile)
{
    for (int code = 0; code < TileCount; ++code) {
        if (tileInfo(code).hasPicture())
            continue;
        SCOPED_TRACE(code);
        EXPECT_TRUE(tilePicturePath(code).isEmpty());
        // The resource name pads the code to two digits, so code 7 is looked for as tile07.png.
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/pictures/tile%1.png").arg(code, 2, 10, QLatin1Char('0'))));
    }
    // Codes just outside the table, on either side, also yield no path.
    EXPECT_TRUE(tilePicturePath(-1).isEmpty());
    EXPECT_TRUE(tilePicturePath(TileCount).isEmpty());
}

TEST(TilePictures, codesShareTheirPixelsOnlyWhereTheTableGivesThemOneDrawing)
{
    // Each picture is loaded once and stored by code. Codes without a picture keep a null image,
    // but the pair loop below skips them.
    std::vector<QImage> tiles(TileCount);
    for (int code = 0; code < TileCount; ++code)
        if (tileInfo(code).hasPicture())
            tiles[std::size_t(code)] = load(tilePicturePath(code));

    for (int a = 0; a < TileCount; ++a) {
        for (int b = a + 1; b < TileCount; ++b) {
            if (!tileInfo(a).hasPicture() || !tileInfo(b).hasPicture())
                continue;
            SCOPED_TRACE(testing::Message() << "codes " << a << " and " << b);
            // This check works both ways: equal drawings must share their pixels, and different
            // drawings must not.
            EXPECT_EQ(samePixels(tiles[std::size_t(a)], tiles[std::size_t(b)]), sameDrawing(tileInfo(a), tileInfo(b)));
        }
    }
}

TEST(TilePictures, doorsAndKeysShowTheColourOfTheirKey)
{
    struct Case {
        int code;
        int hueFrom;
        int hueTo;
    };
    const Case cases[] = {
        {Tile::GreenDoor, 90, 150}, {Tile::GreenKey, 90, 150},    {Tile::RedDoor, 340, 20},
        {Tile::RedKey, 340, 20},    {Tile::VioletDoor, 260, 300}, {Tile::VioletKey, 260, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int hue = dominantHue(load(tilePicturePath(c.code)));
        EXPECT_TRUE(hueWithin(hue, c.hueFrom, c.hueTo)) << "hue " << hue;
    }
}

TEST(TilePictures, laserBeamsRunTheirWayInTheirColour)
{
    struct Case {
        int code;
        bool vertical;
        int hueFrom;
        int hueTo;
    };
    const Case cases[] = {
        {Tile::RedLaserVertical, true, 345, 15},
        {Tile::RedLaserHorizontal, false, 345, 15},
        {Tile::BlueLaserHorizontal, false, 195, 240},
        {Tile::BlueLaserVertical, true, 195, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QImage beam = load(tilePicturePath(c.code));
        // Swaps the coordinates so that one loop can check both orientations: for a vertical beam,
        // "along" is the y coordinate.
        auto at = [&](int alongBeam, int acrossBeam) {
            return c.vertical ? beam.pixel(acrossBeam, alongBeam) : beam.pixel(alongBeam, acrossBeam);
        };
        int along = 0;
        int across = 0;
        for (int i = 0; i < 16; ++i) {
            // The beam crosses the whole tile in its middle two pixels, and
            // nothing else across the tile has its colour.
            along += beamColoured(at(i, 7), c.hueFrom, c.hueTo) && beamColoured(at(i, 8), c.hueFrom, c.hueTo);
            // Three pixels in from the tile's edge, exactly two of the sixteen pixels across the
            // beam may have its colour.
            across += beamColoured(at(3, i), c.hueFrom, c.hueTo);
        }
        // A count of 16 means both middle pixels are beam-coloured at every step along the tile,
        // so no gap breaks the beam.
        EXPECT_EQ(along, 16);
        EXPECT_EQ(across, 2);
    }
}

TEST(WarpFrames, areTenDifferentFifteenPixelIndexedPictures)
{
    std::vector<QImage> frames;
    for (int frame = 0; frame < warpFrameCount; ++frame) {
        SCOPED_TRACE(frame);
        const QImage picture = load(warpFramePath(frame));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(15, 15));
        EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
        EXPECT_FALSE(picture.hasAlphaChannel());
        // Each frame is compared with every earlier frame, so all frames must differ from one
        // another, not just from their neighbours.
        for (const QImage& earlier : frames)
            EXPECT_FALSE(samePixels(picture, earlier));
        frames.push_back(picture);
    }
    EXPECT_TRUE(warpFramePath(-1).isEmpty());
    EXPECT_TRUE(warpFramePath(warpFrameCount).isEmpty());
}

TEST(WarpFrames, leavingFramesKeepTheTransporterRingsOutsideTheRecolouredOne)
{
    // Frame 4 recolours the innermost ring; the four rings outside it are the
    // transporter's own.
    const QImage transporter = load(tilePicturePath(Tile::Transporter));
    const QImage lastLeaving = load(warpFramePath(4));
    for (int ring = 0; ring < 4; ++ring) {
        SCOPED_TRACE(ring);
        // Row 7 is the middle row of the 15-pixel picture, and ring r sits at column r on the left
        // and column 14 - r on the right.
        EXPECT_EQ(lastLeaving.pixel(ring, 7), transporter.pixel(ring, 7));
        EXPECT_EQ(lastLeaving.pixel(14 - ring, 7), transporter.pixel(14 - ring, 7));
    }
    // Column 4 is the innermost ring, which frame 4 recolours, so here the two pictures must
    // differ.
    EXPECT_NE(lastLeaving.pixel(4, 7), transporter.pixel(4, 7));
}

TEST(Icons, areThirtyTwoPixelsWithTransparentCorners)
{
    QStringList icons = {clockIconPath(),  eyeIconPath(),  windowIconPath(), newGameHeadPath(), helpBubblePath(),
                         quitBladesPath(), bombIconPath(), emblemPath(),     globeIconPath()};
    for (int i = 0; i < lampFrameCount; ++i)
        icons << lampPath(i);
    for (int i = 0; i < keySlotPictureCount; ++i)
        icons << keySlotPath(i);
    // The index one past the last lamp frame or key slot must give no path, just as for tiles.
    EXPECT_TRUE(lampPath(lampFrameCount).isEmpty());
    EXPECT_TRUE(keySlotPath(keySlotPictureCount).isEmpty());

    for (const QString& path : icons) {
        SCOPED_TRACE(qPrintable(path));
        const QImage icon = load(path);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(32, 32));
        ASSERT_TRUE(icon.hasAlphaChannel());
        for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
        // More than 170 of the 1024 pixels must be at least half opaque.
        EXPECT_GT(visiblePixels(icon), 32 * 32 / 6) << "hardly anything drawn";
    }
}

TEST(Backgrounds, haveTheSizesOfTheControlsThatShowThem)
{
    struct Case {
        QString path;
        QSize size;
    };
    const Case cases[] = {
        {parchmentPath(), QSize(165, 304)},       {marbleBackgroundPath(), QSize(617, 411)},
        {weaponsPanelPath(), QSize(99, 130)},     {marblePanelPath(), QSize(99, 37)},
        {titleBackgroundPath(), QSize(480, 290)}, {desktopIconPath(), QSize(128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        const QImage picture = load(c.path);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
    }
    // The desktop icon must also have a transparent top-left corner.
    EXPECT_EQ(qAlpha(load(desktopIconPath()).pixel(0, 0)), 0);
}

TEST(Backgrounds, theMarbleDividerRunsBetweenThePlayAreaAndTheButtonRow)
{
    // The window shows the marble 13 pixels higher: the status line ends at
    // window row 261 and the picture buttons start at window row 328.
    const QImage marble = load(marbleBackgroundPath()).convertToFormat(QImage::Format_RGB32);
    auto rowBrightness = [&marble](int row) {
        long sum = 0;
        for (int x = 0; x < marble.width(); ++x)
            sum += qGray(marble.pixel(x, row));
        return double(sum) / marble.width();
    };
    auto darkestRow = [&](int from, int to) {
        // Because the comparison is strict, the first of several equally dark rows is kept.
        int darkest = from;
        for (int row = from; row <= to; ++row)
            if (rowBrightness(row) < rowBrightness(darkest))
                darkest = row;
        return darkest;
    };
    // The search covers rows 274 to 340 of the picture, which is the window's gap between the
    // status line and the buttons, shifted by the 13-pixel offset.
    const int groove = darkestRow(261 + 13, 328 + 13 - 1);
    EXPECT_GE(groove, 300 + 13);
    // The groove must be a narrow dark line: at least 40 grey levels darker than the rows six
    // pixels above and below it, not just the darkest point of a gradual fade.
    EXPECT_LT(rowBrightness(groove), rowBrightness(groove - 6) - 40);
    EXPECT_LT(rowBrightness(groove), rowBrightness(groove + 6) - 40);
}
