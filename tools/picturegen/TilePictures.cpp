// SPDX-License-Identifier: GPL-3.0-or-later
#include "TilePictures.h"

#include "Faces.h"
#include "FloorAndWalls.h"
#include "Noise.h"
#include "PixelArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace picturegen {

namespace {

// Colours of a raised object in four tones.
struct Tones {
    // Drawn on each ground pixel that touches the shape in any of the eight directions.
    QRgb outline;
    // Used for shape pixels whose top or left neighbour lies outside the shape.
    QRgb light;
    QRgb face;
    // Used for shape pixels whose bottom or right neighbour lies outside the shape, where no light
    // edge applies.
    QRgb dark;
};

// Draws the pixels marked '#' in the mask as a raised object lit from the top
// left: its top and left edges light, its bottom and right edges dark, and a
// one-pixel outline round it so that it stands out from the ground.
void shadedSprite(QImage& picture, int x, int y, PixelRows mask, const Tones& tones)
{
    // The mask is stamped onto a transparent canvas the size of the picture, so the inside test
    // only reads its alpha, and points off the picture count as outside.
    QImage shape = canvas(picture.width(), picture.height());
    stamp(shape, x, y, mask, {{'#', qRgb(255, 255, 255)}});
    auto inside = [&shape](int px, int py) {
        return shape.rect().contains(px, py) && qAlpha(shape.pixel(px, py)) != 0;
    };
    for (int py = 0; py < picture.height(); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            if (inside(px, py)) {
                QRgb colour = tones.face;
                // Light is tested first, so a part one pixel thick (the top of a diamond, say)
                // comes out light even though it also has a free edge below.
                if (!inside(px, py - 1) || !inside(px - 1, py))
                    colour = tones.light;
                else if (!inside(px, py + 1) || !inside(px + 1, py))
                    colour = tones.dark;
                picture.setPixel(px, py, colour);
                continue;
            }
            // Ground pixels get the outline when any of the 3 x 3 neighbours is inside, diagonals
            // included, so the outline also wraps round corners.
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touches = touches || inside(px + dx, py + dy);
            if (touches)
                picture.setPixel(px, py, tones.outline);
        }
    }
}

// ---- Doors ---------------------------------------------------------------

struct PlateColours {
    // The outermost frame, 12 x 12 at (2, 2).
    QRgb edge;
    // The inner frame, one pixel inside the edge.
    QRgb rim;
    QRgb face;
    // Drawn over the last row and last column of the 8 x 8 face.
    QRgb shade;
};

// plateColours picks one of these three by the tile's tint.
const PlateColours greenPlate{qRgb(0x06, 0x30, 0x08), qRgb(0x9c, 0xff, 0x90), qRgb(0x1c, 0xa8, 0x2c),
                              qRgb(0x10, 0x78, 0x1c)};
const PlateColours redPlate{qRgb(0x40, 0x04, 0x04), qRgb(0xff, 0xa8, 0x98), qRgb(0xd4, 0x18, 0x18),
                            qRgb(0x98, 0x0c, 0x0c)};
const PlateColours violetPlate{qRgb(0x24, 0x06, 0x3c), qRgb(0xe8, 0xb8, 0xff), qRgb(0x94, 0x30, 0xd8),
                               qRgb(0x64, 0x18, 0xa0)};

QImage doorPlateWithKeyhole(const PlateColours& colours)
{
    // The plate is drawn over the floor slabs, so pixels outside (2, 2)..(13, 13) keep the floor.
    QImage picture = floorSlabs();
    frame(picture, 2, 2, 12, 12, colours.edge);
    frame(picture, 3, 3, 10, 10, colours.rim);
    fill(picture, 4, 4, 8, 8, colours.face);
    line(picture, 4, 11, 11, 11, colours.shade);
    line(picture, 11, 4, 11, 11, colours.shade);
    // The keyhole is 4 wide and 6 tall at (6, 5): columns 6..9 and rows 5..10 sit inside the face,
    // which covers 4..11, and its middle column pair 7..8 matches the face's centre.
    stamp(picture, 6, 5,
          {
              ".KK.",
              "KKKK",
              "KKKK",
              ".KK.",
              ".KK.",
              "KKKK",
          },
          {{'K', qRgb(0, 0, 0)}});
    return picture;
}

// ---- Keys ----------------------------------------------------------------

const Tones greenKey{qRgb(0x04, 0x2c, 0x06), qRgb(0x6c, 0xf0, 0x60), qRgb(0x20, 0xb8, 0x30), qRgb(0x0c, 0x70, 0x16)};
// The order follows Tones: outline, light, face, dark; keyTones picks one of these three by tint.
const Tones redKey{qRgb(0x3c, 0x00, 0x00), qRgb(0xff, 0x60, 0x50), qRgb(0xe0, 0x14, 0x14), qRgb(0x88, 0x04, 0x04)};
const Tones violetKey{qRgb(0x28, 0x04, 0x40), qRgb(0xcc, 0x84, 0xff), qRgb(0x9c, 0x34, 0xe4), qRgb(0x58, 0x10, 0x90)};

QImage keyLyingOnFloor(const Tones& tones)
{
    QImage picture = floorSlabs();
    // Only eleven mask rows are given, so the rows below them, apart from outline pixels under the
    // key's last row, keep the floor.
    shadedSprite(picture, 0, 0,
                 {
                     "................",
                     "................",
                     "................",
                     "................",
                     "..####..........",
                     ".######.........",
                     ".##..##########.",
                     ".##..##########.",
                     ".######...##.##.",
                     "..####....##.##.",
                     ".............##.",
                 },
                 tones);
    return picture;
}

// ---- The figure ----------------------------------------------------------

QImage figureOnFloor()
{
    QImage picture = floorSlabs();
    figureFace14(picture, 1, 1);
    return picture;
}

// ---- Transporter -----------------------------------------------------------

QImage transporter()
{
    // The standard ring colours; the warp frames recolour one ring of this same picture.
    return transporterRings(transporterRingColours);
}

// ---- Sign ------------------------------------------------------------------

QImage signboardOnPost()
{
    QImage picture = floorSlabs();
    // The '.' pixels leave the floor showing round the board and the post.
    stamp(picture, 0, 0,
          {
              "................",
              ".OOOOOOOOOOOOOO.",
              ".OhhhhhhhhhhhhO.",
              ".OhLLLLLLLLLLsO.",
              ".OhLWWWLWWWWLsO.",
              ".OhLLLLLLLLLLsO.",
              ".OhLWWLWWWWWLsO.",
              ".OhLLLLLLLLLLsO.",
              ".OhLWWWWLWWLLsO.",
              ".OssssssssssssO.",
              ".OOOOOOOOOOOOOO.",
              "......OPpO......",
              "......OPpO......",
              "......OPpO......",
              "......OPpO......",
              ".....ddOOdd.....",
          },
          {{'O', qRgb(0x30, 0x22, 0x4c)},
           {'h', qRgb(0xee, 0xe4, 0xff)},
           {'L', qRgb(0xc4, 0xac, 0xf0)},
           {'s', qRgb(0x8c, 0x74, 0xbc)},
           {'W', qRgb(0x40, 0x30, 0x68)},
           {'P', qRgb(0xa8, 0x6c, 0x30)},
           {'p', qRgb(0x6c, 0x40, 0x18)},
           {'d', qRgb(0x6c, 0x6c, 0x6a)}});
    // The post itself has a dark brown outline, not the board's violet one.
    for (int y = 11; y <= 15; ++y) {
        // Columns 6 and 9 of the post are 'O', the board's outline colour, so only those pixels
        // are recoloured; at row 15 they are 'd' and stay grey.
        for (int x : {6, 9}) {
            if (picture.pixel(x, y) == qRgb(0x30, 0x22, 0x4c))
                picture.setPixel(x, y, qRgb(0x3a, 0x20, 0x08));
        }
    }
    // In the bottom row the post's 'O' pixels sit at columns 7 and 8, so they are recoloured here.
    for (int x : {7, 8})
        picture.setPixel(x, 15, qRgb(0x3a, 0x20, 0x08));
    return picture;
}

// ---- Explosion -----------------------------------------------------------

// Four speckles of fire. Each draws every pixel from a palette running from
// dark red through red and orange to pale yellow, hotter towards its own centre.
QImage blastSpeckle(int variant)
{
    // Six levels, index 0 the coolest; the heat below is clamped to 0..5 to index this table.
    static const QRgb fire[] = {qRgb(0x5c, 0x00, 0x00), qRgb(0xa8, 0x04, 0x04), qRgb(0xe8, 0x1c, 0x0c),
                                qRgb(0xff, 0x70, 0x18), qRgb(0xff, 0xe0, 0x80), qRgb(0xff, 0xfa, 0xd8)};
    // One centre per variant; tilePicture lets through only frames 0..3, which index this table.
    static const double centres[4][2] = {{7.5, 7.5}, {5.0, 6.0}, {10.0, 9.0}, {7.0, 10.5}};
    // A fixed seed per variant makes each speckle the same on every run; since pixels draw numbers
    // row by row, a change to the loop order changes the picture.
    Dice dice(0xB1A57u + std::uint64_t(variant) * 7919u);
    QImage picture = canvas(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The +0.5 measures from the pixel's centre.
            const double distance = std::hypot(x + 0.5 - centres[variant][0], y + 0.5 - centres[variant][1]);
            // At the centre of variant 0, pixel (7, 7) has distance 0, so heat is 1.15 ± 0.45 and
            // level 3..5; at corner (0, 0) the distance is about 9.9, so heat lies between -0.4
            // and 0.5 and the level is 0..2.
            const double heat = 1.15 - distance / 9.0 + (dice.real() - 0.5) * 0.9;
            const int level = std::clamp(int(heat * 5.0), 0, 5);
            picture.setPixel(x, y, fire[level]);
        }
    }
    return picture;
}

// ---- Bomb ------------------------------------------------------------------

QImage diamondBombOnFloor()
{
    QImage picture = floorSlabs();
    // The body is shaded first; the stamp below then paints the dark facets, the black tip and the
    // fuse over it.
    shadedSprite(picture, 0, 0,
                 {
                     "................",
                     "................",
                     "................",
                     ".......##.......",
                     "......####......",
                     ".....######.....",
                     "....########....",
                     "...##########...",
                     "..############..",
                     "..############..",
                     "...##########...",
                     "....########....",
                     ".....######.....",
                     "......####......",
                     ".......##.......",
                 },
                 {qRgb(0x30, 0x00, 0x00), qRgb(0xff, 0x70, 0x60), qRgb(0xd8, 0x18, 0x10), qRgb(0x80, 0x04, 0x04)});
    // The facets on the right and below are in shadow; the tip is black,
    // with a short fuse standing out of it.
    stamp(picture, 0, 0,
          {
              "................",
              "........f.......",
              ".......kf.......",
              "......kkkk......",
              "......kgkk......",
              ".....hrkk.......",
              ".....hr...d.....",
              "....hr....dd....",
              "...........dd...",
              ".........dddd...",
              ".........ddd....",
              "........ddd.....",
              ".......ddd......",
              "................",
              "................",
          },
          {{'k', qRgb(0x08, 0x08, 0x08)},
           {'g', qRgb(0x68, 0x68, 0x68)},
           {'h', qRgb(0xff, 0xc8, 0xb8)},
           {'r', qRgb(0xf0, 0x40, 0x30)},
           {'d', qRgb(0xa8, 0x0c, 0x08)},
           {'f', qRgb(0xc8, 0xa0, 0x60)}});
    // Returns the floor picture with the shaded body and the stamped details on it.
    return picture;
}

// ---- Lasers ----------------------------------------------------------------

struct BeamColours {
    // The middle line of the two-pixel beam, at across = 7.
    QRgb core;
    // The second line of the beam, at across = 8.
    QRgb edge;
    // Mixed 35% into the floor pixels at across = 6 and 9, so the floor pattern still shows
    // through.
    QRgb glow;
};

const BeamColours redBeam{qRgb(0xff, 0x50, 0x40), qRgb(0xd8, 0x00, 0x00), qRgb(0xff, 0x00, 0x00)};
const BeamColours blueBeam{qRgb(0x70, 0xd0, 0xff), qRgb(0x10, 0x50, 0xff), qRgb(0x00, 0x60, 0xff)};

// A beam two pixels wide across the middle of the floor slabs, with a faint
// glow on the slabs either side.
QImage beamAcrossFloor(const BeamColours& colours, bool vertical)
{
    QImage picture = floorSlabs();
    for (int along = 0; along < 16; ++along) {
        // When vertical, across is the x coordinate and along the y, so the beam runs from top to
        // bottom; otherwise it runs from left to right.
        auto at = [&](int across) { return vertical ? QPoint(across, along) : QPoint(along, across); };
        for (int across : {6, 9}) {
            const QPoint p = at(across);
            picture.setPixel(p, mix(picture.pixel(p), colours.glow, 0.35));
        }
        picture.setPixel(at(7), colours.core);
        picture.setPixel(at(8), colours.edge);
    }
    return picture;
}

// ---- Exit ------------------------------------------------------------------

QImage exitHole()
{
    // The hole sits on plain olive ground centred on (7, 7), not on the floor slabs.
    QImage picture = canvas(15, 15, oliveGroundColour);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x) {
            const double dx = x - 7.0;
            const double dy = y - 7.0;
            const double distance = std::hypot(dx, dy);
            // Pixels above the diagonal through the centre, such as (0, 7), count as lit, and
            // those below it, such as (14, 7), as shaded.
            const bool litSide = dx + dy < 0; // the rim facing the top left catches the light
            QRgb colour;
            // Pixels beyond 7.3 keep the ground, which leaves the four corners olive.
            if (distance > 7.3)
                continue;
            if (distance > 6.3)
                colour = litSide ? qRgb(0xff, 0xa4, 0x3c) : qRgb(0xe0, 0x74, 0x14);
            else if (distance > 5.2)
                colour = litSide ? qRgb(0x8c, 0x48, 0x14) : qRgb(0x6a, 0x34, 0x0c);
            else if (distance > 4.3 && dx + dy > 1.5)
                colour = qRgb(0x30, 0x14, 0x04); // the far wall of the hole, just visible
            else
                colour = qRgb(0, 0, 0);
            picture.setPixel(x, y, colour);
        }
    }
    return picture;
}

// ---- Switches ----------------------------------------------------------------

QImage switchBoxWithBar(QRgb barColour, QRgb barLight)
{
    QImage picture = floorSlabs();
    // Two bevel rows out of the light and dark pairs on a mid-blue face; the 14 x 14 box at (1, 1)
    // leaves a one-pixel border of floor.
    const Bevel box{qRgb(0x30, 0x5c, 0xc4),
                    {qRgb(0x9c, 0xbc, 0xff), qRgb(0x5c, 0x88, 0xe8)},
                    {qRgb(0x0a, 0x14, 0x44), qRgb(0x1c, 0x34, 0x8c)},
                    2};
    raisedBox(picture, 1, 1, 14, 14, box);
    // The display: cream, sunk into the box, with a line of dim figures.
    frame(picture, 3, 3, 10, 5, qRgb(0x0c, 0x18, 0x48));
    fill(picture, 4, 4, 8, 3, qRgb(0xf4, 0xec, 0xc4));
    stamp(picture, 4, 5, {".mm.mmm."}, {{'m', qRgb(0x9c, 0x92, 0x68)}});
    // The bar below it, in a light track.
    frame(picture, 3, 9, 10, 4, qRgb(0xe8, 0xe4, 0xd0));
    line(picture, 4, 10, 11, 10, barLight);
    line(picture, 4, 11, 11, 11, barColour);
    return picture;
}

// ---- One-way tiles -------------------------------------------------------

QImage arrowPointingUp()
{
    // The arrow table is 15 x 15, and its '.' pixels leave the studded ground showing.
    QImage picture = oliveStuddedGround();
    stamp(picture, 0, 0,
          {
              "...............",
              ".......g.......",
              "......gXg......",
              ".....gXXXg.....",
              "....gXXXXXg....",
              "...gXXXXXXXg...",
              "..gXXXXXXXXXg..",
              "..ggggXXXgggg..",
              ".....gXXXg.....",
              ".....gXXXg.....",
              ".....gXXXg.....",
              ".....gXXXg.....",
              ".....gXXXg.....",
              ".....ggggg.....",
              "...............",
          },
          {{'g', qRgb(0xa8, 0xa8, 0xa4)}, {'X', qRgb(0, 0, 0)}});
    return picture;
}

QImage arrowOnStuddedGround(int quarterTurnsClockwise)
{
    // Turning the upward arrow clockwise gives the other ways; quarterTurnsFromUp supplies the
    // count.
    return quarterTurns(arrowPointingUp(), quarterTurnsClockwise);
}

// ---- The tints and ways of the tile table ------------------------------------

[[noreturn]] void noSuchPicture(const virelda::TileInfo& tile)
{
    // Being noreturn, this lets the switch helpers below end without a return after their default
    // case.
    throw std::invalid_argument("no picture drawn for the look of tile " + std::to_string(tile.code));
}

const PlateColours& plateColours(const virelda::TileInfo& tile)
{
    // Any tint other than these three has no plate and throws.
    switch (tile.tint) {
    case virelda::Tint::Green:
        return greenPlate;
    case virelda::Tint::Red:
        return redPlate;
    case virelda::Tint::Violet:
        return violetPlate;
    default:
        noSuchPicture(tile);
    }
}

const Tones& keyTones(const virelda::TileInfo& tile)
{
    switch (tile.tint) {
    case virelda::Tint::Green:
        return greenKey;
    case virelda::Tint::Red:
        return redKey;
    case virelda::Tint::Violet:
        return violetKey;
    default:
        noSuchPicture(tile);
    }
}

// Beams are drawn only in red and blue.
const BeamColours& beamColours(const virelda::TileInfo& tile)
{
    switch (tile.tint) {
    case virelda::Tint::Red:
        return redBeam;
    case virelda::Tint::Blue:
        return blueBeam;
    default:
        noSuchPicture(tile);
    }
}

// The counts match the clockwise turns of quarterTurns: Right needs one turn of the upward arrow,
// Left three.
int quarterTurnsFromUp(const virelda::TileInfo& tile)
{
    switch (tile.way) {
    case virelda::Way::Up:
        return 0;
    case virelda::Way::Right:
        return 1;
    case virelda::Way::Down:
        return 2;
    case virelda::Way::Left:
        return 3;
    default:
        noSuchPicture(tile);
    }
}

} // namespace

// Index 0 is the outermost ring.
const QRgb transporterRingColours[5] = {qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80), qRgb(0xff, 0xff, 0xff),
                                        qRgb(0xb8, 0xa0, 0xf0), qRgb(0x80, 0x80, 0x80)};

QImage transporterRings(const QRgb rings[5])
{
    // Ring i is a frame at offset i with side 15 - 2i, so the sides run 15, 13, 11, 9, 7, and the
    // 5 x 5 centre stays black.
    QImage picture = canvas(15, 15, qRgb(0, 0, 0));
    for (int ring = 0; ring < 5; ++ring)
        frame(picture, ring, ring, 15 - 2 * ring, 15 - 2 * ring, rings[ring]);
    return picture;
}

QImage tilePicture(const virelda::TileInfo& tile)
{
    using virelda::Look;
    using virelda::Tint;
    // Looks that need a tint, way or frame send the tile on to the helpers, which throw for values
    // they do not draw.
    switch (tile.look) {
    case Look::None:
        // A tile without a look gets a null image.
        return {};
    case Look::Darkness:
        return darknessWithVioletSpecks();
    case Look::Wall:
        return blueBlock();
    case Look::CrackedWall:
        return blueBlockWithCracks();
    case Look::Floor:
        return floorSlabs();
    case Look::RisingStreaks:
        return floorStreaksTurnedRising();
    case Look::FallingStreaks:
        return floorStreaksTurnedFalling();
    case Look::Figure:
        return figureOnFloor();
    case Look::DoorPlate:
        return doorPlateWithKeyhole(plateColours(tile));
    case Look::Key:
        return keyLyingOnFloor(keyTones(tile));
    case Look::Transporter:
        return transporter();
    case Look::Sign:
        return signboardOnPost();
    case Look::Blast:
        // Checked here because blastSpeckle uses the frame as an index into its table of centres.
        if (tile.frame < 0 || tile.frame > 3)
            noSuchPicture(tile);
        return blastSpeckle(tile.frame);
    case Look::Bomb:
        return diamondBombOnFloor();
    case Look::Beam:
        // Only the UpDown way gives a vertical beam; any other way gives a horizontal one.
        return beamAcrossFloor(beamColours(tile), tile.way == virelda::Way::UpDown);
    case Look::ExitHole:
        return exitHole();
    case Look::SwitchBox:
        if (tile.tint == Tint::Red)
            return switchBoxWithBar(qRgb(0xe0, 0x10, 0x10), qRgb(0xff, 0x78, 0x68));
        if (tile.tint == Tint::Blue)
            return switchBoxWithBar(qRgb(0x0c, 0x14, 0x70), qRgb(0x28, 0x3c, 0xa8));
        // noSuchPicture never returns, so control cannot fall through into the Arrow case.
        noSuchPicture(tile);
    case Look::Arrow:
        return arrowOnStuddedGround(quarterTurnsFromUp(tile));
    }
    // Reached only for a look value that none of the cases names, and gives a null image.
    return {};
}

} // namespace picturegen
