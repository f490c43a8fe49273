// SPDX-License-Identifier: GPL-3.0-or-later
#include "StampStore.h"

#include "LevelFile.h"
#include "SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

namespace virelda::editor {
namespace {

// names() lists only files with this ending, and nameOf cuts it off.
const QString Suffix = QStringLiteral(".stempel");

// The name as a file name: its UTF-8 bytes, with %XX for those a file name must not hold
// or that would hide the file.
QString fileNameFor(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    QByteArray encoded;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // For example, "a/b" becomes "a%2Fb.stempel" and ".x" becomes "%2Ex.stempel". '%' itself
        // becomes "%25", so nameOf's percent decoding gives back exactly the typed name. UTF-8
        // bytes from 0x80 up are kept as they are.
        const bool unsafe =
            byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || byte == '%' || (i == 0 && byte == '.');
        if (unsafe)
            encoded += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        else
            encoded += char(byte);
    }
    return QString::fromUtf8(encoded) + Suffix;
}

// This is the inverse of fileNameFor: it cuts off the suffix, then decodes each %XX back to its
// byte and the bytes as UTF-8.
QString nameOf(const QString& fileName)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(fileName.chopped(Suffix.size()).toUtf8()));
}

QString quoted(const QString& name)
{
    return QStringLiteral("\u201E%1\u201C").arg(name);
}

} // namespace

StampStore::StampStore(QString folder)
    : m_folder(std::move(folder))
{ }

// The folder under the platform's generic data location; it is only created by the first save.
QString StampStore::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("virelda/stempel"));
}

// QDir::Hidden also lists files that start with a dot. The list is sorted with localeAwareCompare,
// so names follow the user's language order rather than code-point order.
QStringList StampStore::names() const
{
    QStringList list;
    const QDir dir(m_folder);
    for (const QString& file : dir.entryList({QLatin1Char('*') + Suffix}, QDir::Files | QDir::Hidden))
        list << nameOf(file);
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return list;
}

QString StampStore::pathFor(const QString& name) const
{
    return QDir(m_folder).filePath(fileNameFor(name));
}

// The length is counted in UTF-16 units after trimming. For example, "  Raum  " gives "Raum". A
// successful result is never empty, so callers test isEmpty() to detect failure.
QString StampStore::usableName(const QString& name, QString& error)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        error = QStringLiteral("Ein Stempel braucht einen Namen.");
    else if (trimmed.size() > MaxNameLength)
        error = QStringLiteral("Ein Stempelname hat höchstens %1 Zeichen.").arg(MaxNameLength);
    else
        return trimmed;
    return {};
}

// The name is used untrimmed, exactly as names() returned it.
std::optional<Stamp> StampStore::load(const QString& name, QString& error) const
{
    QFile file(pathFor(name));
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Der Stempel %1 lässt sich nicht lesen.").arg(quoted(name));
        return std::nullopt;
    }
    // The read stops after MaxLevelFileSize + 1 bytes, so a huge file is never read whole. The
    // bytes are decoded as UTF-8, matching save().
    const QByteArray bytes = file.read(qint64(MaxLevelFileSize) + 1);
    std::optional<Stamp> stamp = stampFromText(QString::fromUtf8(bytes));
    if (!stamp)
        error = QStringLiteral("Die Datei des Stempels %1 enthält keine Levelobjekte.").arg(quoted(name));
    return stamp;
}

// The checks run in order: usable name, name not taken, folder exists, write. The existence check
// means a save never overwrites another stamp. mkpath also succeeds when the folder is already
// there.
bool StampStore::save(const QString& name, const Stamp& stamp, QString& error) const
{
    const QString usable = usableName(name, error);
    if (usable.isEmpty())
        return false;
    const QString path = pathFor(usable);
    if (QFileInfo::exists(path)) {
        error = QStringLiteral("Einen Stempel %1 gibt es schon.").arg(quoted(usable));
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(m_folder);
        return false;
    }
    const QByteArray bytes = stampText(stamp).toUtf8();
    const SaveResult result =
        safeSave(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!result) {
        error = QStringLiteral("Der Stempel %1 wurde nicht gespeichert: %2")
                    .arg(quoted(usable), QString::fromStdString(result.reason));
        return false;
    }
    return true;
}

bool StampStore::rename(const QString& from, const QString& to, QString& error) const
{
    const QString usable = usableName(to, error);
    if (usable.isEmpty())
        return false;
    // The comparison uses the trimmed new name, so renaming "Raum" to "Raum " counts as no change
    // and succeeds.
    if (usable == from)
        return true;
    const QString target = pathFor(usable);
    if (QFileInfo::exists(target)) {
        error = QStringLiteral("Einen Stempel %1 gibt es schon.").arg(quoted(usable));
        return false;
    }
    // errno is reset first, so a reason is appended only when the failed rename actually set it.
    errno = 0;
    if (!QFile::rename(pathFor(from), target)) {
        error = QStringLiteral("Der Stempel %1 lässt sich nicht umbenennen").arg(quoted(from));
        if (errno != 0)
            error += QStringLiteral(": ") + QString::fromStdString(saveErrorReason(errno));
        return false;
    }
    return true;
}

bool StampStore::remove(const QString& name, QString& error) const
{
    QFile file(pathFor(name));
    // The same errno pattern as rename: a reason is added only when one was set.
    errno = 0;
    if (!file.moveToTrash()) {
        error = QStringLiteral("Der Stempel %1 lässt sich nicht in den Papierkorb legen").arg(quoted(name));
        if (errno != 0)
            error += QStringLiteral(": ") + QString::fromStdString(saveErrorReason(errno));
        return false;
    }
    return true;
}

} // namespace virelda::editor
