// SPDX-License-Identifier: GPL-3.0-or-later
#include "StampDock.h"

#include "Pictures.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace virelda::editor {
namespace {

// Edge in pixels of the list icons, and the side passed to stampPicture for them.
constexpr int PictureSide = 48;

} // namespace

// The cell size is side divided by the longer edge, at least 1, and the grid is centred. For
// example, side 48 and a 5×3 stamp give cell 9, a 45×27 drawing and offset (1, 10). The 1 inside
// the max keeps a 0×0 stamp from dividing by zero.
QPixmap stampPicture(const Stamp& stamp, int side)
{
    QPixmap picture(side, side);
    picture.fill(QColor(0x30, 0x30, 0x30));
    const int longer = std::max({stamp.width, stamp.height, 1});
    const int cell = std::max(1, side / longer);
    const QPoint offset((side - cell * stamp.width) / 2, (side - cell * stamp.height) / 2);
    // Indexed by tile code and filled lazily. A stamp with twenty walls loads the wall picture
    // once.
    std::array<QPixmap, TileCount> tiles; // each read once
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only positions that hold an object are drawn; empty cells keep the grey background.
    for (const auto& [at, object] : stamp.objects) {
        QPixmap& tile = tiles[std::size_t(object.tile)];
        if (tile.isNull())
            tile = QPixmap(tilePicturePath(object.tile));
        // Each tile picture is scaled into its cell. SmoothPixmapTransform makes the downscaling
        // less jagged.
        painter.drawPixmap(QRect(offset + QPoint(at.x * cell, at.y * cell), QSize(cell, cell)), tile);
    }
    return picture;
}

StampDock::StampDock(StampStore store, QWidget* parent)
    : QWidget(parent)
    , m_store(std::move(store))
{
    // These default dialogs are in place before any button is connected, so even the first click
    // finds them set.
    askName = [this](const QString& title, const QString& current) -> std::optional<QString> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, title, QStringLiteral("Name des Stempels:"), QLineEdit::Normal, current, &ok);
        // Cancel gives nullopt. An accepted empty name comes back as an empty string, and
        // StampStore refuses it with its own reason.
        return ok ? std::optional<QString>(name) : std::nullopt;
    };
    confirmRemove = [this](const QString& name) {
        return QMessageBox::question(this, QStringLiteral("Stempel löschen"),
                                     QStringLiteral("Den Stempel \u201E%1\u201C in den Papierkorb legen?").arg(name)) ==
               QMessageBox::Yes;
    };

    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("stampList"));
    m_list->setIconSize(QSize(PictureSide, PictureSide));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setToolTip(QStringLiteral("Klick: den Stempel mit dem Werkzeug Stempel setzen"));
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Aus Auswahl …"), this);
    save->setToolTip(QStringLiteral("Die Auswahl als neuen Stempel speichern"));
    m_rename = new QPushButton(QStringLiteral("Umbenennen …"), this);
    m_remove = new QPushButton(QStringLiteral("Löschen"), this);
    for (QPushButton* button : {save, m_rename, m_remove})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("stampNote"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);

    connect(save, &QPushButton::clicked, this, &StampDock::saveRequested);
    connect(m_rename, &QPushButton::clicked, this, &StampDock::renameCurrent);
    connect(m_remove, &QPushButton::clicked, this, &StampDock::removeCurrent);
    // Clicking an item and activating it, for example with Enter, both pick the stamp named by the
    // item's text.
    auto choose = [this](QListWidgetItem* item) { pick(item->text()); };
    connect(m_list, &QListWidget::itemClicked, this, choose);
    connect(m_list, &QListWidget::itemActivated, this, choose);
    // The row becomes -1 when the list is cleared or nothing is current, and that disables both
    // buttons.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_rename->setEnabled(row >= 0);
        m_remove->setEnabled(row >= 0);
    });
    // Fills the list and sets the button state for the first time.
    reload();
}

QString StampDock::note() const
{
    return m_note->text();
}

QString StampDock::currentName() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

// An empty text only clears the label; it emits no message.
void StampDock::showNote(const QString& text)
{
    m_note->setText(text);
    if (!text.isEmpty())
        emit message(text);
}

// The current name is read before clear(), because clear() drops the current item. Every stamp
// file is loaded here to draw its icon.
void StampDock::reload()
{
    const QString current = currentName();
    m_list->clear();
    for (const QString& name : m_store.names()) {
        auto* item = new QListWidgetItem(name, m_list);
        QString error;
        if (const std::optional<Stamp> stamp = m_store.load(name, error)) {
            item->setIcon(stampPicture(*stamp, PictureSide));
            item->setToolTip(QStringLiteral("%1 \u00D7 %2 Felder, %3 Objekt(e)")
                                 .arg(stamp->width)
                                 .arg(stamp->height)
                                 .arg(stamp->objects.size()));
        } else {
            // A stamp that fails to load stays listed but disabled, with the load error as its
            // tooltip. Disabled items do not emit itemClicked, so it cannot be picked by a click.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setToolTip(error);
        }
        if (name == current)
            m_list->setCurrentItem(item);
    }
    // The buttons are set from the final current item, so they also come out right when no earlier
    // row was restored.
    m_rename->setEnabled(m_list->currentItem() != nullptr);
    m_remove->setEnabled(m_list->currentItem() != nullptr);
}

// The name is asked with an empty default. The store saves under the trimmed name, so the list is
// reloaded first and then the trimmed name is picked. Picking emits stampChosen, which arms the
// Stempel tool with the new stamp.
bool StampDock::saveStamp(const Stamp& stamp)
{
    const std::optional<QString> name = askName(QStringLiteral("Als Stempel speichern"), QString());
    if (!name)
        return false;
    QString error;
    if (!m_store.save(*name, stamp, error)) {
        showNote(error);
        return false;
    }
    reload();
    showNote(QStringLiteral("Stempel \u201E%1\u201C gespeichert.").arg(name->trimmed()));
    pick(name->trimmed());
    return true;
}

// The item must match the name exactly; a name not in the list does nothing. The stamp is loaded
// from disk again, so changes to its file since the last reload are seen. On a failed load the row
// stays selected and no stampChosen is emitted.
void StampDock::pick(const QString& name)
{
    const QList<QListWidgetItem*> items = m_list->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        return;
    m_list->setCurrentItem(items.constFirst());
    QString error;
    const std::optional<Stamp> stamp = m_store.load(name, error);
    if (!stamp) {
        showNote(error);
        return;
    }
    m_note->clear();
    emit stampChosen(*stamp);
}

// The store compares the trimmed new name. If the name is unchanged, it succeeds without touching
// the disk, and the same row is selected again after the reload.
void StampDock::renameCurrent()
{
    const QString from = currentName();
    if (from.isEmpty())
        return;
    const std::optional<QString> to = askName(QStringLiteral("Stempel umbenennen"), from);
    if (!to)
        return;
    QString error;
    if (!m_store.rename(from, *to, error)) {
        showNote(error);
        return;
    }
    reload();
    if (const QList<QListWidgetItem*> items = m_list->findItems(to->trimmed(), Qt::MatchExactly); !items.isEmpty())
        m_list->setCurrentItem(items.constFirst());
    m_note->clear();
}

// Confirmation comes before any file operation. After the reload the removed name is gone, so
// nothing stays current and both buttons are disabled.
void StampDock::removeCurrent()
{
    const QString name = currentName();
    if (name.isEmpty() || !confirmRemove(name))
        return;
    QString error;
    if (!m_store.remove(name, error)) {
        showNote(error);
        return;
    }
    reload();
    showNote(QStringLiteral("Stempel \u201E%1\u201C liegt im Papierkorb.").arg(name));
}

} // namespace virelda::editor
