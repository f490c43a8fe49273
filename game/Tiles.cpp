// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tiles.h"

#include <array>

namespace virelda {
namespace {

constexpr bool yes = true;
constexpr bool no = false;

// code, name, token, refuses silently, sight passes as loaded, picture, 15 x 15, picture like
constexpr std::array<TileInfo, TileCount> kTiles{{
    {0, "Darkness", "@", no, no, yes, no, 0},
    {1, "Wall", "B", yes, no, yes, no, 1},
    {2, "GreenDoor", "G", no, no, yes, no, 2},
    {3, "RedDoor", "R", no, no, yes, no, 3},
    {4, "Figure", "", no, no, yes, no, 4},
    {5, "VioletDoor", "V", no, no, yes, no, 5},
    {6, "Floor", "S", no, no, yes, no, 6},
    {7, "Transporter", "WA", no, no, yes, yes, 7},
    {8, "VioletKey", "VK", no, yes, yes, no, 8},
    {9, "RedKey", "RK", no, yes, yes, no, 9},
    {10, "GreenKey", "GK", no, yes, yes, no, 10},
    {11, "FloorVariant", "", no, yes, yes, no, 11},
    {12, "FloorVariant", "", no, yes, yes, no, 12},
    {13, "FloorVariant", "", no, yes, yes, no, 12},
    {14, "Unused", "", no, no, yes, no, 6},
    {15, "FloorVariant", "", no, yes, yes, no, 11},
    {16, "FloorVariant", "", no, yes, yes, no, 12},
    {17, "Sign", "SI", no, yes, yes, no, 17},
    {18, "LightWall", "B2", yes, no, yes, no, 18},
    {19, "Blast", "", no, no, yes, no, 19},
    {20, "Blast", "", no, no, yes, no, 20},
    {21, "Blast", "", no, no, yes, no, 21},
    {22, "Blast", "", no, no, yes, no, 22},
    {23, "Bomb", "BO", no, yes, yes, no, 23},
    {24, "Unused", "", no, no, no, no, 24},
    {25, "RedLaserVertical", "L2", yes, yes, yes, no, 25},
    {26, "RedLaserHorizontal", "L1", yes, yes, yes, no, 26},
    {27, "Exit", "EX", no, no, yes, yes, 27},
    {28, "RedSwitch", "L3", no, no, yes, no, 28},
    {29, "OneWayUp", "P1", no, no, yes, yes, 29},
    {30, "OneWayDown", "P2", no, no, yes, yes, 30},
    {31, "OneWayRight", "P4", no, no, yes, yes, 31},
    {32, "OneWayLeft", "P3", no, no, yes, yes, 32},
    {33, "BlueSwitch", "L6", no, no, yes, no, 33},
    {34, "BlueLaserHorizontal", "L4", yes, no, yes, no, 34},
    {35, "BlueLaserVertical", "L5", yes, no, yes, no, 35},
}};

} // namespace

bool isTileCode(int code)
{
    return code >= 0 && code < TileCount;
}

const TileInfo& tileInfo(int code)
{
    return kTiles[isTileCode(code) ? code : 0];
}

std::optional<TileCode> tileForToken(std::string_view token)
{
    if (token.empty())
        return std::nullopt;
    for (const TileInfo& info : kTiles)
        if (info.token == token)
            return info.code;
    return std::nullopt;
}

} // namespace virelda
