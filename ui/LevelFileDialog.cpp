// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFileDialog.h"
#include "WindowTexts.h"

#include "LevelsFolder.h"
#include "TimeText.h"
#include "WindowLayout.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <utility>

namespace virelda {

namespace {

constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;
// Room for the longest file names of the levels folder and a type such as "Einfaches
// Textdokument" beside the side bar; the columns are fitted once the folder is read.
constexpr int DialogWidth = 780;
constexpr int DialogHeight = 440;
constexpr int SidebarPadding = 12;

// Sizes and dates as a German player reads them, whatever locale the machine runs in:
// "11,52 KiB", "13.12.26 18:20"; and after the file system's four columns the player's records
// of each level: Geschafft (a tick) and Bestzeit (the best time left on the clock).
class LevelFileDetails : public QIdentityProxyModel {
public:
    LevelFileDetails(RecordBook records, QObject* parent)
        : QIdentityProxyModel(parent)
        , m_records(std::move(records))
    { }

    int columnCount(const QModelIndex& parent) const override
    {
        return sourceModel() ? sourceModel()->columnCount(mapToSource(parent)) + 2 : 0;
    }

    // The two columns of records have no cell in the file system's model: their indexes carry
    // the row's own, and map to a source index of the same column, which the file system's
    // model keeps in place through its sorting like every other, so the header keeps its
    // section sizes.
    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        if (!isRecordColumn(column))
            return QIdentityProxyModel::index(row, column, parent);
        const QModelIndex name = QIdentityProxyModel::index(row, 0, parent);
        return name.isValid() ? createIndex(row, column, name.internalPointer()) : QModelIndex();
    }

    // The file system's model has no sibling in those columns: the proxy's own index stands in.
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override
    {
        return index(row, column, parent(idx));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
        return isRecordColumn(index.column()) ? flags & ~Qt::ItemIsEditable : flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && isRecordColumn(section))
            return WindowText::text(section == wonColumn() ? WindowText::WonColumn : WindowText::BestTimeColumn);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex source = mapToSource(index);
        if (!files || !source.isValid())
            return QIdentityProxyModel::data(index, role);
        if (isRecordColumn(index.column())) {
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
            if (role != Qt::DisplayRole)
                return {};
            const LevelProgress* progress = progressOf(*files, source);
            if (!progress || !progress->won)
                return QString();
            if (index.column() == wonColumn())
                return WindowText::text(WindowText::WonTick);
            const int best = progress->bestSecondsLeft.value_or(0);
            return QString::fromStdString(timeText(best / 60, best % 60));
        }
        if (role == Qt::DisplayRole && (index.column() == SizeColumn || index.column() == DateColumn)) {
            const QLocale german(QLocale::German, QLocale::Germany);
            if (index.column() == DateColumn)
                return german.toString(files->lastModified(source), QLocale::ShortFormat);
            if (!files->isDir(source))
                return german.formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    int wonColumn() const { return sourceModel() ? sourceModel()->columnCount() : 0; }
    bool isRecordColumn(int column) const { return sourceModel() && column >= wonColumn(); }

    // The records of a .lev file, by the hash of its bytes; each file is read once for as long
    // as its size and time stay the same.
    const LevelProgress* progressOf(const QFileSystemModel& files, const QModelIndex& source) const
    {
        const QFileInfo file = files.fileInfo(source);
        if (m_records.empty() || !file.isFile() || file.suffix().compare(QStringLiteral("lev"), Qt::CaseInsensitive))
            return nullptr;
        Hashed& hashed = m_hashes[file.absoluteFilePath()];
        if (hashed.size != file.size() || hashed.modified != file.lastModified()) {
            QFile level(file.absoluteFilePath());
            if (!level.open(QIODevice::ReadOnly))
                return nullptr;
            const QByteArray bytes = level.readAll();
            hashed = {file.size(), file.lastModified(), levelHash(std::string_view(bytes.constData(), bytes.size()))};
        }
        const auto found = m_records.find(hashed.hash);
        return found == m_records.end() ? nullptr : &found->second;
    }

    struct Hashed {
        qint64 size = -1;
        QDateTime modified;
        std::string hash;
    };

    RecordBook m_records;
    mutable QHash<QString, Hashed> m_hashes;
};

// Shows the side bar's places under names of their own where it has one for them.
class PlaceNames : public QStyledItemDelegate {
public:
    PlaceNames(QHash<QString, QString> names, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_names(std::move(names))
    { }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        constexpr int UrlRole = Qt::UserRole + 1; // where the side bar keeps each place's address
        const auto name = m_names.constFind(QDir::cleanPath(index.data(UrlRole).toUrl().toLocalFile()));
        if (name != m_names.cend())
            option->text = *name;
    }

private:
    QHash<QString, QString> m_names;
};

} // namespace

LevelFileDialog::LevelFileDialog(QWidget* parent, const LevelFileRequest& request)
    : QFileDialog(parent, request.title, request.folder, request.filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setViewMode(QFileDialog::Detail);
    setDefaultSuffix(request.defaultSuffix);
    setProxyModel(new LevelFileDetails(request.records, this));
    selectFile(request.fileName);

    // The game's levels first, its second set beside them, then the player's own once the
    // editor has saved one there.
    QList<QUrl> places{QUrl::fromLocalFile(request.folder)};
    const QString second = secondLevelsFolder(request.folder);
    if (!second.isEmpty())
        places.append(QUrl::fromLocalFile(second));
    const QString own = playerLevelsFolder();
    if (QFileInfo(own).isDir())
        places.append(QUrl::fromLocalFile(own));
    for (const QUrl& place : sidebarUrls())
        if (!places.contains(place))
            places.append(place);
    setSidebarUrls(places);
    // Both folders are called "levels": the side bar names them for what they hold.
    if (auto* sidebar = findChild<QListView*>(QStringLiteral("sidebar")))
        sidebar->setItemDelegate(
            new PlaceNames({{QDir::cleanPath(request.folder), WindowText::text(WindowText::GameLevels)},
                            {QDir::cleanPath(own), WindowText::text(WindowText::OwnLevels)},
                            {second, WindowText::text(WindowText::SecondLevels)}},
                           sidebar));

    resize(DialogWidth, DialogHeight);
    // The folder is read in the background: fit the columns to what it holds once it is there.
    if (auto* files = findChild<QFileSystemModel*>())
        connect(files, &QFileSystemModel::directoryLoaded, this,
                [this] { QTimer::singleShot(0, this, [this] { fitColumns(); }); });
    activateWhenShown(this);
}

void LevelFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    fitSidebar();
}

// The side bar as wide as its longest name.
void LevelFileDialog::fitSidebar()
{
    auto* sidebar = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!sidebar || !splitter || splitter->count() != 2)
        return;
    const int wanted = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() + SidebarPadding;
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) < wanted && total > wanted)
        splitter->setSizes({wanted, total - wanted});
}

// Every column as wide as its widest entry; the dialog grows where they do not fit.
void LevelFileDialog::fitColumns()
{
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    int needed = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        tree->resizeColumnToContents(column);
        needed += header->sectionSize(column);
    }
    const int missing = needed - tree->viewport()->width();
    if (missing > 0)
        resize(width() + missing, height());
}

} // namespace virelda
