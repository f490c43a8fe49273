// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tiles.h"

#include <array>

namespace virelda {
namespace {

constexpr std::array<TileInfo, TileCount> kTiles{{
    {.code = Tile::Darkness, .token = "@", .look = Look::Darkness},
    {.code = Tile::Wall, .token = "B", .refusesSilently = true, .look = Look::Wall},
    {.code = Tile::GreenDoor, .token = "G", .look = Look::DoorPlate, .tint = Tint::Green},
    {.code = Tile::RedDoor, .token = "R", .look = Look::DoorPlate, .tint = Tint::Red},
    {.code = Tile::Figure, .look = Look::Figure},
    {.code = Tile::VioletDoor, .token = "V", .look = Look::DoorPlate, .tint = Tint::Violet},
    {.code = Tile::Floor, .token = "S", .look = Look::Floor, .backgroundShare = 20},
    {.code = Tile::Transporter, .token = "WA", .look = Look::Transporter, .pictureSide = 15},
    {.code = Tile::VioletKey, .token = "VK", .transparentAsLoaded = true, .look = Look::Key, .tint = Tint::Violet},
    {.code = Tile::RedKey, .token = "RK", .transparentAsLoaded = true, .look = Look::Key, .tint = Tint::Red},
    {.code = Tile::GreenKey, .token = "GK", .transparentAsLoaded = true, .look = Look::Key, .tint = Tint::Green},
    {.code = Tile::FloorVariant11, .transparentAsLoaded = true, .look = Look::RisingStreaks, .backgroundShare = 2},
    {.code = Tile::FloorVariant12, .transparentAsLoaded = true, .look = Look::FallingStreaks, .backgroundShare = 24},
    {.code = Tile::FloorVariant13, .transparentAsLoaded = true, .look = Look::FallingStreaks, .backgroundShare = 4},
    {.code = Tile::Unused14, .look = Look::Floor},
    {.code = Tile::FloorVariant15, .transparentAsLoaded = true, .look = Look::RisingStreaks, .backgroundShare = 30},
    {.code = Tile::FloorVariant16, .transparentAsLoaded = true, .look = Look::FallingStreaks, .backgroundShare = 20},
    {.code = Tile::Sign, .token = "SI", .transparentAsLoaded = true, .look = Look::Sign},
    {.code = Tile::LightWall, .token = "B2", .refusesSilently = true, .look = Look::CrackedWall},
    {.code = Tile::BlastFirst, .look = Look::Blast, .frame = 0},
    {.code = Tile::BlastFirst + 1, .look = Look::Blast, .frame = 1},
    {.code = Tile::BlastFirst + 2, .look = Look::Blast, .frame = 2},
    {.code = Tile::BlastLast, .look = Look::Blast, .frame = 3},
    {.code = Tile::Bomb, .token = "BO", .transparentAsLoaded = true, .look = Look::Bomb},
    {.code = Tile::Unused24},
    {.code = Tile::RedLaserVertical,
     .token = "L2",
     .refusesSilently = true,
     .transparentAsLoaded = true,
     .look = Look::Beam,
     .tint = Tint::Red,
     .way = Way::UpDown},
    {.code = Tile::RedLaserHorizontal,
     .token = "L1",
     .refusesSilently = true,
     .transparentAsLoaded = true,
     .look = Look::Beam,
     .tint = Tint::Red,
     .way = Way::LeftRight},
    {.code = Tile::Exit, .token = "EX", .look = Look::ExitHole, .pictureSide = 15},
    {.code = Tile::RedSwitch, .token = "L3", .look = Look::SwitchBox, .tint = Tint::Red},
    {.code = Tile::OneWayUp, .token = "P1", .look = Look::Arrow, .way = Way::Up, .pictureSide = 15},
    {.code = Tile::OneWayDown, .token = "P2", .look = Look::Arrow, .way = Way::Down, .pictureSide = 15},
    {.code = Tile::OneWayRight, .token = "P4", .look = Look::Arrow, .way = Way::Right, .pictureSide = 15},
    {.code = Tile::OneWayLeft, .token = "P3", .look = Look::Arrow, .way = Way::Left, .pictureSide = 15},
    {.code = Tile::BlueSwitch, .token = "L6", .look = Look::SwitchBox, .tint = Tint::Blue},
    {.code = Tile::BlueLaserHorizontal,
     .token = "L4",
     .refusesSilently = true,
     .look = Look::Beam,
     .tint = Tint::Blue,
     .way = Way::LeftRight},
    {.code = Tile::BlueLaserVertical,
     .token = "L5",
     .refusesSilently = true,
     .look = Look::Beam,
     .tint = Tint::Blue,
     .way = Way::UpDown},
}};

// Each row must sit at the index equal to its code, because tileInfo reads the table by index. A
// row inserted out of order, or a code skipped, stops the build here rather than silently pairing
// a code with another tile's row.
constexpr bool rowsSitAtTheirCodes()
{
    for (int code = 0; code < TileCount; ++code)
        if (kTiles[std::size_t(code)].code != code)
            return false;
    return true;
}
static_assert(rowsSitAtTheirCodes(), "tileInfo(code) reads row number code");

// The shares of the background floors must add up to exactly 100, so that backgroundFloorFor can
// hand out every roll from 1 to 100. The rows give Floor 20, codes 11 to 16 give 2, 24, 4, 30 and
// 20, which is 100.
constexpr bool backgroundSharesMakeAHundred()
{
    int sum = 0;
    for (const TileInfo& info : kTiles)
        sum += info.backgroundShare;
    return sum == 100;
}
static_assert(backgroundSharesMakeAHundred(), "every roll of 1 to 100 finds its background floor");

// Only red and blue count as laser colours. Green and violet tints, which doors and keys use, give
// None.
LaserColour colourOf(const TileInfo& info)
{
    return info.tint == Tint::Red ? LaserColour::Red : info.tint == Tint::Blue ? LaserColour::Blue : LaserColour::None;
}

} // namespace

// The valid codes run from 0 to TileCount - 1, so negative codes and codes of 36 or more are
// rejected.
bool isTileCode(int code)
{
    return code >= 0 && code < TileCount;
}

// An out-of-range code never indexes past the table. It falls back to row 0, the Darkness row, so
// callers always get a valid reference.
const TileInfo& tileInfo(int code)
{
    return kTiles[std::size_t(isTileCode(code) ? code : 0)];
}

// The look is checked before the tint because switch boxes carry a tint too. Only beams report a
// laser colour, so RedSwitch gives None here.
LaserColour laserColour(int code)
{
    const TileInfo& info = tileInfo(code);
    return info.look == Look::Beam ? colourOf(info) : LaserColour::None;
}

// This mirrors laserColour. Only switch boxes report a colour, so a red beam gives None here.
LaserColour switchColour(int code)
{
    const TileInfo& info = tileInfo(code);
    return info.look == Look::SwitchBox ? colourOf(info) : LaserColour::None;
}

// Beams also carry a way (UpDown or LeftRight). The arrow look keeps those out, so only the four
// one-way tiles answer.
Way oneWayDirection(int code)
{
    const TileInfo& info = tileInfo(code);
    return info.look == Look::Arrow ? info.way : Way::None;
}

bool isOneWay(int code)
{
    return oneWayDirection(code) != Way::None;
}

// Exactly the six rows with a non-zero share count: Floor and the floor variants 11, 12, 13, 15
// and 16. Unused14 shows a floor but has no share.
bool isBackgroundFloor(int code)
{
    return tileInfo(code).backgroundShare > 0;
}

// Walks the floors in code order, adding up the shares until the roll fits. With the current
// shares, rolls 1–20 give Floor, 21–22 code 11, 23–46 code 12, 47–50 code 13, 51–80 code 15 and
// 81–100 code 16. A roll above 100 runs off the end and keeps the last floor (16). A roll of 0 or
// less stops at the first floor (Floor).
TileCode backgroundFloorFor(int roll)
{
    int upTo = 0;
    TileCode last = Tile::Floor;
    for (const TileInfo& info : kTiles) {
        if (info.backgroundShare == 0)
            continue;
        upTo += info.backgroundShare;
        last = info.code;
        if (roll <= upTo)
            break;
    }
    return last;
}

// Walls, light walls and all four lasers stop the figure through refusesSilently. Switches, doors
// and one-way arrows stop it by their look. Keys, bombs, signs, floors, the exit and transporters
// let it pass.
bool stopsTheFigure(int code)
{
    const TileInfo& info = tileInfo(code);
    return info.refusesSilently || info.look == Look::SwitchBox || info.look == Look::DoorPlate ||
           info.look == Look::Arrow;
}

bool isExit(int code)
{
    return tileInfo(code).look == Look::ExitHole;
}

bool isTransporter(int code)
{
    return tileInfo(code).look == Look::Transporter;
}

bool isSign(int code)
{
    return tileInfo(code).look == Look::Sign;
}

// The code is always written as two digits from its tens and ones, so 6 gives "tile06.png" and 35
// gives "tile35.png".
std::string tilePictureName(int code)
{
    const char digits[] = {char('0' + code / 10 % 10), char('0' + code % 10), '\0'};
    return std::string("tile") + digits + ".png";
}

std::optional<TileCode> tileForToken(std::string_view token)
{
    // Rows that a level cannot name leave their token empty. Without this check, an empty token
    // would match the first such row (Figure) instead of failing.
    if (token.empty())
        return std::nullopt;
    for (const TileInfo& info : kTiles)
        if (info.token == token)
            return info.code;
    return std::nullopt;
}

} // namespace virelda
