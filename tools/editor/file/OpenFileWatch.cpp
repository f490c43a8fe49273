// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenFileWatch.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace virelda::editor {

// An empty path, a missing path or a folder gives a fresh stamp with exists false. A file that
// cannot be opened still gets size and time, with the SHA-1 of no bytes.
FileStamp stampOf(const QString& path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    stamp.hash = hash.result();
    return stamp;
}

OpenFileWatch::OpenFileWatch(QObject* parent)
    : QObject(parent)
{
    // Each file or folder notice restarts the single-shot timer, so a burst of notices from one
    // save leads to one checkNow, 250 ms after the last.
    m_settle.setSingleShot(true);
    m_settle.setInterval(250);
    connect(&m_settle, &QTimer::timeout, this, &OpenFileWatch::checkNow);
    const auto settle = [this] { m_settle.start(); };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    // A program that saves the way this editor does puts a new file in place of the old one,
    // and the watch on the old one ends: the folder tells of the new one.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
}

// Every watch is dropped before the new path is taken. The file's present stamp becomes both known
// and reported, so its present state is never reported as a change. An empty path leaves nothing
// watched.
void OpenFileWatch::follow(const QString& path)
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_settle.stop();
    m_path = path;
    m_known = stampOf(path);
    m_reported = m_known;
    if (path.isEmpty())
        return;
    m_watcher.addPath(QFileInfo(path).absolutePath());
    watchAgain();
}

void OpenFileWatch::watchAgain()
{
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
}

bool OpenFileWatch::changedOnDisk() const
{
    return !m_path.isEmpty() && stampOf(m_path) != m_known;
}

void OpenFileWatch::checkNow()
{
    if (m_path.isEmpty())
        return;
    // watchAgain first restores the file watch that ended when the file was replaced.
    watchAgain();
    const FileStamp now = stampOf(m_path);
    // m_reported keeps one state from being reported twice, and m_known decides whether it is a
    // change at all. A file changed and then put back to the known state is recorded but not
    // reported.
    if (now == m_reported)
        return;
    m_reported = now;
    if (now != m_known)
        emit changedOutside(!now.exists);
}

} // namespace virelda::editor
