// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open level's file from opening to closing: open, save and save as with their questions,
// the files opened last, the watch on the file for other programs' changes, and the recovery
// copies of unsaved work. It asks and tells through the functions and signals below and shows
// no window of its own, so the editor's window puts dialogs behind them and a test its answers.

#include "LevelDocument.h"
#include "OpenFileWatch.h"
#include "RecoveryStore.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace virelda::editor {

class LevelFileSession : public QObject {
    Q_OBJECT
public:
    // The recovery copies go to recoveryFolder; the game's own levels lie in shippedFolder,
    // which is never written.
    LevelFileSession(LevelDocument& document, const QString& shippedFolder,
                     const QString& recoveryFolder = RecoveryStore::defaultFolder(), QObject* parent = nullptr);
    ~LevelFileSession() override;

    LevelDocument& document() { return m_document; }
    OpenFileWatch& fileWatch() { return m_watch; }
    RecoveryStore& recoveryStore() { return m_recovery; }
    // "Gang.lev", or "Neues Level" for a level without a file.
    QString levelName() const;

    // At start-up: first the work an editor left unsaved when it ended; only when none of it
    // was restored, the file asked for, else the level opened last.
    void startUp(const QString& fileAsked);

    // The file menu's steps. Each asks what it must ask; false when cancelled or failed.
    bool newLevel();
    bool open();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // Unsaved changes are saved or discarded as the designer answers; false for Abbrechen.
    bool maybeSave();
    // Opens the level opened or saved last, unless switched off. False when there is none.
    bool reopenLast();
    // The editor ends: the level was saved or deliberately discarded, nothing is left to recover.
    void close();

    // Where a file dialog starts: the open file, or among the player's own levels for a new
    // level and for saving one of the game's levels.
    QString suggestedPath(bool forSaving) const;
    bool isShippedLevel(const QString& path) const;
    // The player's own levels, $XDG_DATA_HOME/virelda/levels: where new levels are saved.
    static QString playerLevelsFolder();

    // The files opened last, newest first, and whether the last is opened at start-up; kept
    // in ~/.config/virelda with whether a save keeps the file's last version as "Name.lev~".
    static QStringList recentFiles();
    static void clearRecentFiles();
    static bool reopenLastWanted();
    static void setReopenLastWanted(bool on);
    static bool backupWanted();
    static void setBackupWanted(bool on);

    // The level folder moved or deleted files (old path to new path, empty when gone), or
    // brought a deleted one back: the open level follows its file, and so does its copy.
    void filesMoved(const QHash<QString, QString>& renamed);
    void fileCameBack(const QString& path);

    // Recovery copies: written while the level has unsaved changes, at most RecoveryDelayMs
    // after each change; those left behind by an editor that ended without saving are offered,
    // at start-up all of them, when a file is opened that file's. True when one was restored.
    static constexpr int RecoveryDelayMs = 2'000;
    void setRecoveryDelay(int milliseconds) { m_recoveryTimer.setInterval(milliseconds); }
    void writeRecoveryCopy();
    bool offerRecovery(const QString& levelPath = {}, bool onlyThatFile = false);
    // Why recovery copies cannot be written just now; empty while they can.
    QString recoveryProblem() const { return m_recoveryProblem; }

    // The questions. Each has a safe answer until the window or a test puts its own here.
    // A file to open or to save to; empty means cancelled.
    std::function<QString(const QString& title, bool forSaving)> chooseFile;
    enum class SaveAnswer { Save, Discard, Cancel };
    std::function<SaveAnswer(const QString& levelName)> askSaveChanges;
    // The open file was changed by another program.
    enum class OutsideAnswer { Reload, Overwrite, Cancel };
    std::function<OutsideAnswer(const QString& fileName, bool unsavedChanges)> askOutsideChange;
    // True for Wiederherstellen.
    std::function<bool(const RecoveryCopy& copy)> askRecovery;
    // A question with a yes and a no, each told in German; false for no.
    enum class Doubt { NotALevel, RewriteForm, CellsReadOtherwise };
    std::function<bool(Doubt doubt, const QString& text)> confirm;
    // Save as chose one of the game's own levels: true to choose a place among the own levels.
    std::function<bool(const QString& fileName)> askOwnLevelsInstead;
    // Something failed or needs the designer's eye; told and acknowledged.
    std::function<void(const QString& text)> warn;

signals:
    // A line for the status bar, shown for so many milliseconds.
    void message(const QString& text, int milliseconds);
    // A save is about to write the level: whatever is still being typed should count.
    void aboutToSave();
    void opened(const QString& path);
    void saved(const QString& path);
    // Work of an editor that ended without saving was taken into this one.
    void restored(const QString& path);
    // The recovery copies cannot be written (a German reason), or can again (empty).
    void recoveryProblemChanged(const QString& problem);

private:
    void levelChanged();
    void pathChanged();
    void fileChangedOutside(bool gone);
    bool takeOutsideChange(bool unsavedChanges);
    bool reloadFromDisk(bool quietly);
    void rememberRecent(const QString& path);
    void setRecoveryProblem(const QString& problem);
    bool keepVersionsBeforeReload(bool levelCopied, QString& error);
    bool versionsBeforeReloadToWrite() const;
    void dropVersionsBeforeReload();

    LevelDocument& m_document;
    QString m_shippedFolder;
    OpenFileWatch m_watch;
    bool m_askingOutside = false;
    RecoveryStore m_recovery;
    QTimer m_recoveryTimer;
    QString m_recoveryProblem;
    // The designer's unsaved level as it was before a reload took the file's version over it:
    // while it lies behind the reload in the undo steps, it has a recovery copy of its own
    // beside this editor's, offered after a crash like any other. The copy goes once the
    // level is saved or closed, or once the reload is undone (the level holds that version
    // then, and this editor's own copy with it).
    struct VersionBeforeReload {
        std::unique_ptr<RecoveryStore> copy;
        std::string bytes;
        QByteArray fileHash;        // the file as the editor knew it before the reload
        const QUndoCommand* reload; // the reload's step, compared, never used
        int step;                   // where that step lies among the undo steps
        QString writtenFor;         // the level's path in the copy on disk
    };
    std::vector<VersionBeforeReload> m_beforeReload;
    QString m_forgottenPath;    // the open level's file, deleted in the level folder
    QString m_keepBackupOf;     // a file changed since a crash: its version stays as "Name.lev~"
    QString m_ownLevelsOffered; // a game's level refused: its name among the own levels
};

} // namespace virelda::editor
