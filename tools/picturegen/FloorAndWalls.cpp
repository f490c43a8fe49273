// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloorAndWalls.h"

#include "PixelArt.h"

namespace picturegen {

namespace {

// Shared by every floor slab: the lit edge, the face, the shadowed edge and the streak line.
constexpr QRgb slabLight = qRgb(0xc8, 0xc8, 0xc4);
constexpr QRgb slabFace = qRgb(0x8e, 0x8e, 0x8c);
constexpr QRgb slabDark = qRgb(0x4a, 0x4a, 0x4c);
constexpr QRgb slabStreak = qRgb(0x70, 0x70, 0x70);

// Draws one 8 x 8 bevelled slab at (left, top) with a 4-pixel streak from column left+2 to left+5.
// Level runs along row top+4, Rising runs from row top+5 up to top+2, and Falling runs from top+2
// down to top+5.
void slab(QImage& picture, int left, int top, Streak streak)
{
    const Bevel edges{slabFace, {slabLight, slabFace}, {slabDark, slabFace}, 1};
    raisedBox(picture, left, top, 8, 8, edges);
    // Each Streak value has its own case, so every slab gets exactly one streak.
    switch (streak) {
    case Streak::Level:
        line(picture, left + 2, top + 4, left + 5, top + 4, slabStreak);
        break;
    case Streak::Rising:
        line(picture, left + 2, top + 5, left + 5, top + 2, slabStreak);
        break;
    case Streak::Falling:
        line(picture, left + 2, top + 2, left + 5, top + 5, slabStreak);
        break;
    }
}

} // namespace

QImage floorSlabs(const std::array<Streak, 4>& streaks)
{
    // The four slabs tile the 16 x 16 picture exactly, taken in array order: top left, top right,
    // bottom left, bottom right.
    QImage picture = canvas(16, 16);
    slab(picture, 0, 0, streaks[0]);
    slab(picture, 8, 0, streaks[1]);
    slab(picture, 0, 8, streaks[2]);
    slab(picture, 8, 8, streaks[3]);
    return picture;
}

QImage floorSlabs()
{
    return floorSlabs({Streak::Level, Streak::Level, Streak::Level, Streak::Level});
}

QImage floorStreaksTurnedRising()
{
    // Only the bottom-left slab, index 2, keeps a level streak.
    return floorSlabs({Streak::Rising, Streak::Rising, Streak::Level, Streak::Rising});
}

QImage floorStreaksTurnedFalling()
{
    // Here the top-right slab, index 1, keeps a level streak.
    return floorSlabs({Streak::Falling, Streak::Level, Streak::Falling, Streak::Falling});
}

QImage blueBlock()
{
    const Bevel blue{qRgb(0x2c, 0x58, 0xd0),
                     {qRgb(0xa8, 0xc8, 0xff), qRgb(0x64, 0x90, 0xf0)},
                     {qRgb(0x08, 0x12, 0x48), qRgb(0x18, 0x30, 0x98)},
                     2};
    QImage picture = canvas(16, 16);
    // The bevelled box covers the whole 16 x 16 tile, so the block has no border around it.
    raisedBox(picture, 0, 0, 16, 16, blue);
    return picture;
}

QImage blueBlockWithCracks()
{
    // Starts from the plain block, so the crack grid is stamped over its finished bevel.
    QImage picture = blueBlock();
    // Black cracks branch across the block; a light lip below each crack
    // makes it read as broken, not drawn on.
    stamp(picture, 0, 0,
          {
              "......k.........",
              "......kl........",
              ".....kl.........",
              ".....kl.........",
              "kk..kl.k........",
              "llkk.lkl........",
              "...lkk.kk.......",
              ".........kkl....",
              "...........kkkkk",
              "..........kllll.",
              ".........kl.....",
              "........kl......",
              "........kl......",
              ".......kl.......",
              ".......kl.......",
              "........k.......",
          },
          {{'k', qRgb(0, 0, 0)}, {'l', qRgb(0x5c, 0x84, 0xe8)}});
    return picture;
}

QImage darknessWithVioletSpecks()
{
    // The canvas starts black. The three ink letters are very dark violets of slightly different
    // depth, so the specks stay faint.
    QImage picture = canvas(16, 16, qRgb(0, 0, 0));
    // Scattered by hand so that no two specks touch, not even across the edges
    // of neighbouring darkness tiles, and no row is empty.
    stamp(picture, 0, 0,
          {
              "..v.......w.....",
              "...............u",
              ".....w.....v....",
              "v...............",
              "........v.......",
              "..u.........w...",
              "...............u",
              ".....v..........",
              "..........v.....",
              ".w..............",
              "......u.....v...",
              "...............w",
              "...v......w.....",
              "..............v.",
              "........u.......",
              ".....w......u...",
          },
          {{'v', qRgb(0x1c, 0x0c, 0x28)}, {'w', qRgb(0x14, 0x08, 0x1e)}, {'u', qRgb(0x24, 0x10, 0x34)}});
    return picture;
}

QImage oliveStuddedGround()
{
    // This tile is 15 x 15, not 16 x 16 like the other grounds in this file.
    QImage picture = canvas(15, 15, oliveGroundColour);
    // Each stud is a white point with a dark olive shadow to its lower right.
    for (int y = 1; y < 15; y += 4) {
        for (int x = 1; x < 15; x += 4) {
            plot(picture, x, y, qRgb(0xf4, 0xf4, 0xe8));
            plot(picture, x + 1, y + 1, qRgb(0x44, 0x46, 0x12));
        }
    }
    return picture;
}

} // namespace picturegen
