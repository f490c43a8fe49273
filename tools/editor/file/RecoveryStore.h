// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recovery copies of unsaved levels, under $XDG_STATE_HOME/virelda/recovery/ (by default
// ~/.local/state): one copy for each running editor, written through the one safe save, with
// the file it belongs to. Each editor holds a lock beside its copy while it runs, so a copy
// whose lock nobody holds was left behind by an editor that ended without saving, and is
// offered to the next one. Two editors never write or remove each other's copies.

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace virelda::editor {

struct RecoveryCopy {
    QString id;        // names the copy and its lock in the folder
    QString levelPath; // the level's file; empty for a new level
    QDateTime written;
    QByteArray fileHash; // the level file's content as the editor last read or wrote it (SHA-1); empty: none
    std::string bytes;   // the level as its file would be
};

class RecoveryStore {
public:
    explicit RecoveryStore(QString folder = defaultFolder());
    // The lock goes, the copy stays: an editor that ends with its level unsaved leaves it.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    static QString defaultFolder();
    QString folder() const { return m_folder; }

    // This editor's copy, written anew, with the hash of the level file as the editor knows it.
    // False with a German reason when it cannot be written.
    bool write(const std::string& bytes, const QString& levelPath, const QByteArray& fileHash, QString& error);
    // This editor's copy goes: its level was saved or discarded.
    void remove();
    QString copyPath() const;
    bool hasCopy() const;

    // The copies of editors that are no longer running, oldest first; with a level path, only
    // those of that file. Each stays claimed by this editor until it is taken or released.
    std::vector<RecoveryCopy> leftBehind(const QString& levelPath = {}, bool onlyThatFile = false);
    // A copy left behind goes for good (restored into this editor, or discarded).
    void discard(const RecoveryCopy& copy);
    // Claims that were not taken are given up, for the next editor to offer.
    void releaseClaims();

private:
    QString pathOf(const QString& id, const char* extension) const;

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    std::map<QString, std::unique_ptr<QLockFile>> m_claims;
};

} // namespace virelda::editor
