// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches the file of the open level for changes made by other programs: its size, time and
// content as the editor last read or wrote them, compared when the system reports a change
// and once more just before saving over it.

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace virelda::editor {

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp stampOf(const QString& path);

class OpenFileWatch : public QObject {
    Q_OBJECT
public:
    explicit OpenFileWatch(QObject* parent = nullptr);

    // The file as it is now is the one the editor knows; empty: no file.
    void follow(const QString& path);
    QString path() const { return m_path; }
    // The file as the editor last read or wrote it.
    const FileStamp& known() const { return m_known; }
    // Something else wrote the file, or took it away, since follow().
    bool changedOnDisk() const;
    // Compares at once, as a report from the system would.
    void checkNow();

signals:
    // Once for each change found; follow() again to take the file as it is now.
    void changedOutside(bool gone);

private:
    void watchAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_settle; // a program writing a file reports several changes: the last one counts
    QString m_path;
    FileStamp m_known;
    FileStamp m_reported; // the last change already told, so that one change is told once
};

} // namespace virelda::editor
