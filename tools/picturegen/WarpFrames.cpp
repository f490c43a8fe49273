// SPDX-License-Identifier: GPL-3.0-or-later
#include "WarpFrames.h"

#include "Faces.h"
#include "FloorAndWalls.h"
#include "PixelArt.h"
#include "TilePictures.h"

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

// Leaving: the face shrinks into the transporter's black centre.
QImage leavingFaceNineOuterRingRed()
{
    QImage picture = ringsWithOneRecoloured(0, red);
    smilingFace9(picture, 3, 3);
    return picture;
}

QImage leavingFaceSevenSecondRingMagenta()
{
    QImage picture = ringsWithOneRecoloured(1, magenta);
    smilingFace7(picture, 4, 4);
    return picture;
}

QImage leavingPlusThirdRingMagenta()
{
    QImage picture = ringsWithOneRecoloured(2, magenta);
    yellowPlus3(picture, 6, 6);
    return picture;
}

QImage leavingDiscFourthRingRed()
{
    QImage picture = ringsWithOneRecoloured(3, red);
    yellowDisc5(picture, 5, 5);
    return picture;
}

QImage leftEmptyFifthRingDarkRed()
{
    return ringsWithOneRecoloured(4, darkRed);
}

// Arriving: on the olive ground a square frame of the given size, centred,
// with no studs inside it so that the growing figure stands clear.
QImage arrivalFrame(int size, QRgb colour)
{
    QImage picture = oliveStuddedGround();
    const int offset = (15 - size) / 2;
    fill(picture, offset + 1, offset + 1, size - 2, size - 2, oliveGroundColour);
    frame(picture, offset, offset, size, size, colour);
    return picture;
}

QImage arrivingWhiteSpot()
{
    QImage picture = arrivalFrame(7, darkRed);
    whiteSpot3(picture, 6, 6);
    return picture;
}

QImage arrivingDiscFive()
{
    QImage picture = arrivalFrame(9, darkRed);
    yellowDisc5(picture, 5, 5);
    return picture;
}

QImage arrivingFaceSeven()
{
    QImage picture = arrivalFrame(11, red);
    smilingFace7(picture, 4, 4);
    return picture;
}

QImage arrivingFaceNine()
{
    QImage picture = arrivalFrame(13, magenta);
    smilingFace9(picture, 3, 3);
    return picture;
}

QImage arrivedFaceElevenYellowFrame()
{
    QImage picture = arrivalFrame(15, yellow);
    smilingFace11(picture, 2, 2);
    return picture;
}

} // namespace

QImage warpFrame(int frame)
{
    switch (frame) {
    case 0:
        return leavingFaceNineOuterRingRed();
    case 1:
        return leavingFaceSevenSecondRingMagenta();
    case 2:
        return leavingPlusThirdRingMagenta();
    case 3:
        return leavingDiscFourthRingRed();
    case 4:
        return leftEmptyFifthRingDarkRed();
    case 5:
        return arrivingWhiteSpot();
    case 6:
        return arrivingDiscFive();
    case 7:
        return arrivingFaceSeven();
    case 8:
        return arrivingFaceNine();
    case 9:
        return arrivedFaceElevenYellowFrame();
    default:
        return {};
    }
}

} // namespace picturegen
