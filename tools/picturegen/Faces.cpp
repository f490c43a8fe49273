// SPDX-License-Identifier: GPL-3.0-or-later
#include "Faces.h"

#include "PixelArt.h"

namespace picturegen {

namespace {

// K outline, h highlight, Y yellow, y shaded yellow, o orange shadow,
// E eye, M mouth, m lower lip.
const std::initializer_list<Ink> faceInks = {
    {'K', qRgb(0x3c, 0x24, 0x00)}, {'h', qRgb(0xff, 0xfa, 0xb8)}, {'Y', qRgb(0xff, 0xe0, 0x1c)},
    {'y', qRgb(0xec, 0xbc, 0x00)}, {'o', qRgb(0xc0, 0x84, 0x00)}, {'E', qRgb(0x00, 0x00, 0x00)},
    {'M', qRgb(0xe0, 0x10, 0x10)}, {'m', qRgb(0x90, 0x00, 0x00)},
};

} // namespace

// The highlight h sits on the upper left and the shades y and o on the lower right, so the face
// looks lit from the top left. Every row has 14 characters, one per pixel column.
void figureFace14(QImage& picture, int x, int y)
{
    stamp(picture, x, y,
          {
              "....KKKKKK....",
              "..KKhYYYYyKK..",
              ".KhhYYYYYYYyK.",
              ".KhYEEYYEEYyK.",
              "KhYYEEYYEEYYyK",
              "KYYYEEYYEEYYyK",
              "KYYYYYYYYYYYyK",
              "KYMYYYYYYYYMyK",
              "KYYMMYYYYMMyyK",
              "KYYYMMMMMMYyyK",
              ".KYYYmmmmyyoK.",
              ".KyYYYYYyyooK.",
              "..KKyyyyooKK..",
              "....KKKKKK....",
          },
          faceInks);
}

// Eleven rows of eleven characters. The eyes are one pixel wide, and the mouth's corners are in
// columns 2 and 8.
void smilingFace11(QImage& picture, int x, int y)
{
    stamp(picture, x, y,
          {
              "...KKKKK...",
              "..KhYYYyK..",
              ".KhYYYYYyK.",
              "KhYEYYYEYyK",
              "KYYEYYYEYyK",
              "KYYYYYYYYyK",
              "KYMYYYYYMyK",
              "KYYMMMMMyyK",
              ".KYYmmmyoK.",
              "..KyyyooK..",
              "...KKKKK...",
          },
          faceInks);
}

// At 9 x 9 the eyes are single columns. No row uses the lower lip m, so the mouth is drawn in M
// alone.
void smilingFace9(QImage& picture, int x, int y)
{
    stamp(picture, x, y,
          {
              "..KKKKK..",
              ".KhYYYyK.",
              "KhYEYEYyK",
              "KYYEYEYyK",
              "KYYYYYYyK",
              "KYMYYYMyK",
              "KYYMMMyoK",
              ".KyyyyoK.",
              "..KKKKK..",
          },
          faceInks);
}

// At 7 x 7 only h and y shade the face, with no o. The mouth's bottom row touches the outline row
// below it.
void smilingFace7(QImage& picture, int x, int y)
{
    stamp(picture, x, y,
          {
              "..KKK..",
              ".KhYyK.",
              "KYEYEyK",
              "KYYYYyK",
              "KMYYYMK",
              ".KMMMK.",
              "..KKK..",
          },
          faceInks);
}

// No outline, eyes or mouth, only highlight, body and two shades. The corner cells are '.'.
void yellowDisc5(QImage& picture, int x, int y)
{
    stamp(picture, x, y,
          {
              ".hYY.",
              "hYYYy",
              "YYYYy",
              "YYYyo",
              ".yyo.",
          },
          faceInks);
}

// A plus of body yellow around a highlight centre.
void yellowPlus3(QImage& picture, int x, int y)
{
    stamp(picture, x, y, {".Y.", "YhY", ".Y."}, faceInks);
}

// Uses its own two inks instead of faceInks: W for the centre and w for the arms.
void whiteSpot3(QImage& picture, int x, int y)
{
    stamp(picture, x, y, {".w.", "wWw", ".w."}, {{'W', qRgb(0xff, 0xff, 0xff)}, {'w', qRgb(0xd8, 0xd8, 0xd0)}});
}

} // namespace picturegen
