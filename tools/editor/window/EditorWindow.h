// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level editor's main window: the map in the middle, the palette and the folder's levels
// on the left, the check on the right, the level time in the tool bar; New, Open, Save and
// Save as, undo and redo, the clipboard, check and play.

#include "CheckController.h"
#include "LevelDocument.h"
#include "LevelFileSession.h"
#include "LevelPlayer.h"
#include "MapArea.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QColor;
class QDockWidget;
class QActionGroup;
class QLabel;
class QMenu;
class QSpinBox;
class QTimer;

namespace virelda::editor {

class CheckPanel;
class LevelSetPanel;
class ObjectList;
class Palette;
class RouteBar;
class ReshapeActions;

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
    LevelSetPanel* levelSetPanel() const { return m_levelSet; }
    ObjectList* objectList() const { return m_objectList; }
    RouteBar* routeBar() const { return m_routeBar; }
    // Mirror, rotate and the stamps.
    ReshapeActions* reshape() const { return m_reshape; }
    QSpinBox* minutesBox() const { return m_minutes; }
    QSpinBox* secondsBox() const { return m_seconds; }

    // The level's file: open, save, outside changes and recovery, with their questions.
    LevelFileSession& session() { return m_session; }
    // The file menu's steps, as the session does them, the keys then back on the map.
    void newLevel();
    bool open();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // Datei → Level erzeugen …: the generator's dialog; its level opens as a new level with
    // changes to save, its folders show in the level-folder panel.
    void generateLevel();
    bool reopenLast();
    // At start-up: restored work first; only without it, the file asked for or the last one.
    void startUp(const QString& fileAsked);

    // Runs the check in the background; the panel and the map show its result. Asked while
    // a cancelled check is still ending, it begins once that one has ended.
    void runCheck();
    // From Prüfen until the panel has the result.
    bool checkRunning() const;
    // Stops the running check; the panel says so once it has stopped. A change to the level
    // stops it too.
    void cancelCheck();
    // The check that ended last, whether it was shown or not; nothing before the first.
    std::optional<EditorCheck> lastCheck() const;

    // Opens the game's main window on the level as it is now and returns it; with a cell, the
    // figure starts there, holding `held` when given.
    frmMain* play(std::optional<CellPosition> from = std::nullopt, const std::optional<Inventory>& held = std::nullopt);
    // Plays the folder of the level-folder panel from its first level on, one after the other.
    frmMain* playFolder();
    frmMain* gameWindow() const;

    // The player's own levels, $XDG_DATA_HOME/virelda/levels: where new levels are saved.
    static QString playerLevelsFolder() { return LevelFileSession::playerLevelsFolder(); }
    // The bar over the map that stays while recovery copies cannot be written.
    QLabel* recoveryBar() const { return m_recoveryBar; }
    // Every key the editor answers to, with what it does, as the Hilfe menu lists them.
    QList<QPair<QString, QString>> shortcutList() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildFileActions();
    void buildEditActions();
    void buildViewActions();
    void buildToolActions();
    void buildPaletteKeys();
    void buildWindow();
    void buildDocks();
    void buildObjectList(QDockWidget* besides);
    void buildRouteBar();
    QWidget* buildTimeBox();
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void connectDocument();
    void showShortcuts();
    void takeBrush(std::optional<TileCode> tile);
    void chooseTool(int tool);
    static QString programName();
    void buildKeeping();
    void showOpened(const QString& path);
    void showInLevelSet(const QString& path);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateTitle();
    void fillRecentMenu();
    void updateTimeBoxes();
    void connectCheck();
    void startCheck(bool automatic);
    void showCheckResult(const EditorCheck& result);
    // The last verdict in the status bar; empty while none applies.
    void showVerdictLight(const QString& verdict, const QColor& colour);
    void markReason(const std::vector<CellPosition>& cells, bool scroll);

    LevelDocument m_document;
    MapArea* m_mapArea = nullptr;
    Palette* m_palette = nullptr;
    CheckPanel* m_checkPanel = nullptr;
    QSpinBox* m_minutes = nullptr;
    QSpinBox* m_seconds = nullptr;
    LevelSetPanel* m_levelSet = nullptr;
    RouteBar* m_routeBar = nullptr;
    ReshapeActions* m_reshape = nullptr;
    QLabel* m_cellLabel = nullptr;
    QLabel* m_promptLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QActionGroup* m_tools = nullptr;
    QMenu* m_recentMenu = nullptr;
    ObjectList* m_objectList = nullptr;
    QAction* m_objectListAction = nullptr;
    QAction* m_findSignAction = nullptr;
    QAction* m_nextSignAction = nullptr;
    QAction* m_previousSignAction = nullptr;

    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_backupAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    QAction* m_fitAction = nullptr;
    QAction* m_wholeMapAction = nullptr;
    QAction* m_miniMapAction = nullptr;
    QAction* m_gridAction = nullptr;
    QAction* m_linksAction = nullptr;
    QAction* m_sightAction = nullptr;
    QAction* m_cutAction = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_selectAllAction = nullptr;
    QList<QAction*> m_paletteKeys;
    QAction* m_checkAction = nullptr;
    QAction* m_autoCheckAction = nullptr;
    QAction* m_playAction = nullptr;

    CheckController* m_check;
    QTimer* m_autoCheckTimer = nullptr;
    bool m_autoCheckRun = false; // the running check started by itself
    QLabel* m_verdictLight = nullptr;
    int m_levelGeneration = 0; // counts the levels opened or begun anew
    bool m_resultShown = false;
    int m_timeSession = 1; // a change of the spin boxes' focus begins a new undo step

    LevelFileSession m_session;
    QLabel* m_recoveryBar = nullptr;

    LevelPlayer m_player;
};

} // namespace virelda::editor
