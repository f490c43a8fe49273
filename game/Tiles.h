// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a tile is: its code, its level token, how it behaves and what its picture shows.
// Everything else reads this one table: the rules, the level loader and writer, the
// picture generator, the windows and the editor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace virelda {

using TileCode = std::int16_t;

namespace Tile {
enum : TileCode {
    Darkness = 0,
    Wall = 1,
    GreenDoor = 2,
    RedDoor = 3,
    Figure = 4,
    VioletDoor = 5,
    Floor = 6,
    Transporter = 7,
    VioletKey = 8,
    RedKey = 9,
    GreenKey = 10,
    FloorVariant11 = 11,
    FloorVariant12 = 12,
    FloorVariant13 = 13,
    Unused14 = 14,
    FloorVariant15 = 15,
    FloorVariant16 = 16,
    Sign = 17,
    LightWall = 18,
    BlastFirst = 19,
    BlastLast = 22,
    Bomb = 23,
    Unused24 = 24,
    RedLaserVertical = 25,
    RedLaserHorizontal = 26,
    Exit = 27,
    RedSwitch = 28,
    OneWayUp = 29,
    OneWayDown = 30,
    OneWayRight = 31,
    OneWayLeft = 32,
    BlueSwitch = 33,
    BlueLaserHorizontal = 34,
    BlueLaserVertical = 35,
};
} // namespace Tile

inline constexpr int TileCount = 36;

// What a tile's picture shows. The picture generator draws one picture for each look, tint,
// way and frame: tiles that agree in all four show the same pixels.
enum class Look : std::uint8_t {
    None, // no picture: a code no level places and no rule puts on the map
    Darkness,
    Wall,
    CrackedWall,
    Floor,
    RisingStreaks,
    FallingStreaks,
    Figure,
    DoorPlate,
    Key,
    Transporter,
    Sign,
    Blast,
    Bomb,
    Beam,
    ExitHole,
    SwitchBox,
    Arrow,
};

enum class Tint : std::uint8_t { None, Green, Red, Violet, Blue };

enum class LaserColour : std::uint8_t { None = 0, Red = 1, Blue = 2 };

// The way an arrow points, or the way a beam runs.
enum class Way : std::uint8_t { None, Up, Down, Left, Right, UpDown, LeftRight };

struct TileInfo {
    TileCode code = 0;
    std::string_view token = {};      // level file token, empty when a level cannot name it
    bool refusesSilently = false;     // walls and lasers: the figure bumps into them without a word
    bool transparentAsLoaded = false; // sight passes when a level file puts it on a cell
    Look look = Look::None;
    Tint tint = Tint::None;
    Way way = Way::None;
    int frame = 0; // which of the explosion's four speckles
    // 15 leaves the cell's right column and bottom row to the play area's background.
    int pictureSide = 16;
    // Percent of the random background a level starts on; the floors with a share are the
    // background floors.
    int backgroundShare = 0;

    constexpr bool hasPicture() const { return look != Look::None; }
};

bool isTileCode(int code);

// The table row of a tile code; a code outside the table gets the Darkness row.
const TileInfo& tileInfo(int code);

// The tile for a level token that is already trimmed and upper-cased.
std::optional<TileCode> tileForToken(std::string_view token);

inline bool isBlast(int code)
{
    return code >= Tile::BlastFirst && code <= Tile::BlastLast;
}

// The groups of tiles, read from the table.

// The colour of a laser beam; None for every other tile.
LaserColour laserColour(int code);
// The colour of the lasers a switch turns off; None for every other tile.
LaserColour switchColour(int code);
// The way a one-way tile lets the figure pass; None for every other tile.
Way oneWayDirection(int code);
bool isOneWay(int code);
// A floor of the random background a level is loaded onto.
bool isBackgroundFloor(int code);
// The background floor for a roll of 1 to 100: each floor takes its share of the rolls, in
// the order of the codes.
TileCode backgroundFloorFor(int roll);
// The figure cannot step onto it as loaded: it bumps into it, or a press against it is a
// switch (the figure stays), a locked door or a one-way tile against its arrow.
bool stopsTheFigure(int code);
// The tiles that are one of a kind, known by their look: the exit, a transporter, a sign.
bool isExit(int code);
bool isTransporter(int code);
bool isSign(int code);
// The file of its picture: "tile06.png".
std::string tilePictureName(int code);

} // namespace virelda
