// SPDX-License-Identifier: GPL-3.0-or-later
#include "WarpFrames.h"

#include "Faces.h"
#include "FloorAndWalls.h"
#include "PixelArt.h"
#include "TilePictures.h"

#include <iterator>

namespace picturegen {

namespace {

constexpr QRgb red = qRgb(0xff, 0x00, 0x00);
constexpr QRgb darkRed = qRgb(0x80, 0x00, 0x00);
constexpr QRgb magenta = qRgb(0xff, 0x00, 0xff);
constexpr QRgb yellow = qRgb(0xff, 0xff, 0x00);

// The transporter with ring `ring` (0 = outermost) shown in another colour.
QImage ringsWithOneRecoloured(int ring, QRgb colour)
{
    QRgb rings[5];
    for (int i = 0; i < 5; ++i)
        rings[i] = transporterRingColours[i];
    rings[ring] = colour;
    return transporterRings(rings);
}

using Figure = void (*)(QImage&, int x, int y);

// A figure of the given side, in the middle of the 15 x 15 picture.
void centred(QImage& picture, Figure figure, int side)
{
    if (figure)
        figure(picture, (15 - side) / 2, (15 - side) / 2);
}

// Leaving: the face shrinks into the transporter's black centre while the colour runs inwards
// ring by ring.
struct Leaving {
    QRgb ringColour; // of ring n for frame n
    Figure figure;
    int side;
};
constexpr Leaving kLeaving[] = {
    {red, smilingFace9, 9}, {magenta, smilingFace7, 7}, {magenta, yellowPlus3, 3},
    {red, yellowDisc5, 5},  {darkRed, nullptr, 0},
};

// Arriving: on the olive ground a square frame grows round the growing figure, with no studs
// inside it so that the figure stands clear.
struct Arriving {
    int frameSide;
    QRgb frameColour;
    Figure figure;
    int side;
};
constexpr Arriving kArriving[] = {
    {7, darkRed, whiteSpot3, 3},    {9, darkRed, yellowDisc5, 5},    {11, red, smilingFace7, 7},
    {13, magenta, smilingFace9, 9}, {15, yellow, smilingFace11, 11},
};

QImage leaving(int ring)
{
    const Leaving& l = kLeaving[ring];
    QImage picture = ringsWithOneRecoloured(ring, l.ringColour);
    centred(picture, l.figure, l.side);
    return picture;
}

QImage arriving(int step)
{
    const Arriving& a = kArriving[step];
    QImage picture = oliveStuddedGround();
    const int offset = (15 - a.frameSide) / 2;
    fill(picture, offset + 1, offset + 1, a.frameSide - 2, a.frameSide - 2, oliveGroundColour);
    frame(picture, offset, offset, a.frameSide, a.frameSide, a.frameColour);
    centred(picture, a.figure, a.side);
    return picture;
}

} // namespace

QImage warpFrame(int frame)
{
    constexpr int leavingFrames = int(std::size(kLeaving));
    if (frame >= 0 && frame < leavingFrames)
        return leaving(frame);
    if (frame >= leavingFrames && frame < leavingFrames + int(std::size(kArriving)))
        return arriving(frame - leavingFrames);
    return {};
}

} // namespace picturegen
