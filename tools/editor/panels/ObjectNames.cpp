// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectNames.h"

#include "GermanWords.h"

namespace virelda::editor {

// Built once on first call; every call returns the same vector. The palette makes one row per
// entry in this order, so reordering the list reorders the palette. Floor comes first because the
// palette shows it as the start.
const std::vector<TileCode>& placeableTiles()
{
    static const std::vector<TileCode> tiles{
        Tile::Floor,
        Tile::Wall,
        Tile::LightWall,
        Tile::Exit,
        Tile::GreenDoor,
        Tile::GreenKey,
        Tile::RedDoor,
        Tile::RedKey,
        Tile::VioletDoor,
        Tile::VioletKey,
        Tile::Bomb,
        Tile::RedLaserHorizontal,
        Tile::RedLaserVertical,
        Tile::RedSwitch,
        Tile::BlueLaserHorizontal,
        Tile::BlueLaserVertical,
        Tile::BlueSwitch,
        Tile::OneWayUp,
        Tile::OneWayDown,
        Tile::OneWayLeft,
        Tile::OneWayRight,
        Tile::Transporter,
        Tile::Sign,
        Tile::Darkness,
    };
    return tiles;
}

// Floor is named "Boden" here; paletteLabel shows "Start" for it instead. Any code without a case
// gets "Hintergrund", and so does Tile::Figure, which the palette uses only for the start's
// picture.
QString objectName(TileCode tile)
{
    switch (tile) {
    case Tile::Darkness:
        return QStringLiteral("Dunkelheit");
    case Tile::Wall:
        return QStringLiteral("Wand");
    case Tile::GreenDoor:
        return QStringLiteral("Grüne Tür");
    case Tile::RedDoor:
        return QStringLiteral("Rote Tür");
    case Tile::VioletDoor:
        return QStringLiteral("Violette Tür");
    case Tile::Floor:
        return QStringLiteral("Boden");
    case Tile::Transporter:
        return QStringLiteral("Transporter");
    case Tile::VioletKey:
        return QStringLiteral("Violetter Schlüssel");
    case Tile::RedKey:
        return QStringLiteral("Roter Schlüssel");
    case Tile::GreenKey:
        return QStringLiteral("Grüner Schlüssel");
    case Tile::Sign:
        return QStringLiteral("Schild");
    case Tile::LightWall:
        return QStringLiteral("Leichte Wand");
    case Tile::Bomb:
        return QStringLiteral("Bombe");
    case Tile::RedLaserVertical:
        return QStringLiteral("Roter Laser (senkrecht)");
    case Tile::RedLaserHorizontal:
        return QStringLiteral("Roter Laser (waagerecht)");
    case Tile::Exit:
        return QStringLiteral("Ausgang");
    case Tile::RedSwitch:
        return QStringLiteral("Roter Schalter");
    case Tile::OneWayUp:
        return QStringLiteral("Einbahn nach oben");
    case Tile::OneWayDown:
        return QStringLiteral("Einbahn nach unten");
    case Tile::OneWayRight:
        return QStringLiteral("Einbahn nach rechts");
    case Tile::OneWayLeft:
        return QStringLiteral("Einbahn nach links");
    case Tile::BlueSwitch:
        return QStringLiteral("Blauer Schalter");
    case Tile::BlueLaserHorizontal:
        return QStringLiteral("Blauer Laser (waagerecht)");
    case Tile::BlueLaserVertical:
        return QStringLiteral("Blauer Laser (senkrecht)");
    // A tile added to placeableTiles also needs a case above. Otherwise its palette row and every
    // other use of its name read "Hintergrund".
    default:
        return QStringLiteral("Hintergrund");
    }
}

// The coordinates go through cellText one by one. QString::fromStdString reads the result as
// UTF-8, so German letters in it come through intact.
QString cellName(CellPosition cell)
{
    return QString::fromStdString(cellText(cell.x, cell.y));
}

} // namespace virelda::editor
