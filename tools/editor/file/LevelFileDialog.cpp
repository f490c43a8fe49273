// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QTreeView>
#include <QUrl>

namespace virelda::editor {
namespace {

// The file system model writes dates as the system's locale does, which on a desktop set to
// English gives "14 Dec" amid German words; the proxy writes them in German.
class GermanDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    static constexpr int DateColumn = 3;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == DateColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale(QLocale::German, QLocale::Germany)
                    .toString(files->lastModified(mapToSource(index)), QStringLiteral("dd.MM.yyyy HH:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void dressLevelFileDialog(QFileDialog& dialog, const LevelFolders& folders)
{
    dialog.setProxyModel(new GermanDates(&dialog));
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(900, 540);

    struct Place {
        QString path;
        QString name;
    };
    const Place places[] = {
        {QDir::homePath(), QString()},
        {folders.own, QStringLiteral("Eigene Levels")},
        {folders.game, QStringLiteral("Levels des Spiels")},
    };
    QList<QUrl> urls;
    for (const Place& place : places)
        if (!place.path.isEmpty() && QFileInfo(place.path).isDir())
            urls << QUrl::fromLocalFile(place.path);
    dialog.setSidebarUrls(urls);
    // The side bar names a folder by its own name ("levels" twice), and names it so again
    // whenever the folder changes: each time, it is told whose folder it is.
    if (auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        QAbstractItemModel* model = sidebar->model();
        QHash<QString, QString> names;
        for (const Place& place : places)
            if (!place.name.isEmpty() && !place.path.isEmpty())
                names.insert(QDir(place.path).canonicalPath(), place.name);
        auto rename = [model, names] {
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, 0);
                // The side bar's model keeps a place's address one role past the user's first.
                const QString path = QDir(index.data(Qt::UserRole + 1).toUrl().toLocalFile()).canonicalPath();
                const auto name = names.constFind(path);
                if (!path.isEmpty() && name != names.constEnd() && index.data().toString() != *name)
                    model->setData(index, *name, Qt::DisplayRole);
            }
        };
        rename();
        QObject::connect(model, &QAbstractItemModel::dataChanged, sidebar, rename);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, sidebar, rename);
        sidebar->setMinimumWidth(sidebar->fontMetrics().horizontalAdvance(QStringLiteral("Levels des Spiels")) + 48);
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QString recentFileLabel(const QString& path)
{
    const QFileInfo file(path);
    QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (folder == home || folder.startsWith(home + QDir::separator()))
        folder = QLatin1Char('~') + folder.mid(home.size());
    constexpr int Longest = 40;
    if (folder.size() > Longest)
        folder = QStringLiteral("…") + folder.right(Longest - 1);
    return QStringLiteral("%1 \u2013 %2").arg(file.fileName(), folder);
}

} // namespace virelda::editor
