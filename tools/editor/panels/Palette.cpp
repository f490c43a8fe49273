// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include "ObjectNames.h"
#include "Pictures.h"

#include <QKeySequence>
#include <QPixmap>

#include <algorithm>

namespace virelda::editor {
namespace {

// Qt::UserRole is the first role Qt leaves to applications. The tile code stored under it cannot
// clash with the display, icon or tooltip data of an item.
constexpr int TileRole = Qt::UserRole;

// Only tiles that need an explanation get one; the rest get an empty string. The constructor may
// still append the Umschalt note to that empty string.
QString hint(TileCode tile)
{
    switch (tile) {
    case Tile::Floor:
        return QStringLiteral("Wo die Figur beginnt. Ein Level hat genau einen Start.");
    case Tile::Transporter:
        return QStringLiteral("Nach dem Setzen das Ziel anklicken.");
    case Tile::Sign:
        return QStringLiteral("Der Text wird beim Setzen erfragt; höchstens 100 Zeichen, kein Komma.");
    case Tile::Darkness:
        return QStringLiteral("Ein schwarzes Feld, über das die Figur geht.");
    default:
        return {};
    }
}

} // namespace

// Built once. An entry with more than one tile is a kind whose variants Umschalt steps through.
// The constructor uses tiles.size() > 1 to decide whether a row gets that note in its tooltip.
const std::vector<PaletteKey>& paletteKeys()
{
    static const std::vector<PaletteKey> keys{
        {Qt::Key_S, u"Start", {Tile::Floor}},
        {Qt::Key_W, u"Wand, Leichte Wand", {Tile::Wall, Tile::LightWall}},
        {Qt::Key_A, u"Ausgang", {Tile::Exit}},
        {Qt::Key_T, u"Tür: grün, rot, violett", {Tile::GreenDoor, Tile::RedDoor, Tile::VioletDoor}},
        {Qt::Key_K, u"Schlüssel: grün, rot, violett", {Tile::GreenKey, Tile::RedKey, Tile::VioletKey}},
        {Qt::Key_B, u"Bombe", {Tile::Bomb}},
        {Qt::Key_L,
         u"Laser: rot waagerecht, rot senkrecht, blau waagerecht, blau senkrecht",
         {Tile::RedLaserHorizontal, Tile::RedLaserVertical, Tile::BlueLaserHorizontal, Tile::BlueLaserVertical}},
        {Qt::Key_C, u"Schalter: rot, blau", {Tile::RedSwitch, Tile::BlueSwitch}},
        {Qt::Key_E,
         u"Einbahn: nach oben, unten, links, rechts",
         {Tile::OneWayUp, Tile::OneWayDown, Tile::OneWayLeft, Tile::OneWayRight}},
        {Qt::Key_P, u"Transporter", {Tile::Transporter}},
        {Qt::Key_H, u"Schild (Hinweis)", {Tile::Sign}},
        {Qt::Key_D, u"Dunkelheit", {Tile::Darkness}},
    };
    return keys;
}

// Takes the first entry that lists the tile and appends that entry's key as native text. For
// example, Tile::RedDoor gives "Rote Tür (T)". A tile listed in no entry gets its plain
// objectName, with no key.
QString paletteLabel(TileCode tile)
{
    for (const PaletteKey& entry : paletteKeys())
        if (std::find(entry.tiles.begin(), entry.tiles.end(), tile) != entry.tiles.end())
            return QStringLiteral("%1 (%2)").arg(tile == Tile::Floor ? QStringLiteral("Start") : objectName(tile),
                                                 QKeySequence(entry.key).toString(QKeySequence::NativeText));
    return objectName(tile);
}

Palette::Palette(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("palette"));
    setIconSize(QSize(24, 24));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Row i holds the i-th entry of placeableTiles.
    for (TileCode tile : placeableTiles()) {
        // The start is shown as the figure standing on it.
        const QPixmap picture(tilePicturePath(tile == Tile::Floor ? int(Tile::Figure) : int(tile)));
        // The picture is scaled to the 24-pixel icon size set above. Passing this as parent makes
        // the list own the item.
        auto* item = new QListWidgetItem(QIcon(picture.scaled(24, 24)), paletteLabel(tile), this);
        // chosen() and choose() read this stored code, so they do not depend on the row order or
        // the label.
        item->setData(TileRole, int(tile));
        QString tip = hint(tile);
        // For example, Tile::Wall sits in the W entry with two tiles, so its tooltip is
        // "Umschalt+W wechselt zur nächsten Art.". The Sign keeps only its hint, because the H
        // entry has a single tile.
        for (const PaletteKey& entry : paletteKeys())
            if (entry.tiles.size() > 1 && std::find(entry.tiles.begin(), entry.tiles.end(), tile) != entry.tiles.end())
                tip = (tip.isEmpty() ? QString() : tip + QLatin1Char(' ')) +
                      QStringLiteral("Umschalt+%1 wechselt zur nächsten Art.")
                          .arg(QKeySequence(entry.key).toString(QKeySequence::NativeText));
        item->setToolTip(tip);
    }
    // currentItemChanged can pass a null item, for example while the list is cleared. The guard
    // emits only for a real item.
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            emit chosenChanged(TileCode(item->data(TileRole).toInt()));
    });
    // The connection above already exists, so this emits chosenChanged(Wall) during construction.
    // That happens before a caller can connect, so callers read chosen() after connecting.
    choose(Tile::Wall);
}

TileCode Palette::chosen() const
{
    // With no current row this falls back to Wall, the same tile the constructor picks.
    return currentItem() ? TileCode(currentItem()->data(TileRole).toInt()) : TileCode(Tile::Wall);
}

void Palette::choose(TileCode tile)
{
    // If no row holds the code, the selection stays as it is. setCurrentRow emits
    // currentItemChanged only when the row actually changes, so choosing the tile already chosen
    // emits nothing.
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(TileRole).toInt() == tile)
            setCurrentRow(i);
}

} // namespace virelda::editor
