// SPDX-License-Identifier: GPL-3.0-or-later
// virelda-picturegen: draws every picture of the game and writes them as PNG.
//
//   virelda-picturegen <pictures folder> <contact sheet file>
//
// Run it with QT_QPA_PLATFORM=offscreen. The output is the same on every run:
// all randomness is seeded and the fonts are the Liberation and DejaVu fonts.

#include "Backgrounds.h"
#include "ContactSheet.h"
#include "Icons.h"
#include "PixelArt.h"
#include "TilePictures.h"
#include "WarpFrames.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

using namespace picturegen;

namespace {

// One generated picture: the file name it is saved under in the pictures folder, the label it gets
// on the contact sheet, and the image that both the PNG and the sheet use.
struct Output {
    QString fileName;
    QString label;
    QImage image;
};

// One picture for every row of the tile table that has one, in code order.
QList<Output> tilePictures()
{
    QList<Output> tiles;
    // Codes without a picture are skipped, so the list can be shorter than TileCount; tileSection
    // walks it again with the same code order and the same hasPicture test and relies on that to
    // pair codes with entries.
    for (int code = 0; code < virelda::TileCount; ++code) {
        const virelda::TileInfo& tile = virelda::tileInfo(code);
        if (!tile.hasPicture())
            continue;
        const QImage picture = tilePicture(tile);
        // A wrong size throws to main, which exits with 1; all four lists are built before
        // anything is written, so this leaves no file behind.
        if (picture.size() != QSize(tile.pictureSide, tile.pictureSide))
            throw std::runtime_error("the picture of tile " + std::to_string(code) + " is not " +
                                     std::to_string(tile.pictureSide) + " pixels square");
        // Each tile is stored after toIndexed, so the PNG and both tile sections of the sheet show
        // the converted image, labelled with its code.
        tiles.append(
            {QString::fromStdString(virelda::tilePictureName(code)), QString::number(code), toIndexed(picture)});
    }
    return tiles;
}

QList<Output> transporterFrames()
{
    QList<Output> frames;
    // Produces warp0.png to warp9.png, each frame passed through toIndexed like the tiles.
    for (int frame = 0; frame < warpFrameCount; ++frame)
        frames.append({QStringLiteral("warp%1.png").arg(frame), QStringLiteral("warp%1").arg(frame),
                       toIndexed(warpFrame(frame))});
    return frames;
}

QList<Output> icons()
{
    QList<Output> list;
    // Four lamp frames and four key slots, numbered from 0.
    for (int frame = 0; frame < 4; ++frame)
        list.append({QStringLiteral("lamp%1.png").arg(frame), QStringLiteral("lamp%1").arg(frame), lampFrame(frame)});
    for (int slot = 0; slot < 4; ++slot)
        list.append({QStringLiteral("key%1.png").arg(slot), QStringLiteral("key%1").arg(slot), keySlot(slot)});
    list.append({QStringLiteral("clock.png"), QStringLiteral("clock"), clockIcon()});
    list.append({QStringLiteral("eye.png"), QStringLiteral("eye"), eyeIcon()});
    // The 32-pixel spiked ball for the icon set; the 128-pixel one is listed with the large
    // pictures.
    list.append({QStringLiteral("spikeball.png"), QStringLiteral("spikeball"), spikedBallWithFuse(32)});
    list.append({QStringLiteral("head.png"), QStringLiteral("head"), cartoonHead()});
    list.append({QStringLiteral("helpbubble.png"), QStringLiteral("helpbubble"), speechBubbleWithQuestionMark()});
    list.append({QStringLiteral("quit.png"), QStringLiteral("quit"), crossedCyanBlades()});
    list.append({QStringLiteral("bomb.png"), QStringLiteral("bomb"), roundBombWithBurningFuse()});
    list.append({QStringLiteral("emblem.png"), QStringLiteral("emblem"), rainbowRing()});
    list.append({QStringLiteral("globe.png"), QStringLiteral("globe"), globeIcon()});
    return list;
}

QList<Output> largePictures()
{
    // Converting to Format_RGB32 drops the alpha channel, so the backgrounds are written opaque;
    // the 128-pixel spiked ball is not converted and keeps its transparency.
    auto opaque = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
    return {
        {QStringLiteral("spikeball-128.png"), QStringLiteral("spikeball-128"), spikedBallWithFuse(128)},
        {QStringLiteral("weapons_panel.png"), QStringLiteral("weapons_panel"), opaque(weaponsPanel())},
        {QStringLiteral("marble_panel.png"), QStringLiteral("marble_panel"), opaque(marblePanel())},
        {QStringLiteral("parchment.png"), QStringLiteral("parchment"), opaque(parchment())},
        {QStringLiteral("title_back.png"), QStringLiteral("title_back"), opaque(titleColourField())},
        {QStringLiteral("marble_back.png"), QStringLiteral("marble_back"), opaque(marbleWindowBackground())},
    };
}

SheetSection section(const QString& title, const QList<Output>& outputs, bool checkerboard)
{
    // These sections draw at 4x, and each slot is exactly the image's own size.
    SheetSection sheetSection{title, {}, 4, checkerboard};
    for (const Output& output : outputs)
        sheetSection.entries.append({output.label, output.image, output.image.size()});
    return sheetSection;
}

// Tiles in code order, a code without a picture marked as such; 15 x 15 tiles sit
// in a 16 x 16 slot so that their strip shows.
SheetSection tileSection(const QString& title, const QList<Output>& tiles, int scale, bool labelled)
{
    SheetSection sheetSection{title, {}, scale, false};
    // Index into tiles, advanced only for codes that have a picture: if code 0 has none and code 1
    // has one, code 1 takes tiles[0].
    int next = 0;
    for (int code = 0; code < virelda::TileCount; ++code) {
        const QString label = labelled ? QString::number(code) : QString();
        if (!virelda::tileInfo(code).hasPicture()) {
            // An empty image keeps the slot, so codes stay in their grid positions; the unlabelled
            // 1x section shows no "(none)" text.
            sheetSection.entries.append({labelled ? label + QStringLiteral(" (none)") : QString(), {}, QSize(16, 16)});
            continue;
        }
        sheetSection.entries.append({label, tiles[next++].image, QSize(16, 16)});
    }
    return sheetSection;
}

SheetSection frameStrip(const QList<Output>& frames)
{
    // The frames at their real size, each in a 16 x 16 slot like the 1x tiles.
    SheetSection sheetSection{QStringLiteral("Transporter frames at 1x"), {}, 1, false};
    for (const Output& frame : frames)
        sheetSection.entries.append({QString(), frame.image, QSize(16, 16)});
    return sheetSection;
}

bool write(const QDir& folder, const QList<Output>& outputs)
{
    for (const Output& output : outputs) {
        // Writing stops at the first file that cannot be saved; files written before it stay on
        // disk.
        if (!output.image.save(folder.filePath(output.fileName), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(output.fileName)));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object is created before any picture is drawn, even for a wrong argument
    // count.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: virelda-picturegen <pictures folder> <contact sheet file>\n");
        // Exit code 2 for wrong usage; failures while drawing or writing give 1.
        return 2;
    }
    try {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        const QList<Output> tiles = tilePictures();
        const QList<Output> frames = transporterFrames();
        const QList<Output> smallIcons = icons();
        const QList<Output> large = largePictures();
        // The lists are written in this order, and the || stops at the first list that fails, so
        // no contact sheet is made then.
        if (!write(folder, tiles) || !write(folder, frames) || !write(folder, smallIcons) || !write(folder, large))
            return 1;

        // The sheet is drawn only after every PNG has been written, with its sections in this
        // order.
        const QImage sheet = contactSheet({
            tileSection(QStringLiteral("Tiles by code (4x)"), tiles, 4, true),
            section(QStringLiteral("Transporter frames (4x)"), frames, false),
            tileSection(QStringLiteral("Tiles at 1x"), tiles, 1, false),
            frameStrip(frames),
            section(QStringLiteral("Icons (4x)"), smallIcons, true),
            section(QStringLiteral("Backgrounds and the large window icon (4x)"), large, true),
        });
        if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        // Any exception from drawing, such as a tile of the wrong size, is reported with the
        // program name and ends the run with 1.
        std::fprintf(stderr, "virelda-picturegen: %s\n", error.what());
        return 1;
    }
    return 0;
}
