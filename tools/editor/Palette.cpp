// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include "ObjectNames.h"
#include "Pictures.h"

#include <QPixmap>

namespace virelda::editor {
namespace {

// Each item stores its tile code as an int under this role; the change signal, chosen() and
// choose() all read it back from there.
constexpr int TileRole = Qt::UserRole;

// Tooltip text for a palette entry; any tile without a case here gets an empty string and so shows
// no tooltip.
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

Palette::Palette(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("palette"));
    setIconSize(QSize(24, 24));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One row per tile, in the order placeableTiles() returns them.
    for (TileCode tile : placeableTiles()) {
        // The start is shown as the figure standing on it.
        const QPixmap picture(tilePicturePath(tile == Tile::Floor ? int(Tile::Figure) : int(tile)));
        auto* item = new QListWidgetItem(QIcon(picture.scaled(24, 24)), objectNameWithToken(tile), this);
        item->setData(TileRole, int(tile));
        item->setToolTip(hint(tile));
    }
    // The current item can be null, for instance while the list is cleared; no signal is sent
    // then.
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            emit chosenChanged(TileCode(item->data(TileRole).toInt()));
    });
    choose(Tile::Wall);
}

TileCode Palette::chosen() const
{
    // With no current row, the answer is Wall, the same tile the constructor picks.
    return currentItem() ? TileCode(currentItem()->data(TileRole).toInt()) : TileCode(Tile::Wall);
}

void Palette::choose(TileCode tile)
{
    // A tile with no row leaves the current row unchanged.
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(TileRole).toInt() == tile)
            setCurrentRow(i);
}

} // namespace virelda::editor
