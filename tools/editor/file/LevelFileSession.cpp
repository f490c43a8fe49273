// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFileSession.h"

#include "LevelFile.h"
#include "LevelForm.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace virelda::editor {
namespace {

// Keys in the editor's settings store. At most RecentFilesKept paths stay in the recent list.
const QString RecentFilesKey = QStringLiteral("recentFiles");
const QString ReopenLastKey = QStringLiteral("reopenLast");
const QString BackupKey = QStringLiteral("backupBesideLevel");
constexpr int RecentFilesKept = 8;

// A new QSettings on each call, always with the same organisation and application names, so every
// reader and writer sees the same store.
QSettings editorSettings()
{
    return QSettings(QStringLiteral("virelda"), QStringLiteral("virelda-editor"));
}

// Turns lines into bullets, at most `most` of them. For example, 10 lines with most = 8 give 8
// bullets followed by "… und 2 weitere".
QString bulletList(const std::vector<std::string>& lines, std::size_t most = 8)
{
    QString text;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        text += QStringLiteral("\u2022 ") + QString::fromStdString(lines[i]) + QLatin1Char('\n');
    if (lines.size() > most)
        text += QStringLiteral("\u2022 … und %1 weitere\n").arg(lines.size() - most);
    return text;
}

// Paths compared as text: a file that was moved or deleted has no details left to compare.
QString plainPath(const QString& path)
{
    // cleanPath removes "." and ".." parts and doubled separators, so two spellings of the same
    // path compare equal.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

LevelFileSession::LevelFileSession(LevelDocument& document, const QString& shippedFolder, const QString& recoveryFolder,
                                   QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_shippedFolder(shippedFolder)
    , m_recovery(recoveryFolder)
{
    // Each callback starts with the answer that changes nothing (no file chosen, Cancel, no
    // recovery, no confirmation) until the owner replaces it.
    chooseFile = [](const QString&, bool) { return QString(); };
    askSaveChanges = [](const QString&) { return SaveAnswer::Cancel; };
    askOutsideChange = [](const QString&, bool) { return OutsideAnswer::Cancel; };
    askRecovery = [](const RecoveryCopy&) { return false; };
    confirm = [](Doubt, const QString&) { return false; };
    askOwnLevelsInstead = [](const QString&) { return false; };
    warn = [](const QString&) {};

    // Single shot: the first change of a burst starts the timer, and the copy is written once,
    // RecoveryDelayMs later. levelChanged does not restart a running timer.
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.setInterval(RecoveryDelayMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &LevelFileSession::writeRecoveryCopy);
    connect(&m_watch, &OpenFileWatch::changedOutside, this, &LevelFileSession::fileChangedOutside);
    // Every change counts, undo, redo and the steps that grow while the mouse draws included.
    connect(&m_document, &LevelDocument::cellsChanged, this, &LevelFileSession::levelChanged);
    connect(&m_document, &LevelDocument::timeChanged, this, &LevelFileSession::levelChanged);
    // cleanChanged covers saving and undoing back to the saved state, which change no cells yet
    // decide whether a copy is needed.
    connect(m_document.undoStack(), &QUndoStack::cleanChanged, this, &LevelFileSession::levelChanged);
    connect(&m_document, &LevelDocument::fileChanged, this, &LevelFileSession::pathChanged);
    // A new or opened level leaves nothing of the old one, so its forgotten path, its backup wish
    // and the versions kept from before a reload all go.
    connect(&m_document, &LevelDocument::replaced, this, [this] {
        m_forgottenPath.clear();
        m_keepBackupOf.clear();
        dropVersionsBeforeReload();
    });
    // Undone into a version kept from before a reload, or away from it again: the copies
    // follow at once, not within the usual two seconds.
    connect(m_document.undoStack(), &QUndoStack::indexChanged, this, [this] {
        if (versionsBeforeReloadToWrite())
            writeRecoveryCopy();
    });
    // Watches the path the document starts with, which is empty for the new level the document
    // begins as.
    m_watch.follow(m_document.path());
}

// The lock goes, the copy stays: an editor that ends without close() leaves its work behind.
LevelFileSession::~LevelFileSession() = default;

QString LevelFileSession::levelName() const
{
    return m_document.path().isEmpty() ? QStringLiteral("Neues Level") : QFileInfo(m_document.path()).fileName();
}

void LevelFileSession::startUp(const QString& fileAsked)
{
    // Restored work is the level now; opening another file over it would throw it away.
    if (offerRecovery())
        return;
    if (!fileAsked.isEmpty())
        openFile(fileAsked);
    else
        reopenLast();
}

// True when the caller may go on: nothing was unsaved, the save succeeded, or the changes were
// discarded. Cancel and a failed save give false.
bool LevelFileSession::maybeSave()
{
    if (!m_document.isModified())
        return true;
    switch (askSaveChanges(levelName())) {
    case SaveAnswer::Save:
        return save();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool LevelFileSession::newLevel()
{
    if (!maybeSave())
        return false;
    m_document.newLevel();
    emit message(QStringLiteral("Neues Level: Wände zeichnen, Start und Ausgang setzen."), 5000);
    return true;
}

bool LevelFileSession::open()
{
    if (!maybeSave())
        return false;
    // The second argument of chooseFile is false for opening and true for saving.
    const QString path = chooseFile(QStringLiteral("Level öffnen"), false);
    return !path.isEmpty() && openFile(path);
}

bool LevelFileSession::openFile(const QString& path)
{
    std::string bytes, reason;
    // A file that cannot be read skips this check, and m_document.open below reports the reason
    // instead.
    if (readLevelFile(QFile::encodeName(path).toStdString(), bytes, reason)) {
        if (const std::string notLevel = notALevelReason(bytes); !notLevel.empty()) {
            const QString text = QStringLiteral("„%1“ sieht nicht wie eine Leveldatei aus:\n%2\n\n"
                                                "Geöffnet wird daraus wohl nur ein Durcheinander. Trotzdem öffnen?")
                                     .arg(QFileInfo(path).fileName(), QString::fromStdString(notLevel));
            if (!confirm(Doubt::NotALevel, text))
                return false;
        }
    }
    QString error;
    if (!m_document.open(path, error)) {
        warn(QStringLiteral("Das Level \u201E%1\u201C konnte nicht geöffnet werden:\n%2")
                 .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    rememberRecent(path);
    emit opened(path);
    // A file written in another form gets a longer message. Its notes are shown once more in
    // saveTo before the file is written over.
    if (m_document.formNotes().empty())
        emit message(QStringLiteral("%1 geöffnet.").arg(levelName()), 5000);
    else
        emit message(QStringLiteral("%1 ist anders geschrieben, als das Spiel Level schreibt; "
                                    "beim Speichern wird die Datei umgeschrieben (siehe Prüfung).")
                         .arg(levelName()),
                     15000);
    // After opening, only recovery copies for this very path are offered.
    offerRecovery(path, true);
    return true;
}

bool LevelFileSession::save()
{
    // A new level or one of the game's own levels has no file of the player's to save into, so it
    // goes through Save As.
    if (m_document.path().isEmpty() || isShippedLevel(m_document.path()))
        return saveAs();
    return saveTo(m_document.path());
}

bool LevelFileSession::saveAs()
{
    const QString path = chooseFile(QStringLiteral("Level speichern unter"), true);
    return !path.isEmpty() && saveTo(path);
}

bool LevelFileSession::saveTo(const QString& path)
{
    if (isShippedLevel(path)) {
        // The game's own levels stay as the game came with them; a changed one belongs among
        // the player's own levels.
        if (!askOwnLevelsInstead(QFileInfo(path).fileName()))
            return false;
        // While the dialog is open, m_ownLevelsOffered lets suggestedPath propose the same file
        // name in the player's folder; it is cleared right after.
        m_ownLevelsOffered = QFileInfo(path).fileName();
        const QString ownPath = chooseFile(QStringLiteral("Level speichern unter (Eigene Levels)"), true);
        m_ownLevelsOffered.clear();
        // The chosen path goes through this check again, so choosing the game's folder once more
        // asks once more.
        return !ownPath.isEmpty() && saveTo(ownPath);
    }
    emit aboutToSave();
    // When the file changed on disk since it was read, the designer decides first, and only
    // Overwrite lets the save go on.
    if (path == m_watch.path() && m_watch.changedOnDisk() && QFileInfo::exists(path) && !takeOutsideChange(true))
        return false;
    const bool overwritesOpenedFile = path == m_document.path() && QFileInfo::exists(path);
    if (overwritesOpenedFile && !m_document.formNotes().empty() &&
        !confirm(Doubt::RewriteForm, QStringLiteral("\u201E%1\u201C ist anders geschrieben, als das Spiel Level "
                                                    "schreibt:\n\n%2\nBeim Speichern wird die Datei in der Form des "
                                                    "Spiels neu geschrieben. Möchten Sie sie überschreiben?")
                                         .arg(levelName(), bulletList(m_document.formNotes()))))
        return false;
    // cellsChangedByWriting lists the cells the game would read back differently. The first of
    // them is named by column and row.
    if (const auto changed = cellsChangedByWriting(m_document.design()); !changed.empty()) {
        const QString text =
            QStringLiteral("Das Spiel würde %1 Feld(er) anders lesen, als sie hier stehen, zuerst Spalte %2, Zeile %3 "
                           "(Zeichen, die eine Leveldatei nicht halten kann). Trotzdem speichern?")
                .arg(changed.size())
                .arg(changed.front().x)
                .arg(changed.front().y);
        if (!confirm(Doubt::CellsReadOtherwise, text))
            return false;
    }
    QString error;
    // A backup is kept when the setting asks for one, or when this path was restored while its
    // file had changed since, so that the version on disk survives as its "~" file.
    m_document.saveOptions.keepBackup = backupWanted() || plainPath(path) == m_keepBackupOf;
    if (!m_document.save(path, error)) {
        warn(QStringLiteral("Das Level \u201E%1\u201C konnte nicht gespeichert werden:\n%2\n\n"
                            "Auf dem Datenträger ist nichts verändert; das Level bleibt ungespeichert offen.")
                 .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    // After a successful save the level matches the file, so the versions kept from before a
    // reload are dropped.
    m_keepBackupOf.clear();
    dropVersionsBeforeReload();
    emit message(QStringLiteral("%1 gespeichert.").arg(levelName()), 5000);
    rememberRecent(path);
    emit saved(path);
    return true;
}

// Opens the most recent listed path that is still a file. If that open fails, the next path is not
// tried.
bool LevelFileSession::reopenLast()
{
    if (!reopenLastWanted())
        return false;
    for (const QString& path : recentFiles())
        if (QFileInfo(path).isFile())
            return openFile(path);
    return false;
}

// Stops a pending copy and removes this editor's copies, since nothing unsaved needs keeping after
// a close.
void LevelFileSession::close()
{
    m_recoveryTimer.stop();
    m_recovery.remove();
    dropVersionsBeforeReload();
}

QString LevelFileSession::suggestedPath(bool forSaving) const
{
    const QString path = m_document.path();
    if (forSaving && !m_ownLevelsOffered.isEmpty()) {
        const QString folder = playerLevelsFolder();
        QDir().mkpath(folder);
        return QDir(folder).filePath(m_ownLevelsOffered);
    }
    // An opened file is proposed as it is, except a shipped file when saving.
    if (!path.isEmpty() && !(forSaving && isShippedLevel(path)))
        return path;
    // New levels go to the player's own folder, never among the levels the game came with;
    // the game's own file dialog finds them there.
    const QString folder = playerLevelsFolder();
    QDir().mkpath(folder);
    if (!forSaving)
        return folder;
    // A shipped file keeps its name in the player's folder, so a shipped Gang.lev is proposed as
    // Gang.lev among the player's levels.
    return QDir(folder).filePath(path.isEmpty() ? QStringLiteral("Neues Level.lev") : QFileInfo(path).fileName());
}

bool LevelFileSession::isShippedLevel(const QString& path) const
{
    // canonicalFilePath is empty for a folder that does not exist, so without a shipped folder
    // nothing counts as shipped. Only the file's own folder is compared, with links and ".."
    // resolved on both sides.
    const QString shipped = QFileInfo(m_shippedFolder).canonicalFilePath();
    return !shipped.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == shipped;
}

QString LevelFileSession::playerLevelsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("virelda/levels"));
}

QStringList LevelFileSession::recentFiles()
{
    return editorSettings().value(RecentFilesKey).toStringList();
}

void LevelFileSession::clearRecentFiles()
{
    editorSettings().remove(RecentFilesKey);
}

bool LevelFileSession::reopenLastWanted()
{
    return editorSettings().value(ReopenLastKey, true).toBool();
}

void LevelFileSession::setReopenLastWanted(bool on)
{
    editorSettings().setValue(ReopenLastKey, on);
}

bool LevelFileSession::backupWanted()
{
    return editorSettings().value(BackupKey, true).toBool();
}

void LevelFileSession::setBackupWanted(bool on)
{
    editorSettings().setValue(BackupKey, on);
}

// The path is stored absolute and moved to the front, an older entry for it is removed, and the
// list is cut to RecentFilesKept entries.
void LevelFileSession::rememberRecent(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentFilesKept)
        files.removeLast();
    editorSettings().setValue(RecentFilesKey, files);
}

// renamed maps old paths to new ones, and an empty new path means the file was deleted. Only the
// entry for the open file matters.
void LevelFileSession::filesMoved(const QHash<QString, QString>& renamed)
{
    if (m_document.path().isEmpty())
        return;
    const QString open = plainPath(m_document.path());
    auto it = renamed.constBegin();
    while (it != renamed.constEnd() && plainPath(it.key()) != open)
        ++it;
    if (it == renamed.constEnd())
        return;
    if (it.value().isEmpty()) {
        m_document.forgetFile();
        // Remembered so that fileCameBack can tie the level to the file again if it reappears at
        // this path.
        m_forgottenPath = open;
        emit message(QStringLiteral("Die Datei ist gelöscht; das Level bleibt offen, bis Sie es speichern oder "
                                    "schließen. Rückgängig im Levelordner holt sie zurück."),
                     8000);
    } else {
        m_document.setPath(it.value());
    }
}

void LevelFileSession::fileCameBack(const QString& path)
{
    // Acts only when the level lost exactly this file and has not been given another path since.
    if (m_forgottenPath.isEmpty() || !m_document.path().isEmpty() || plainPath(path) != m_forgottenPath)
        return;
    m_forgottenPath.clear();
    std::string bytes, reason;
    // If the returned file holds exactly what the level would write, the level is marked saved;
    // otherwise it stays modified.
    const bool same =
        readLevelFile(QFile::encodeName(path).toStdString(), bytes, reason) && bytes == m_document.levelBytes();
    m_document.setPath(path);
    if (same)
        m_document.undoStack()->setClean();
    emit message(QStringLiteral("%1 ist zurück; das Level gehört wieder zu dieser Datei.").arg(levelName()), 8000);
}

// Opened, saved, restored, renamed or gone: the file as it is now is the one the level knows,
// and the copy of unsaved work names the file it belongs to now, before a crash can come.
void LevelFileSession::pathChanged()
{
    m_watch.follow(m_document.path());
    // Unsaved work or a version kept from before a reload is copied at once, so the copy names the
    // new path.
    if (m_document.isModified() || !m_beforeReload.empty())
        writeRecoveryCopy();
}

void LevelFileSession::levelChanged()
{
    // A saved state removes the copy, but versions from before a reload are settled first through
    // writeRecoveryCopy.
    if (!m_document.isModified()) {
        if (!m_beforeReload.empty()) {
            writeRecoveryCopy(); // the version before a reload first, then this editor's copy goes
            return;
        }
        m_recoveryTimer.stop();
        m_recovery.remove();
    } else if (!m_recoveryTimer.isActive()) {
        m_recoveryTimer.start();
    }
}

void LevelFileSession::writeRecoveryCopy()
{
    // Stopping the timer here keeps a direct call and a pending one from both writing.
    m_recoveryTimer.stop();
    QString error;
    bool written = true;
    // The copy records the path and the hash the watch last knew, which offerRecovery later
    // compares with the file on disk.
    if (m_document.isModified())
        written = m_recovery.write(m_document.levelBytes(), m_document.path(), m_watch.known().hash, error);
    // In this order, so that a crash at any moment leaves each version in one copy at least.
    written = keepVersionsBeforeReload(written && m_document.isModified(), error) && written;
    if (!m_document.isModified())
        m_recovery.remove();
    if (written) {
        setRecoveryProblem({});
        return;
    }
    setRecoveryProblem(error);
    // Tried again until it works, so that the warning goes as soon as the copies are safe again.
    m_recoveryTimer.start();
}

// levelCopied: this editor's own copy holds the level as it is now. False with a German reason
// when a copy could not be written.
bool LevelFileSession::keepVersionsBeforeReload(bool levelCopied, QString& error)
{
    const QUndoStack* undo = m_document.undoStack();
    bool kept = true;
    for (auto it = m_beforeReload.begin(); it != m_beforeReload.end();) {
        // The reload step is identified by its index together with its command pointer. If the
        // stack no longer holds that command at that index, the step was undone and replaced.
        if (undo->count() <= it->step || undo->command(it->step) != it->reload) {
            // Undone and then changed: the reload's step is gone, and the version with it.
            it->copy->remove();
            it = m_beforeReload.erase(it);
            continue;
        }
        // An index at or before the step means the reload is undone and the level is that version
        // again. The extra copy goes only once the editor's own copy holds the level.
        if (undo->index() <= it->step) {
            if (levelCopied)
                it->copy->remove();
        } else if (!it->copy->hasCopy() || it->writtenFor != m_document.path()) {
            QString failed;
            if (it->copy->write(it->bytes, m_document.path(), it->fileHash, failed)) {
                it->writtenFor = m_document.path();
            } else {
                kept = false;
                error = failed;
            }
        }
        ++it;
    }
    return kept;
}

// True when keepVersionsBeforeReload would do something: a version to drop, a copy that should go,
// or a missing copy that should exist.
bool LevelFileSession::versionsBeforeReloadToWrite() const
{
    const QUndoStack* undo = m_document.undoStack();
    return std::any_of(m_beforeReload.begin(), m_beforeReload.end(), [undo](const VersionBeforeReload& version) {
        // The last test is true when the level is undone to or before the reload while a copy
        // still exists, or stands past the reload while no copy exists.
        return undo->count() <= version.step || undo->command(version.step) != version.reload ||
               (undo->index() <= version.step) == version.copy->hasCopy();
    });
}

void LevelFileSession::dropVersionsBeforeReload()
{
    for (VersionBeforeReload& version : m_beforeReload)
        version.copy->remove();
    m_beforeReload.clear();
}

void LevelFileSession::setRecoveryProblem(const QString& problem)
{
    // Only a real change is signalled, so a repeated identical failure does not signal again.
    if (problem == m_recoveryProblem)
        return;
    m_recoveryProblem = problem;
    emit recoveryProblemChanged(problem);
}

// Offers each copy left behind. Once one is restored, the rest are neither offered nor discarded,
// and releaseClaims afterwards lets them go.
bool LevelFileSession::offerRecovery(const QString& levelPath, bool onlyThatFile)
{
    bool anyRestored = false;
    for (const RecoveryCopy& copy : m_recovery.leftBehind(levelPath, onlyThatFile)) {
        if (anyRestored || !askRecovery(copy)) {
            if (!anyRestored)
                m_recovery.discard(copy);
            continue;
        }
        // The file counts as changed only when a path and a hash were recorded and the file exists
        // with a different hash.
        const FileStamp onDisk = stampOf(copy.levelPath);
        const bool changedSince =
            !copy.levelPath.isEmpty() && !copy.fileHash.isEmpty() && onDisk.exists && onDisk.hash != copy.fileHash;
        m_document.restore(copy.bytes, copy.levelPath);
        // This editor's own copy first, then the old one goes: a crash in between loses nothing.
        writeRecoveryCopy();
        m_recovery.discard(copy);
        anyRestored = true;
        emit restored(copy.levelPath);
        if (changedSince) {
            m_keepBackupOf = plainPath(copy.levelPath);
            const QString name = levelName();
            warn(QStringLiteral("\u201E%1\u201C wurde geändert, nachdem der Editor die Änderungen zuletzt sichern "
                                "konnte, wohl von einem anderen Programm.\n\nWiederhergestellt ist die Fassung des "
                                "Editors. Beim nächsten Speichern bleibt die Fassung auf dem Datenträger als "
                                "\u201E%1~\u201C erhalten.")
                     .arg(name));
            emit message(QStringLiteral("%1 wiederhergestellt; die Datei wurde seitdem geändert, ihre Fassung bleibt "
                                        "beim Speichern als %1~.")
                             .arg(name),
                         15000);
        } else {
            emit message(QStringLiteral("%1 wiederhergestellt; noch nicht gespeichert.").arg(levelName()), 15000);
        }
    }
    m_recovery.releaseClaims();
    return anyRestored;
}

void LevelFileSession::fileChangedOutside(bool gone)
{
    // Notifications arriving while the question is open are dropped, so the designer is asked only
    // once.
    if (m_askingOutside)
        return;
    const QString name = levelName();
    if (gone) {
        // The level is all there is now: closing must ask to save it.
        m_document.undoStack()->resetClean();
        emit message(
            QStringLiteral("%1 ist nicht mehr auf dem Datenträger; Speichern legt die Datei neu an.").arg(name), 15000);
        return;
    }
    if (!m_document.isModified()) {
        // Without unsaved work the file is reloaded without asking, and the reload is still an
        // undo step.
        if (reloadFromDisk(true))
            emit message(QStringLiteral("%1 von anderem Programm geändert, neu geladen; Strg+Z holt Ihre Fassung "
                                        "zurück.")
                             .arg(name),
                         15000);
        return;
    }
    // Only Overwrite writes the level over the other program's version. A reload leaves the level
    // unmodified, so nothing is saved then.
    if (takeOutsideChange(true) && m_document.isModified())
        saveTo(m_document.path());
}

// Asks what to do with a file another program changed. True: the editor's level is to be
// written over it; a reload or Abbrechen give false.
bool LevelFileSession::takeOutsideChange(bool unsavedChanges)
{
    m_askingOutside = true;
    const OutsideAnswer answer = askOutsideChange(levelName(), unsavedChanges);
    m_askingOutside = false;
    switch (answer) {
    case OutsideAnswer::Reload:
        if (reloadFromDisk(false))
            emit message(
                QStringLiteral("%1 neu geladen; Rückgängig (Strg+Z) holt Ihre Änderungen zurück.").arg(levelName()),
                15000);
        return false;
    case OutsideAnswer::Overwrite:
        m_watch.follow(m_document.path()); // the other program's version is seen and set aside
        return true;
    case OutsideAnswer::Cancel:
        break;
    }
    return false;
}

bool LevelFileSession::reloadFromDisk(bool quietly)
{
    QUndoStack* undo = m_document.undoStack();
    const bool unsaved = m_document.isModified();
    // The level's bytes, the known hash and the index are taken before reloading, because the
    // reload changes all three.
    const std::string before = m_document.levelBytes();
    const QByteArray knownHash = m_watch.known().hash;
    const int step = undo->index();
    QString error;
    if (m_document.reload(error)) {
        // The designer's unsaved work is one Rückgängig away now, and in a copy of its own.
        if (unsaved && undo->index() == step + 1) {
            // The kept version gets its own store in the recovery folder. The command pointer and
            // the step index identify the reload step later.
            m_beforeReload.push_back({std::make_unique<RecoveryStore>(m_recovery.folder()), before, knownHash,
                                      undo->command(step), step, QString()});
            writeRecoveryCopy();
        }
        return true;
    }
    const QString text = QStringLiteral("%1 lässt sich nicht neu laden: %2").arg(levelName(), error);
    if (quietly)
        emit message(text, 15000);
    else
        warn(text);
    return false;
}

} // namespace virelda::editor
