// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The levels of one folder in the order a file dialog lists them (numbers in names counted
// as numbers: Level7 before Level10). Reordering keeps the order in the folder itself: every
// file gets its place as a number in front of its name ("01 Kellergang.lev"), so that the
// game's file dialog lists the levels in the same order.

#include <QHash>
#include <QString>
#include <QVector>

namespace virelda::editor {

struct LevelSetEntry {
    QString fileName; // "03 Kellergang.lev"
    QString name;     // "Kellergang": without the place number and the extension
};

class LevelSet {
public:
    explicit LevelSet(const QString& folder = {});

    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);
    void reload();

    const QVector<LevelSetEntry>& entries() const { return m_entries; }
    int size() const { return int(m_entries.size()); }
    QString path(int index) const;
    int indexOf(const QString& path) const;
    bool isWritable() const;

    // Each returns false with a German reason when it could not be done; the folder is
    // then as it was.
    // A copy, "… Kopie"; in a folder whose levels carry place numbers it takes the place
    // right after its level, and renamed tells which files moved up a place.
    bool duplicate(int index, QString& newPath, QHash<QString, QString>& renamed, QString& error);
    // A new name, not that of another level of the folder; the place number stays.
    bool rename(int index, const QString& newName, QString& newPath, QString& error);
    // Into the desktop's trash; trashPath tells where it went, so that it can come back.
    bool remove(int index, QString& trashPath, QString& error);
    // Moves the level by so many places; renamed tells every file's old path and new path.
    bool move(int index, int places, QHash<QString, QString>& renamed, QString& error);

    // A level's bytes into a new file, through the one safe save.
    static bool copyLevel(const QString& from, const QString& to, QString& error);

    // The name a file shows: without its place number and its extension.
    static QString levelName(const QString& fileName);

private:
    QString placePrefix(const QString& fileName) const;
    bool hasLevelNamed(const QString& name, int except) const;
    bool renumber(const QVector<LevelSetEntry>& order, QHash<QString, QString>& renamed, QString& error);
    bool renameAll(const QVector<QPair<QString, QString>>& names, QString& error);

    QString m_folder;
    QVector<LevelSetEntry> m_entries;
};

} // namespace virelda::editor
