// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecoveryStore.h"

#include "LevelFile.h"
#include "SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace virelda::editor {
namespace {

// The first line tells what the file is, the second which level file it belongs to
// (percent-encoded, empty for a new level); in the second form a third line holds the hash
// of that file as the editor knew it (hex, empty when there was none). The level's bytes
// follow unchanged.
constexpr char Header[] = "Virelda-Wiederherstellung 2\n";
constexpr char FirstHeader[] = "Virelda-Wiederherstellung 1\n";
constexpr char CopyExtension[] = ".recovery";
constexpr char LockExtension[] = ".lock";

bool readCopy(const QString& path, RecoveryCopy& copy)
{
    std::string bytes, reason;
    if (!readLevelFile(QFile::encodeName(path).toStdString(), bytes, reason))
        return false;
    const std::string header(Header);
    const std::string firstHeader(FirstHeader);
    const bool withHash = bytes.compare(0, header.size(), header) == 0;
    if (!withHash && bytes.compare(0, firstHeader.size(), firstHeader) != 0)
        return false;
    const std::size_t lineEnd = bytes.find('\n', header.size());
    if (lineEnd == std::string::npos)
        return false;
    copy.levelPath =
        QUrl::fromPercentEncoding(QByteArray::fromStdString(bytes.substr(header.size(), lineEnd - header.size())));
    std::size_t levelStart = lineEnd + 1;
    if (withHash) {
        const std::size_t hashEnd = bytes.find('\n', levelStart);
        if (hashEnd == std::string::npos)
            return false;
        copy.fileHash = QByteArray::fromHex(QByteArray::fromStdString(bytes.substr(levelStart, hashEnd - levelStart)));
        levelStart = hashEnd + 1;
    }
    copy.bytes = bytes.substr(levelStart);
    copy.written = QFileInfo(path).lastModified();
    return true;
}

} // namespace

RecoveryStore::RecoveryStore(QString folder)
    : m_folder(std::move(folder))
    , m_id(QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)))
{ }

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("virelda/recovery"));
}

QString RecoveryStore::pathOf(const QString& id, const char* extension) const
{
    return QDir(m_folder).filePath(id + QLatin1String(extension));
}

QString RecoveryStore::copyPath() const
{
    return pathOf(m_id, CopyExtension);
}

bool RecoveryStore::hasCopy() const
{
    return QFileInfo::exists(copyPath());
}

bool RecoveryStore::write(const std::string& bytes, const QString& levelPath, const QByteArray& fileHash,
                          QString& error)
{
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("Der Ordner \u201E%1\u201C lässt sich nicht anlegen.").arg(m_folder);
        return false;
    }
    if (!m_lock) {
        // Taken before the first copy exists, so no other editor ever sees it unclaimed.
        m_lock = std::make_unique<QLockFile>(pathOf(m_id, LockExtension));
        m_lock->setStaleLockTime(0); // only a lock whose editor has ended is stale, however old
        if (!m_lock->tryLock(0)) {
            m_lock.reset();
            error = QStringLiteral("Die Sperrdatei der Wiederherstellungskopie lässt sich nicht anlegen.");
            return false;
        }
    }
    const std::string contents = Header + QUrl::toPercentEncoding(levelPath, "/ ").toStdString() + "\n" +
                                 fileHash.toHex().toStdString() + "\n" + bytes;
    const SaveResult saved = safeSave(QFile::encodeName(copyPath()).toStdString(), contents);
    if (!saved)
        error = QString::fromStdString(saved.reason);
    return saved.ok;
}

void RecoveryStore::remove()
{
    QFile::remove(copyPath());
    m_lock.reset(); // unlocks and removes the lock file
}

std::vector<RecoveryCopy> RecoveryStore::leftBehind(const QString& levelPath, bool onlyThatFile)
{
    std::vector<RecoveryCopy> copies;
    const QDir dir(m_folder);
    const QString wanted = QDir::cleanPath(QFileInfo(levelPath).absoluteFilePath());
    for (const QString& name : dir.entryList({QLatin1String("*") + QLatin1String(CopyExtension)}, QDir::Files)) {
        const QString id = name.chopped(int(std::char_traits<char>::length(CopyExtension)));
        if (id == m_id)
            continue;
        RecoveryCopy copy;
        copy.id = id;
        if (!readCopy(dir.filePath(name), copy))
            continue;
        if (onlyThatFile &&
            (copy.levelPath.isEmpty() || QDir::cleanPath(QFileInfo(copy.levelPath).absoluteFilePath()) != wanted))
            continue;
        if (m_claims.find(id) == m_claims.end()) {
            // A lock that a running editor holds is not given up; one whose editor is gone is.
            auto lock = std::make_unique<QLockFile>(pathOf(id, LockExtension));
            lock->setStaleLockTime(0);
            if (!lock->tryLock(0))
                continue;
            m_claims.emplace(id, std::move(lock));
        }
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written < b.written; });
    return copies;
}

void RecoveryStore::discard(const RecoveryCopy& copy)
{
    QFile::remove(pathOf(copy.id, CopyExtension));
    m_claims.erase(copy.id);
}

void RecoveryStore::releaseClaims()
{
    m_claims.clear();
}

} // namespace virelda::editor
