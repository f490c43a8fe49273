// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The side panel with the levels of a folder: name, level time and the check's verdict, the
// verdicts filled in one after the other by a check in the background. Levels are opened,
// duplicated, renamed, deleted and reordered here.

#include "CheckController.h"
#include "LevelSet.h"

#include <QHash>
#include <QThreadPool>
#include <QUndoStack>
#include <QWidget>

#include <functional>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace virelda::editor {

struct SetCheck {
    QByteArray key; // the file's bytes, hashed
    QString verdict;
    QString details;
    Verdict kind = Verdict::NoStart;
};

class LevelSetPanel : public QWidget {
    Q_OBJECT
public:
    explicit LevelSetPanel(QWidget* parent = nullptr);
    ~LevelSetPanel() override;

    LevelSet& levels() { return m_set; }
    QTreeWidget* list() const { return m_list; }
    void showFolder(const QString& folder);
    // Reads the folder again, e.g. after the editor saved a level into it.
    void refresh();
    int currentIndex() const;
    void setCurrentPath(const QString& path);
    // No check running or waiting: done once the last result is on the list.
    bool checksDone() const { return m_waiting.isEmpty() && m_checking.isEmpty(); }

    // The folder of the levels the game came with: there the panel only opens and copies, and
    // a copy goes into the player's own folder.
    void setShippedFolders(const QString& shipped, const QString& own);
    bool isReadOnly() const { return m_readOnly; }
    // The level open in the editor, so that deleting it asks in those words.
    void setOpenPath(const QString& path) { m_openPath = path; }
    // The panel's own steps: a deleted level comes back from the trash.
    QUndoStack* undoStack() { return &m_undo; }

    void openCurrent();
    void duplicateCurrent();
    void renameCurrent();
    void removeCurrent();
    void moveCurrent(int places);
    // Moves the chosen level into the gap before the level at `gap` (the list's size: the end),
    // as a drop in the list does.
    void moveCurrentTo(int gap);
    // The gap a drop at this point of the list's viewport lands in.
    int dropGapAt(const QPoint& point) const;

    // Asks for a new name, and whether to delete; dialogs unless a test puts its answer here.
    std::function<QString(const QString& current)> askName;
    std::function<bool(const QString& name, bool open)> confirmRemove;
    std::function<QString(const QString& start)> askFolder;

signals:
    void openRequested(const QString& path);
    void folderChosen(const QString& folder);
    // Files that got another name, old path to new path, all of one step at once; a file that
    // went away maps to an empty path.
    void filesMoved(const QHash<QString, QString>& renamed);
    // A deleted level came back from the trash with Rückgängig.
    void fileCameBack(const QString& path);
    // "Ordner spielen": the folder's levels one after the other in the game.
    void playFolderRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFolderPath();
    void fill();
    void queueChecks();
    void startNextCheck();
    void showCheck(int row, const SetCheck& check);
    void updateButtons();
    void fail(const QString& what, const QString& error);
    void watchFiles();
    void copyToOwnFolder(int index);

    LevelSet m_set;
    QLabel* m_folderLabel = nullptr;
    QToolButton* m_folderButton = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_duplicate = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_remove = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QPushButton* m_undoButton = nullptr;
    QPushButton* m_playFolder = nullptr;
    QLabel* m_hint = nullptr;
    QFileSystemWatcher* m_folderWatcher = nullptr;

    QThreadPool m_pool;
    CheckController m_check;    // ends before the pool it runs in
    QVector<QString> m_waiting; // paths still to check, in list order
    QString m_checking;
    QByteArray m_checkingKey;
    QHash<QByteArray, SetCheck> m_known;
    QUndoStack m_undo;
    QString m_shippedFolder;
    QString m_ownFolder;
    QString m_openPath;
    bool m_readOnly = false;
};

} // namespace virelda::editor
