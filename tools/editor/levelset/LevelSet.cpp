// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSet.h"

#include "LevelFile.h"
#include "LevelOrder.h"
#include "SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace virelda::editor {
namespace {

const QRegularExpression& placePattern()
{
    // The pattern is a leading number followed by spaces, underscores, dots or hyphens, and the
    // lookahead needs at least one more character. "07 Höhle" matches "07 ", while "12_" does not
    // match at all, so a name never shrinks to nothing.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)[ _.-]+(?=.)"));
    return pattern;
}

// A file renamed with the system's own word on why not, in German.
bool renameFile(const QString& from, const QString& to, QString& error)
{
    // std::rename replaces an existing target on POSIX systems, which is why callers check for the
    // target first.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    error = QString::fromStdString(saveErrorReason(errno));
    return false;
}

// The last saved version beside a level, "Name.lev~", goes with it, so that it stays the
// backup of that level and not of whichever takes its old name.
void moveBackup(const QString& from, const QString& to)
{
    const QString backup = from + QLatin1Char('~');
    // The backup moves only if the new name has no backup yet, so an existing one is never
    // replaced. A failure to move it is ignored.
    if (QFileInfo::exists(backup) && !QFileInfo::exists(to + QLatin1Char('~')))
        std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(to + QLatin1Char('~')).constData());
}

QString withoutExtension(const QString& fileName)
{
    // The extension is dropped whatever its case, so ".LEV" goes as well.
    return fileName.endsWith(QStringLiteral(".lev"), Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
}

} // namespace

LevelSet::LevelSet(const QString& folder)
{
    setFolder(folder);
}

void LevelSet::setFolder(const QString& folder)
{
    m_folder = folder;
    reload();
}

void LevelSet::reload()
{
    // Entries are rebuilt from the disk each time, and an empty folder path leaves the set empty.
    // Only readable .lev files are listed.
    m_entries.clear();
    if (m_folder.isEmpty())
        return;
    const QDir dir(m_folder);
    QStringList names = dir.entryList({QStringLiteral("*.lev")}, QDir::Files | QDir::Readable);
    // The game's own order, so that the panel lists the levels as the game offers them next.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return naturalLess(a.toUtf8().toStdString(), b.toUtf8().toStdString());
    });
    for (const QString& name : names)
        m_entries.push_back({name, levelName(name)});
}

QString LevelSet::levelName(const QString& fileName)
{
    // "03_Turm.lev" gives "Turm".
    QString name = withoutExtension(fileName);
    name.remove(placePattern());
    return name;
}

QString LevelSet::path(int index) const
{
    if (index < 0 || index >= size())
        return {};
    return QDir(m_folder).filePath(m_entries[index].fileName);
}

int LevelSet::indexOf(const QString& path) const
{
    const QFileInfo wanted(path);
    // Files are compared through QFileInfo equality, not as strings. The result is -1 if the path
    // is not in the set.
    for (int i = 0; i < size(); ++i)
        if (QFileInfo(this->path(i)) == wanted)
            return i;
    return -1;
}

bool LevelSet::isWritable() const
{
    return !m_folder.isEmpty() && QFileInfo(m_folder).isWritable();
}

QString LevelSet::placePrefix(const QString& fileName) const
{
    const auto match = placePattern().match(fileName);
    // The prefix includes its separators: "07 - Höhle.lev" gives "07 - ".
    return match.hasMatch() ? match.captured(0) : QString();
}

bool LevelSet::duplicate(int index, QString& newPath, QHash<QString, QString>& renamed, QString& error)
{
    if (index < 0 || index >= size())
        return false;
    const LevelSetEntry entry = m_entries[index];
    const QString prefix = placePrefix(entry.fileName);
    const QString base = entry.name + QStringLiteral(" Kopie");
    QString name = base;
    // "Name Kopie" is tried first, then "Name Kopie 2", "Name Kopie 3" and so on, until no level
    // has that name, ignoring case.
    for (int n = 2; hasLevelNamed(name, -1); ++n)
        name = base + QStringLiteral(" %1").arg(n);
    newPath = QDir(m_folder).filePath(prefix + name + QStringLiteral(".lev"));
    if (QFileInfo::exists(newPath)) {
        error = QStringLiteral("Es gibt schon eine Datei \u201E%1\u201C.").arg(QFileInfo(newPath).fileName());
        return false;
    }
    if (!copyLevel(path(index), newPath, error))
        return false;
    // The reload gives the copy an index, which the renumbering below needs.
    reload();
    // Without a number the order comes from the names alone, so nothing is renumbered.
    if (prefix.isEmpty())
        return true;
    // The copy shares its level's number: it takes the place after it, the rest move up one.
    QVector<LevelSetEntry> order = m_entries;
    const LevelSetEntry copy = order.takeAt(indexOf(newPath));
    int original = 0;
    // The original is found again by file name, because taking the copy out may have shifted the
    // indices.
    while (original < order.size() && order[original].fileName != entry.fileName)
        ++original;
    order.insert(original + 1, copy);
    if (renumber(order, renamed, error))
        newPath = renamed.value(newPath, newPath);
    return true; // the copy is there, if not in its place
}

bool LevelSet::hasLevelNamed(const QString& name, int except) const
{
    for (int i = 0; i < size(); ++i)
        if (i != except && m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool LevelSet::rename(int index, const QString& newName, QString& newPath, QString& error)
{
    if (index < 0 || index >= size())
        return false;
    // The name is trimmed and a typed ".lev" is dropped. It is then checked for being empty,
    // starting with a dot or holding a slash.
    const QString name = withoutExtension(newName.trimmed());
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/'))) {
        error = QStringLiteral("Ein Levelname darf nicht leer sein, nicht mit einem Punkt beginnen und keinen "
                               "Schrägstrich enthalten.");
        return false;
    }
    // The number prefix stays: renaming "07 Höhle.lev" to "Grotte" gives "07 Grotte.lev".
    const QString fileName = placePrefix(m_entries[index].fileName) + name + QStringLiteral(".lev");
    newPath = QDir(m_folder).filePath(fileName);
    if (fileName == m_entries[index].fileName)
        return true;
    // The level being renamed is left out of the check, so changing only the case of its own name
    // is allowed.
    if (hasLevelNamed(name, index)) {
        error = QStringLiteral("Es gibt schon ein Level \u201E%1\u201C.").arg(name);
        return false;
    }
    // Only a change of case may name the same file on a folder that ignores case.
    if (QFileInfo::exists(newPath) && fileName.compare(m_entries[index].fileName, Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("Es gibt schon ein Level \u201E%1\u201C.").arg(fileName);
        return false;
    }
    if (!renameFile(path(index), newPath, error))
        return false;
    // path(index) still gives the old name here, because the entries are reloaded only afterwards.
    moveBackup(path(index), newPath);
    reload();
    return true;
}

bool LevelSet::remove(int index, QString& trashPath, QString& error)
{
    if (index < 0 || index >= size())
        return false;
    QFile file(path(index));
    // errno is cleared so that a reason is added only when this attempt sets one.
    errno = 0;
    if (!file.moveToTrash()) {
        error = QStringLiteral("Die Datei lässt sich nicht in den Papierkorb legen");
        if (errno != 0)
            error += QStringLiteral(": ") + QString::fromStdString(saveErrorReason(errno));
        return false;
    }
    // Once moved, the QFile's name points to the file's place in the trash.
    trashPath = file.fileName();
    reload();
    return true;
}

bool LevelSet::copyLevel(const QString& from, const QString& to, QString& error)
{
    std::string bytes, reason;
    // The bytes are read and saved unchanged, through the same safe save as any level.
    if (!readLevelFile(QFile::encodeName(from).toStdString(), bytes, reason)) {
        error = QString::fromStdString(reason);
        return false;
    }
    const SaveResult saved = safeSave(QFile::encodeName(to).toStdString(), bytes);
    if (!saved)
        error = QString::fromStdString(saved.reason);
    return saved.ok;
}

bool LevelSet::move(int index, int places, QHash<QString, QString>& renamed, QString& error)
{
    // The target is clamped to the list: index 2 moved by −5 goes to 0. An invalid index, or no
    // real move, returns true and changes nothing.
    const int to = std::clamp(index + places, 0, size() - 1);
    if (index < 0 || index >= size() || to == index)
        return true;
    QVector<LevelSetEntry> order = m_entries;
    const LevelSetEntry moving = order.takeAt(index);
    order.insert(to, moving);
    return renumber(order, renamed, error);
}

bool LevelSet::renumber(const QVector<LevelSetEntry>& order, QHash<QString, QString>& renamed, QString& error)
{
    // The numbers are at least two digits wide, wider for a longer list: 120 levels give "001
    // Name.lev".
    const int width = std::max(2, int(QString::number(order.size()).size()));
    QVector<QPair<QString, QString>> names;
    for (int i = 0; i < order.size(); ++i) {
        const QString target = QStringLiteral("%1 %2.lev").arg(i + 1, width, 10, QLatin1Char('0')).arg(order[i].name);
        // Only files whose name really changes are renamed.
        if (target != order[i].fileName)
            names.push_back({order[i].fileName, target});
    }
    if (!renameAll(names, error))
        return false;
    const QDir dir(m_folder);
    for (const auto& [from, target] : names) {
        // renamed maps each old full path to its new one, so that callers can follow files they
        // have open.
        renamed.insert(dir.filePath(from), dir.filePath(target));
        moveBackup(dir.filePath(from), dir.filePath(target));
    }
    reload();
    return true;
}

// Through names of their own first, so that a file may take the name another one gives up;
// on a failure every file gets its old name back.
bool LevelSet::renameAll(const QVector<QPair<QString, QString>>& names, QString& error)
{
    const QDir dir(m_folder);
    // Each entry pairs the name a file has now with its first name. undo renames them back in
    // reverse order.
    QVector<QPair<QString, QString>> done; // (now, was)
    auto undo = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            std::rename(QFile::encodeName(dir.filePath(it->first)).constData(),
                        QFile::encodeName(dir.filePath(it->second)).constData());
    };
    QVector<QString> passing;
    for (int i = 0; i < names.size(); ++i) {
        // Temporary names start with a dot and end in .tmp, so reload's *.lev listing never
        // includes them.
        const QString between = QStringLiteral(".virelda-reihenfolge-%1.lev.tmp").arg(i);
        if (QFileInfo::exists(dir.filePath(between))) {
            error = QStringLiteral("Es gibt schon eine Datei \u201E%1\u201C.").arg(between);
            undo();
            return false;
        }
        if (!renameFile(dir.filePath(names[i].first), dir.filePath(between), error)) {
            undo();
            return false;
        }
        done.push_back({between, names[i].first});
        passing.push_back(between);
    }
    for (int i = 0; i < names.size(); ++i) {
        // A file outside this renaming already holds the target name.
        if (QFileInfo::exists(dir.filePath(names[i].second))) {
            error = QStringLiteral("Es gibt schon eine Datei \u201E%1\u201C.").arg(names[i].second);
            undo();
            return false;
        }
        if (!renameFile(dir.filePath(passing[i]), dir.filePath(names[i].second), error)) {
            undo();
            return false;
        }
        // Index i matches, since the first pass added one entry per file, in order.
        done[i] = {names[i].second, names[i].first};
    }
    return true;
}

} // namespace virelda::editor
