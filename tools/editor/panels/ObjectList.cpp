// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectList.h"

#include "GermanWords.h"
#include "ObjectNames.h"
#include "SignDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace virelda::editor {
namespace {

using Group = ObjectListModel::Group;

// A group longer than this starts closed, so that the light walls of a large level do not
// push the signs out of sight.
constexpr std::size_t OpenGroupLength = 50;

// The rows below a group name their parent in the index's id: a group's rows its number + 1,
// a transporter's destination row also its transporter's row + 1 above the lowest byte.
constexpr quintptr GroupBits = 8;
// The low 8 bits hold a group's row + 1, so at most 255 groups fit. E.g. the entries under group
// row 2 get id 3, and the destination row under that group's entry row 5 gets (6 << 8) | 3 = 1539.
constexpr quintptr GroupMask = (quintptr(1) << GroupBits) - 1;

// The group's title in the list; data adds the count after it.
QString groupName(Group group)
{
    switch (group) {
    case Group::Start:
        return QStringLiteral("Start");
    case Group::Exit:
        return QStringLiteral("Ausgang");
    case Group::Sign:
        return QStringLiteral("Schilder");
    case Group::Transporter:
        return QStringLiteral("Transporter");
    case Group::Green:
        return QStringLiteral("Grün");
    case Group::Red:
        return QStringLiteral("Rot");
    case Group::Violet:
        return QStringLiteral("Violett");
    case Group::Blue:
        return QStringLiteral("Blau");
    case Group::Bomb:
        return QStringLiteral("Bomben");
    case Group::LightWall:
        return QStringLiteral("Leichte Wände");
    case Group::OneWay:
        return QStringLiteral("Einbahnfelder");
    case Group::Darkness:
        return QStringLiteral("Dunkelheit");
    }
    return {};
}

// The tint is tested first, so any tinted tile goes to its colour's group whatever its kind. Among
// untinted tiles, arrows are the one-way tiles, and any other tile is not listed.
std::optional<Group> groupOfTile(TileCode tile)
{
    switch (tileInfo(tile).tint) {
    case Tint::Green:
        return Group::Green;
    case Tint::Red:
        return Group::Red;
    case Tint::Violet:
        return Group::Violet;
    case Tint::Blue:
        return Group::Blue;
    case Tint::None:
        break;
    }
    switch (tile) {
    case Tile::Exit:
        return Group::Exit;
    case Tile::Sign:
        return Group::Sign;
    case Tile::Transporter:
        return Group::Transporter;
    case Tile::Bomb:
        return Group::Bomb;
    case Tile::LightWall:
        return Group::LightWall;
    case Tile::Darkness:
        return Group::Darkness;
    default:
        return tileInfo(tile).look == Look::Arrow ? std::optional(Group::OneWay) : std::nullopt;
    }
}

} // namespace

// The sign's text editor of the list; after a refused text it offers what was typed again,
// so that only the comma needs mending.
class SignTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set only between a refused edit and the next editor that is opened on it.
    QPersistentModelIndex pendingIndex;
    QString pendingText;

    // Only the editor for the pending row gets the refused text; any other sign's editor starts
    // from the model's text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && pendingIndex.isValid() && QModelIndex(pendingIndex) == index) {
            line->setText(pendingText);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

// Starts empty; ObjectList's first refresh fills it.
ObjectListModel::ObjectListModel(LevelDocument& document, QObject* parent)
    : QAbstractItemModel(parent)
    , m_document(document)
{ }

// Builds one slot for each Group value, so a slot's index is its Group value while adding. The
// empty ones are dropped at the end, which is why a row of m_groups need not equal its Group
// value.
std::vector<ObjectListModel::GroupRows> ObjectListModel::read() const
{
    const LevelDesign& design = m_document.design();
    std::vector<GroupRows> groups;
    for (int g = 0; g <= int(Group::Darkness); ++g)
        groups.push_back({Group(g), {}});
    auto add = [&](Group group, Entry entry) { groups[std::size_t(group)].entries.push_back(std::move(entry)); };
    // The start is a position, not an object; Tile::Floor only fills the entry's tile field.
    if (design.start)
        add(Group::Start, {*design.start, Tile::Floor, std::nullopt, {}});
    // Row by row, then cell by cell, so each group starts in map order.
    for (int y = 0; y < LevelFileCells; ++y) {
        for (int x = 0; x < LevelFileCells; ++x) {
            const auto& object = design.object(x, y);
            if (!object)
                continue;
            const std::optional<Group> group = groupOfTile(object->tile);
            if (!group)
                continue;
            Entry entry{{x, y}, object->tile, std::nullopt, {}};
            // Only transporters get a destination, and that is what gives their row a child row.
            if (object->tile == Tile::Transporter)
                entry.destination = CellPosition{object->warpX, object->warpY};
            else if (object->tile == Tile::Sign)
                entry.text = QString::fromStdString(object->signText);
            add(*group, std::move(entry));
        }
    }
    // By colour in the palette's order (doors, keys, lasers, switches), each kind in the order
    // of the map.
    const std::vector<TileCode>& order = placeableTiles();
    // A tile missing from placeableTiles ranks as the list's length, behind every listed tile.
    auto rank = [&](TileCode tile) { return std::find(order.begin(), order.end(), tile) - order.begin(); };
    // Stable, so tiles of equal rank keep the map order. E.g. red doors stay before red keys, each
    // kind in map order.
    for (GroupRows& rows : groups)
        std::stable_sort(rows.entries.begin(), rows.entries.end(),
                         [&](const Entry& a, const Entry& b) { return rank(a.tile) < rank(b.tile); });
    std::erase_if(groups, [](const GroupRows& rows) { return rows.entries.empty(); });
    return groups;
}

// A rebuild that changes nothing leaves the model untouched, so the view keeps its open groups,
// its chosen row and its scroll position. Any change resets the whole model.
bool ObjectListModel::rebuild()
{
    std::vector<GroupRows> groups = read();
    if (groups == m_groups)
        return false;
    beginResetModel();
    m_groups = std::move(groups);
    endResetModel();
    return true;
}

// A linear search, because after empty groups are dropped the row is not the Group value.
QModelIndex ObjectListModel::groupIndex(Group group) const
{
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        if (m_groups[g].group == group)
            return index(int(g), 0);
    return {};
}

std::optional<ObjectListModel::Group> ObjectListModel::groupOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return std::nullopt;
    const quintptr id = index.internalId();
    // Group rows carry id 0 and are found by their row. Entry and destination rows carry their
    // group's row + 1 in the low byte.
    const std::size_t g = id == 0 ? std::size_t(index.row()) : (id & GroupMask) - 1;
    return g < m_groups.size() ? std::optional(m_groups[g].group) : std::nullopt;
}

// A group row has no entry. A destination row yields its transporter's entry, read from the high
// bits of the id.
const ObjectListModel::Entry* ObjectListModel::entryOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return nullptr;
    const quintptr id = index.internalId();
    const std::size_t g = (id & GroupMask) - 1;
    // High bits zero: the index's own row is the entry. Otherwise they hold the transporter's row
    // + 1.
    const std::size_t row = (id >> GroupBits) == 0 ? std::size_t(index.row()) : (id >> GroupBits) - 1;
    if (g >= m_groups.size() || row >= m_groups[g].entries.size())
        return nullptr;
    return &m_groups[g].entries[row];
}

// The destination's check is needed because entryOf also answers for destination rows, with the
// transporter's entry.
std::optional<CellPosition> ObjectListModel::objectCellOf(const QModelIndex& index) const
{
    const Entry* entry = entryOf(index);
    if (!entry || (index.internalId() >> GroupBits) != 0)
        return std::nullopt;
    return entry->cell;
}

// Unlike objectCellOf, a destination row answers with its target cell; a group row gives nothing.
std::optional<CellPosition> ObjectListModel::cellOf(const QModelIndex& index) const
{
    const Entry* entry = entryOf(index);
    if (!entry)
        return std::nullopt;
    const bool destinationRow = (index.internalId() >> GroupBits) != 0;
    return destinationRow ? entry->destination : std::optional(entry->cell);
}

// Compares cells only, so at most one row per cell is expected in a group.
QModelIndex ObjectListModel::objectIndex(Group group, CellPosition cell) const
{
    const QModelIndex parent = groupIndex(group);
    if (!parent.isValid())
        return {};
    const std::vector<Entry>& entries = m_groups[std::size_t(parent.row())].entries;
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (entries[row].cell == cell)
            return index(int(row), 0, parent);
    return {};
}

// Indexes are for the detail column, where the text is, so data() on them yields the sign's text.
// Empty when the level has no signs.
std::vector<QModelIndex> ObjectListModel::signRows() const
{
    std::vector<QModelIndex> rows;
    const QModelIndex parent = groupIndex(Group::Sign);
    for (int row = 0; row < rowCount(parent); ++row)
        rows.push_back(index(row, DetailColumn, parent));
    return rows;
}

// Builds the id scheme: group rows id 0, entries their group's row + 1, destinations their entry's
// row + 1 shifted up, ORed with the parent's id.
QModelIndex ObjectListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column > DetailColumn || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    if (parent.internalId() == 0)
        return createIndex(row, column, quintptr(parent.row()) + 1);
    return createIndex(row, column, ((quintptr(parent.row()) + 1) << GroupBits) | parent.internalId());
}

// Inverse of index. An entry's parent is the group row in the low byte. A destination's parent is
// the entry row in the high bits, with the group kept in its id.
QModelIndex ObjectListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    const quintptr id = child.internalId();
    const quintptr group = id & GroupMask;
    if ((id >> GroupBits) == 0)
        return createIndex(int(group) - 1, 0, quintptr(0));
    return createIndex(int(id >> GroupBits) - 1, 0, group);
}

int ObjectListModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    // Only column 0 holds children, as the tree view expects.
    if (parent.column() != 0)
        return 0;
    if (parent.internalId() == 0)
        return std::size_t(parent.row()) < m_groups.size() ? int(m_groups[std::size_t(parent.row())].entries.size())
                                                           : 0;
    // Destination rows are leaves.
    if ((parent.internalId() >> GroupBits) != 0)
        return 0;
    const Entry* entry = entryOf(parent);
    // A transporter has one child, its destination; other entries have none.
    return entry && entry->destination ? 1 : 0;
}

int ObjectListModel::columnCount(const QModelIndex&) const
{
    return 2;
}

// Outside the map, or on the start or an empty cell, the row just reads "Ziel"; otherwise it names
// the object found there.
QString ObjectListModel::destinationText(const Entry& entry) const
{
    const CellPosition to = *entry.destination;
    const auto& object = m_document.design().object(to.x, to.y);
    if (!isLevelFileCell(to.x, to.y))
        return QStringLiteral("Ziel außerhalb der Karte");
    if (m_document.design().start == to || !object)
        return QStringLiteral("Ziel");
    return QStringLiteral("Ziel: %1").arg(editor::objectName(object->tile));
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Group rows show text only in the cell column, e.g. "Schilder (3)", with the count written by
    // germanCount.
    if (index.internalId() == 0) {
        if (role != Qt::DisplayRole || index.column() != CellColumn)
            return {};
        const GroupRows& rows = m_groups[std::size_t(index.row())];
        return QStringLiteral("%1 (%2)").arg(groupName(rows.group),
                                             QString::fromStdString(germanCount(rows.entries.size())));
    }
    const Entry* entry = entryOf(index);
    if (!entry)
        return {};
    // Same test as elsewhere: nonzero high bits mark a transporter's destination row.
    const bool destinationRow = (index.internalId() >> GroupBits) != 0;
    const bool sign = entry->tile == Tile::Sign;
    // Only the sign's own row gets a tooltip, with its full text in quotes.
    if (role == Qt::ToolTipRole && sign && !destinationRow)
        return QStringLiteral("\u201E%1\u201C\nDoppelklick: zum Schild. F2 oder ein Klick auf den Text des gewählten "
                              "Schilds: Text ändern")
            .arg(entry->text);
    // EditRole gives the same text, so the sign editor opens on the current text.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == CellColumn)
        return cellName(destinationRow ? *entry->destination : entry->cell);
    if (destinationRow)
        return destinationText(*entry);
    if (sign)
        return entry->text;
    // A transporter's detail, e.g. "→" followed by the cell name of its destination.
    if (entry->destination)
        return QStringLiteral("\u2192 %1").arg(cellName(*entry->destination));
    // These groups hold one kind each, so their name would repeat the group's title.
    const std::optional<Group> group = groupOf(index);
    if (group == Group::Start || group == Group::Exit || group == Group::Bomb || group == Group::LightWall ||
        group == Group::Darkness)
        return {};
    return editor::objectName(entry->tile);
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == CellColumn ? QStringLiteral("Feld") : QStringLiteral("Inhalt");
}

// Only a sign's detail column is editable; any other row, the group rows included, keeps the base
// flags.
Qt::ItemFlags ObjectListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    const Entry* entry = entryOf(index);
    if (entry && entry->tile == Tile::Sign && index.column() == DetailColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Leaves the model unchanged. The document's change comes back through cellsChanged and the next
// refresh.
bool ObjectListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Entry* entry = entryOf(index);
    if (role != Qt::EditRole || !entry || entry->tile != Tile::Sign || index.column() != DetailColumn)
        return false;
    const QString text = value.toString();
    if (const QString why = signTextProblem(text); !why.isEmpty()) {
        emit problem(why);
        // Returns false so the view keeps the old text; ObjectList reopens the editor with what
        // was typed.
        emit refused(index, text);
        return false;
    }
    // An empty problem hides any earlier note.
    emit problem({});
    // The same step as the sign dialog's; the list follows the level's change like any other.
    m_document.paint({entry->cell}, LevelObject(Tile::Sign, 0, 0, text.toStdString()),
                     QStringLiteral("Schildtext ändern"));
    return true;
}

// Wires the search field, the note, the tree and the rebuild timer to the document, then fills the
// list once.
ObjectList::ObjectList(LevelDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_model(new ObjectListModel(document, this))
    , m_search(new QLineEdit(this))
    , m_note(new QLabel(this))
    , m_tree(new QTreeView(this))
    , m_rebuild(new QTimer(this))
    , m_delegate(new SignTextDelegate(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_search->setObjectName(QStringLiteral("signSearch"));
    m_search->setPlaceholderText(QStringLiteral("Schildtexte durchsuchen (Strg+F)"));
    m_search->setClearButtonEnabled(true);
    m_search->setToolTip(QStringLiteral("Eingabe oder F3: nächster Treffer, Umschalt+F3: voriger"));
    layout->addWidget(m_search);
    m_note->setWordWrap(true);
    m_note->hide();
    layout->addWidget(m_note);
    m_tree->setModel(m_model);
    m_tree->setUniformRowHeights(true);
    m_tree->setAllColumnsShowFocus(true);
    // A click on an already chosen cell opens the editor, so a single click to choose a row does
    // not start editing.
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    // F2 changes the text of the chosen sign, whichever of its row's cells is chosen.
    auto* editSign = new QAction(this);
    editSign->setShortcut(QKeySequence(Qt::Key_F2));
    // Only while the tree has the focus, so F2 elsewhere is left to other widgets.
    editSign->setShortcutContext(Qt::WidgetShortcut);
    connect(editSign, &QAction::triggered, this, [this] {
        // Moves to the detail column, so F2 works with either cell of a sign's row chosen. A
        // non-sign or no row is not editable, and nothing happens.
        const QModelIndex text = m_tree->currentIndex().siblingAtColumn(ObjectListModel::DetailColumn);
        if (m_model->flags(text) & Qt::ItemIsEditable) {
            m_tree->setCurrentIndex(text);
            m_tree->edit(text);
        }
    });
    m_tree->addAction(editSign);
    m_tree->setItemDelegate(m_delegate);
    // A refused text comes back in the editor, as it was typed.
    connect(m_model, &ObjectListModel::refused, this, [this](const QModelIndex& index, const QString& typed) {
        m_delegate->pendingIndex = index;
        m_delegate->pendingText = typed;
        // The edit is started on the next event round, after the editor that sent the refused text
        // is done. A row gone by then makes the persistent index invalid, and nothing opens.
        QTimer::singleShot(0, this, [this] {
            const QModelIndex again = m_delegate->pendingIndex;
            if (again.isValid()) {
                m_tree->setCurrentIndex(again);
                m_tree->edit(again);
            }
            // Cleared after one use, so later edits start from the model's text again.
            m_delegate->pendingIndex = QPersistentModelIndex();
        });
    });
    auto* remove = new QAction(this);
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &ObjectList::removeChosen);
    m_tree->addAction(remove);
    m_tree->header()->setSectionResizeMode(ObjectListModel::CellColumn, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(true);
    layout->addWidget(m_tree, 1);

    auto showNote = [this](const QString& text) {
        m_note->setText(text);
        m_note->setVisible(!text.isEmpty());
    };
    connect(m_model, &ObjectListModel::problem, this, showNote);
    // A group row has no cell; a destination row jumps to the destination.
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const std::optional<CellPosition> cell = m_model->cellOf(index))
            emit jumpRequested(*cell);
    });
    // What the designer opened or closed stays so while the level changes.
    auto remember = [this](bool open) {
        return [this, open](const QModelIndex& index) {
            if (index.parent().isValid())
                return;
            const std::optional<ObjectListModel::Group> group = m_model->groupOf(index);
            std::erase_if(m_expanded, [&](const auto& entry) { return entry.first == group; });
            m_expanded.emplace_back(*group, open);
        };
    };
    connect(m_tree, &QTreeView::expanded, this, remember(true));
    connect(m_tree, &QTreeView::collapsed, this, remember(false));

    // Each typed character searches again from the first sign, not from the chosen row. An emptied
    // field only hides the note.
    connect(m_search, &QLineEdit::textEdited, this, [this, showNote] {
        showNote({});
        if (!m_search->text().isEmpty())
            findFrom(0, false);
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findNext(); });
    auto* previous = new QAction(this);
    // Return goes forward through returnPressed; Umschalt+Return goes back.
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return));
    previous->setShortcutContext(Qt::WidgetShortcut);
    connect(previous, &QAction::triggered, this, [this] { findNext(true); });
    m_search->addAction(previous);
    auto* leave = new QAction(this);
    leave->setShortcut(QKeySequence(Qt::Key_Escape));
    leave->setShortcutContext(Qt::WidgetShortcut);
    connect(leave, &QAction::triggered, this, [this, showNote] {
        m_search->clear();
        showNote({});
        emit searchLeft();
    });
    m_search->addAction(leave);

    // A stroke drawn with the mouse changes the level many times an event round; the list
    // reads it once after them.
    m_rebuild->setSingleShot(true);
    // Single-shot and 0 ms: every start during one event round restarts the same timer, so many
    // changes lead to one refresh.
    m_rebuild->setInterval(0);
    connect(m_rebuild, &QTimer::timeout, this, &ObjectList::refresh);
    connect(&m_document, &LevelDocument::cellsChanged, this, &ObjectList::levelChanged);
    connect(&m_document, &LevelDocument::replaced, this, &ObjectList::levelReplaced);
    refresh();
}

// A hidden list only marks itself stale and reads the level when it is shown.
void ObjectList::levelChanged()
{
    m_stale = true;
    if (isVisible())
        m_rebuild->start();
}

// The open and closed groups of the old level are forgotten, and the new level's groups open by
// their length.
void ObjectList::levelReplaced()
{
    m_expanded.clear();
    m_note->hide();
    levelChanged();
}

// Catches up on changes made while the list was hidden.
void ObjectList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale)
        m_rebuild->start();
}

// Called directly as well as by the timer. Stopping the timer keeps a pending run from repeating
// the work.
void ObjectList::refresh()
{
    m_rebuild->stop();
    if (!m_stale)
        return;
    m_stale = false;
    // The chosen row and the scroll position outlast the rebuild where their object does.
    const QModelIndex current = m_tree->currentIndex();
    const std::optional<ObjectListModel::Group> currentGroup = m_model->groupOf(current);
    // Only object rows keep their cell. A chosen destination row or group row falls back to its
    // group's row.
    const std::optional<CellPosition> currentCell =
        current.parent().isValid() && !current.parent().parent().isValid() ? m_model->cellOf(current) : std::nullopt;
    const int currentColumn = current.column();
    const int scroll = m_tree->verticalScrollBar()->value();
    // An unchanged model kept its rows, so the chosen row and expansion need no restoring.
    if (!m_model->rebuild())
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex group = m_model->index(row, 0);
        const auto chosen = std::find_if(m_expanded.begin(), m_expanded.end(),
                                         [&](const auto& entry) { return entry.first == m_model->groupOf(group); });
        // A group the designer chose keeps that choice; others open while they have at most 50
        // rows. E.g. 50 light walls start open, 51 closed.
        const bool open =
            chosen != m_expanded.end() ? chosen->second : std::size_t(m_model->rowCount(group)) <= OpenGroupLength;
        // The blocked expanded and collapsed signals keep remember from storing these as the
        // designer's choices.
        const QSignalBlocker quiet(m_tree); // not a choice of the designer's
        m_tree->setExpanded(group, open);
    }
    // If the object is gone, its group's row is chosen; if the group is gone too, nothing is.
    QModelIndex again = currentGroup ? m_model->groupIndex(*currentGroup) : QModelIndex();
    if (currentCell && again.isValid())
        again = m_model->objectIndex(*currentGroup, *currentCell);
    if (again.isValid())
        m_tree->setCurrentIndex(again.siblingAtColumn(std::max(0, currentColumn)));
    // After the reset the scroll bar's range must be laid out again first, or setValue would be
    // clamped to an outdated range.
    m_tree->doItemsLayout(); // the scroll bar's range, before the position is put back
    m_tree->verticalScrollBar()->setValue(scroll);
}

// Works on object rows only; a group or destination row gives no cell, and nothing is removed.
void ObjectList::removeChosen()
{
    const std::optional<CellPosition> cell = m_model->objectCellOf(m_tree->currentIndex());
    if (!cell)
        return;
    const LevelDesign& design = m_document.design();
    const auto& object = design.object(cell->x, cell->y);
    if (!object)
        return;
    // The step's name is "Start löschen" on the start cell, else the object's name. Only a cell
    // that holds an object is cleared, as one undo step.
    const QString name = design.start == *cell ? QStringLiteral("Start") : editor::objectName(object->tile);
    m_document.paint({*cell}, std::nullopt, QStringLiteral("%1 löschen").arg(name));
}

void ObjectList::focusSearch()
{
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

// Refreshes first so that the sign rows match the level now.
bool ObjectList::findNext(bool backwards)
{
    refresh();
    const std::vector<QModelIndex> signs = m_model->signRows();
    const QModelIndex current = m_tree->currentIndex();
    // Compared in column 0, so a sign counts as chosen with either of its cells chosen.
    const auto at = std::find_if(signs.begin(), signs.end(), [&](const QModelIndex& sign) {
        return current.isValid() && sign.siblingAtColumn(0) == current.siblingAtColumn(0);
    });
    // With no sign chosen, the search starts at the first sign, or at the last going backwards.
    if (at == signs.end())
        return findFrom(backwards ? int(signs.size()) - 1 : 0, backwards);
    const int here = int(at - signs.begin());
    // here + 1 may be one past the end and here - 1 may be -1; findFrom wraps both.
    return findFrom(backwards ? here - 1 : here + 1, backwards);
}

bool ObjectList::findFrom(int first, bool backwards)
{
    refresh();
    const QString wanted = m_search->text();
    const std::vector<QModelIndex> signs = m_model->signRows();
    const int count = int(signs.size());
    // An empty search text or zero signs skip the loop, which also keeps the modulo below from
    // dividing by zero.
    for (int step = 0; step < count && !wanted.isEmpty(); ++step) {
        // Wraps either way, negatives included. E.g. with 4 signs, first -1 going backwards gives
        // (-1 % 4 + 4) % 4 = 3, and first 4 going forward gives 0.
        const int row = ((backwards ? first - step : first + step) % count + count) % count;
        const QModelIndex sign = signs[std::size_t(row)];
        if (!sign.data().toString().contains(wanted, Qt::CaseInsensitive))
            continue;
        // This expansion is not blocked, so remember records the sign group as opened by the
        // designer.
        m_tree->setExpanded(sign.parent(), true);
        m_tree->setCurrentIndex(sign);
        m_tree->scrollTo(sign);
        // Counts all matches and the found one's place among them, e.g. the second of five gives
        // "2 von 5".
        int found = 0, foundHere = 0;
        for (int i = 0; i < count; ++i)
            if (signs[std::size_t(i)].data().toString().contains(wanted, Qt::CaseInsensitive)) {
                ++found;
                if (i == row)
                    foundHere = found;
            }
        m_note->setText(QStringLiteral("%1 von %2").arg(foundHere).arg(found));
        m_note->show();
        if (const std::optional<CellPosition> cell = m_model->cellOf(sign))
            emit jumpRequested(*cell);
        return true;
    }
    // An empty search text hides the note; any other text with no match says so.
    m_note->setText(wanted.isEmpty() ? QString() : QStringLiteral("Kein Schild enthält „%1“.").arg(wanted));
    m_note->setVisible(!wanted.isEmpty());
    return false;
}

} // namespace virelda::editor
