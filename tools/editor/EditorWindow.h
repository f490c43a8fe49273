// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level editor's main window: the map in the middle, the palette on the left, the
// check on the right, the level time in the tool bar; New, Open, Save and Save as, undo and
// redo, check and play.

#include "EditorCheck.h"
#include "LevelDocument.h"
#include "frmMain.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QSpinBox;

namespace virelda::editor {

class CheckPanel;
class MapArea;
class MapView;
class Palette;

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    LevelDocument& document() { return m_document; }
    MapArea* mapArea() const { return m_mapArea; }
    MapView* mapView() const;
    Palette* palette() const { return m_palette; }
    CheckPanel* checkPanel() const { return m_checkPanel; }
    QSpinBox* minutesBox() const { return m_minutes; }
    QSpinBox* secondsBox() const { return m_seconds; }

    // The file menu's steps; each asks what it must ask (unsaved changes, overwriting).
    void newLevel();
    bool open();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);

    // Runs the check in the background; the panel and the map show its result.
    void runCheck();
    bool checkRunning() const { return m_checkWatcher.isRunning(); }

    // Opens the game's main window on the level as it is now and returns it.
    frmMain* play();
    frmMain* gameWindow() const { return m_game; }

    // The file dialogs; Qt's own unless a test puts its answer here. Empty means cancelled.
    std::function<QString(const QString& title, bool forSaving)> chooseFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildWindow();
    bool maybeSave();
    void updateTitle();
    void updateTimeBoxes();
    void showCheckResult();
    QString levelName() const;

    LevelDocument m_document;
    MapArea* m_mapArea = nullptr;
    Palette* m_palette = nullptr;
    CheckPanel* m_checkPanel = nullptr;
    QSpinBox* m_minutes = nullptr;
    QSpinBox* m_seconds = nullptr;
    QLabel* m_cellLabel = nullptr;
    QLabel* m_promptLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QActionGroup* m_tools = nullptr;

    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    QAction* m_gridAction = nullptr;
    QAction* m_linksAction = nullptr;
    QAction* m_checkAction = nullptr;
    QAction* m_playAction = nullptr;

    QFutureWatcher<EditorCheck> m_checkWatcher;
    quint64 m_checkedRevision = 0;
    bool m_resultShown = false;

    QTemporaryDir m_playFolder;
    QPointer<frmMain> m_game;
    std::function<QString(const frmMain::LevelFileRequest&)> m_gameFileDialog;
};

} // namespace virelda::editor
