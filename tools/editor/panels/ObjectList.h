// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every object of the level that a designer looks for, by group: the start, the exits, the
// signs with their texts (changed in place, each change one undo step), the transporters with
// their destinations, doors, keys, switches and lasers by colour, bombs, light walls, one-way
// tiles by direction and darkness. A double click goes to the object on the map, Entf removes
// it; the search field finds sign texts.
//
// A level full of objects has thousands of rows, so the list is a model read by the view as
// it scrolls, rebuilt only while it is shown, at most once an event round, and left alone
// when an edit changed nothing it lists (a wall drawn).

#include "LevelDocument.h"

#include <QAbstractItemModel>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeView;
class QTimer;

namespace virelda::editor {

class ObjectListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum class Group { Start, Exit, Sign, Transporter, Green, Red, Violet, Blue, Bomb, LightWall, OneWay, Darkness };
    enum Column { CellColumn, DetailColumn };

    explicit ObjectListModel(LevelDocument& document, QObject* parent = nullptr);

    // Reads the level again; false when the list stayed the same.
    bool rebuild();

    // The row of a group; invalid while the level has none of it.
    QModelIndex groupIndex(Group group) const;
    std::optional<Group> groupOf(const QModelIndex& index) const;
    // The cell a row stands for: an object's, or a transporter's destination.
    std::optional<CellPosition> cellOf(const QModelIndex& index) const;
    // The cell of the object a row lists; nothing for a group or a destination row.
    std::optional<CellPosition> objectCellOf(const QModelIndex& index) const;
    // The row of the object on the cell in a group; invalid when there is none.
    QModelIndex objectIndex(Group group, CellPosition cell) const;
    // The signs' rows, in the order of the map, row by row.
    std::vector<QModelIndex> signRows() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A sign's text: one undo step, as with the sign dialog. A text a level file cannot hold is
    // refused (problem says why).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void problem(const QString& text);
    // A sign's new text was refused: what was typed, to be offered again.
    void refused(const QModelIndex& index, const QString& typed);

private:
    struct Entry {
        CellPosition cell;
        TileCode tile = 0;
        std::optional<CellPosition> destination; // transporters
        QString text;                            // signs
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct GroupRows {
        Group group;
        std::vector<Entry> entries;
        friend bool operator==(const GroupRows&, const GroupRows&) = default;
    };
    std::vector<GroupRows> read() const;
    const Entry* entryOf(const QModelIndex& index) const;
    QString destinationText(const Entry& entry) const;

    LevelDocument& m_document;
    std::vector<GroupRows> m_groups; // the groups the level has, in the order of Group
};

class ObjectList : public QWidget {
    Q_OBJECT
public:
    explicit ObjectList(LevelDocument& document, QWidget* parent = nullptr);

    ObjectListModel* model() const { return m_model; }
    QTreeView* tree() const { return m_tree; }
    QLineEdit* searchField() const { return m_search; }
    QLabel* noteLabel() const { return m_note; }

    // Brings the list up to the level now, rather than with the next event round.
    void refresh();
    // The search field, its text selected (Strg+F).
    void focusSearch();
    // The next sign whose text holds the search text, after the chosen row, round the end to
    // the first; backwards the one before. It is chosen and shown on the map. False when no
    // sign holds the text.
    bool findNext(bool backwards = false);

signals:
    // A row was opened: the map goes to the cell and marks it.
    void jumpRequested(CellPosition cell);
    // Esc in the search field: the search is over, the map wants the keys again.
    void searchLeft();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void levelChanged();
    void levelReplaced();
    bool findFrom(int first, bool backwards);
    void removeChosen();

    LevelDocument& m_document;
    ObjectListModel* m_model;
    QLineEdit* m_search;
    QLabel* m_note;
    QTreeView* m_tree;
    QTimer* m_rebuild;
    class SignTextDelegate* m_delegate;
    bool m_stale = true;
    // Groups the designer opened or closed, by Group; the others open while they are short.
    std::vector<std::pair<ObjectListModel::Group, bool>> m_expanded;
};

} // namespace virelda::editor
