// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorWindow.h"

#include "CheckPanel.h"
#include "DockTabTips.h"
#include "Drawing.h"
#include "LevelForm.h"
#include "LevelSetPanel.h"
#include "LevelsFolder.h"
#include "MapOverlays.h"
#include "MapView.h"
#include "MiniMap.h"
#include "ObjectNames.h"
#include "Palette.h"
#include "Pictures.h"
#include "ReshapeActions.h"
#include "RouteBar.h"
#include "StampDock.h"
#include "VerdictText.h"
#include "frmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace virelda::editor {
namespace {

// Used in the window title and the about box, and handed to the player.
const QString ProgramName = QStringLiteral("Virelda Leveleditor");

// Seconds with two digits, as the game writes the time: 1:05.
class SecondsBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Only 0 to 9 get a leading zero: 5 shows as "05" and, with the suffix, "05 s". A negative
    // value that updateTimeBoxes lets in shows unpadded, e.g. "-3".
    QString textFromValue(int value) const override
    {
        return value >= 0 && value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
    }
};

// The editor remembers the folder of the level list and whether it checks while drawing, in
// ~/.config/virelda (the file session keeps the files opened last there too).
const QString LevelFolderKey = QStringLiteral("levelFolder");
// Read in buildFileActions with a default of true, so checking while drawing is on until the
// designer turns it off.
const QString AutoCheckKey = QStringLiteral("checkWhileDrawing");

// Each call builds its own QSettings on the same organisation and application names, so every call
// reads and writes the same stored values.
QSettings editorSettings()
{
    return QSettings(QStringLiteral("virelda"), QStringLiteral("virelda-editor"));
}

// Empty when nothing has been stored yet; buildDocks then picks a folder of its own.
QString rememberedFolder()
{
    return editorSettings().value(LevelFolderKey).toString();
}

void rememberFolder(const QString& folder)
{
    editorSettings().setValue(LevelFolderKey, folder);
}

// "Gang.lev – ~/levels/alt": two files of one name tell themselves apart by their folder,
// the home written "~" and a long folder's start cut.
QString recentFileLabel(const QString& path)
{
    // Uses the absolute folder, so a relative path still shows where the file lies.
    const QFileInfo file(path);
    QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    // The separator test keeps a sibling folder from being taken for the home. With home /home/u,
    // /home/u/levels/alt becomes "~/levels/alt", while /home/ux/levels stays as it is.
    if (folder == home || folder.startsWith(home + QDir::separator()))
        folder = QLatin1Char('~') + folder.mid(home.size());
    constexpr int Longest = 40;
    // A folder longer than 40 characters keeps its last 39 behind a one-character ellipsis, so the
    // label's folder part is exactly 40 characters.
    if (folder.size() > Longest)
        folder = QStringLiteral("\u2026") + folder.right(Longest - 1);
    return QStringLiteral("%1 \u2013 %2").arg(file.fileName(), folder);
}

// An action whose menu text names the step it undoes or redoes; the tool bar keeps the short
// name, so that it does not jump.
QAction* stepAction(QObject* parent, const QString& icon, const QString& name,
                    void (QUndoStack::*textChanged)(const QString&), QUndoStack* undo)
{
    // The leading "&" makes the name's first letter the menu mnemonic.
    auto* action = new QAction(QIcon::fromTheme(icon), QStringLiteral("&") + name, parent);
    // Stays disabled until the stack reports canUndo or canRedo through the connections in
    // buildEditActions.
    action->setEnabled(false);
    // The icon text keeps the bare name, so the tool bar button's width does not change with the
    // step text.
    action->setIconText(name);
    QObject::connect(undo, textChanged, action, [action, name](const QString& text) {
        // An empty text, meaning no step is left, restores the bare name. A step text T gives
        // "&Rückgängig: T".
        action->setText(text.isEmpty() ? QStringLiteral("&") + name : QStringLiteral("&%1: %2").arg(name, text));
        // The tooltip is the menu text without the mnemonic ampersand.
        action->setToolTip(action->text().remove(QLatin1Char('&')));
    });
    return action;
}

} // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_check(new CheckController(nullptr, this))
    , m_session(m_document, levelsFolder())
    , m_player(ProgramName)
{
    setObjectName(QStringLiteral("EditorWindow"));
    setWindowIcon(QIcon(windowIconPath()));
    buildKeeping();
    // The actions must exist before buildWindow, which connects them to the map view and places
    // them in menus and tool bars.
    buildActions();
    buildWindow();
    // Must follow buildWindow: the document connections use the check panel, route bar and map
    // view built there. connectCheck, called at its end, creates the auto-check timer.
    connectDocument();

    // The title and time boxes are filled once by hand, so the window shows the document as it
    // stands before any of its signals fires.
    updateTitle();
    updateTimeBoxes();
    resize(1200, 820);
}

EditorWindow::~EditorWindow() = default;

QString EditorWindow::programName()
{
    return ProgramName;
}

// The view lives inside the map area, so this is only usable once buildWindow has made m_mapArea.
MapView* EditorWindow::mapView() const
{
    return m_mapArea->view();
}

void EditorWindow::connectDocument()
{
    // A new or renamed file updates the title, shows the file's notes in the check panel and marks
    // the file in the level folder list.
    connect(&m_document, &LevelDocument::fileChanged, this, [this] {
        updateTitle();
        m_checkPanel->showFileNotes(m_document.formNotes());
        m_levelSet->setOpenPath(m_document.path());
    });
    // updateTitle sets the window's modified flag, which turns the "[*]" in the title on and off.
    connect(m_document.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(&m_document, &LevelDocument::timeChanged, this, &EditorWindow::updateTimeBoxes);
    // The slots run in connection order, so on each time change updateTimeBoxes runs before the
    // outdated handling.
    connect(&m_document, &LevelDocument::replaced, this, [this] {
        // Another level: the last check and the last time edit belong to the one before.
        ++m_levelGeneration;
        m_resultShown = false;
        m_routeBar->clear();
        m_check->cancel();
        m_checkPanel->showNotChecked();
        showVerdictLight(QString(), {});
        m_autoCheckTimer->stop();
        // A new time session keeps a time edit in the new level from joining an undo step begun in
        // the previous one.
        ++m_timeSession;
        // Any selection referred to the cells of the previous level.
        mapView()->setSelection(std::nullopt);
    });
    // Runs after each edit of cells or time. A check still running is cancelled and the panel
    // shows outdated. A shown result with nothing running is also marked outdated. A cancel
    // already under way is left alone, so the panel keeps its cancelling state.
    auto outdated = [this] {
        if (m_check->isRunning() && !m_check->isCancelling()) {
            // The running check is about a level that is no more.
            m_check->cancel();
            m_checkPanel->showOutdated();
        } else if (m_resultShown && !m_check->isRunning()) {
            m_checkPanel->showOutdated();
        }
        m_resultShown = false;
        m_routeBar->clear(); // the ways belong to the level as it was checked
        showVerdictLight(QString(), {});
        // Starting the single-shot timer again after every edit restarts its second, so an
        // automatic check begins only after a full second without edits.
        if (m_autoCheckAction->isChecked())
            m_autoCheckTimer->start();
    };
    connect(&m_document, &LevelDocument::cellsChanged, this, outdated);
    connect(&m_document, &LevelDocument::timeChanged, this, outdated);
    connectCheck();
}

void EditorWindow::connectCheck()
{
    // After a second without an edit, the level is checked by itself.
    m_autoCheckTimer = new QTimer(this);
    m_autoCheckTimer->setSingleShot(true);
    m_autoCheckTimer->setInterval(1000);
    connect(m_autoCheckTimer, &QTimer::timeout, this, [this] { startCheck(true); });
    // Identifies the level state a check runs on: the generation changes with each replaced level,
    // the revision comes from the document.
    m_check->currentStamp = [this] { return CheckStamp{quint64(m_levelGeneration), m_document.revision()}; };
    // When a check starts, the verdict shows "prüft …" in the plain text colour, and the route,
    // the ways and the marked cells of the previous result are cleared.
    connect(m_check, &CheckController::started, this, [this] {
        showVerdictLight(QStringLiteral("prüft …"), QWidget::palette().color(QPalette::WindowText));
        m_checkPanel->showRunning();
        m_resultShown = false;
        m_routeBar->clear();
        mapView()->setMarkedCells({});
    });
    // Each progress report refreshes the panel's counts. Once a win is found, the verdict already
    // says solvable while the way is still being shortened.
    connect(m_check, &CheckController::progress, this, [this] {
        const CheckRun& run = *m_check->run();
        m_checkPanel->showProgress(run.states, run.pressesAtLeast, m_check->seconds(), run.lookingForTraps,
                                   run.winFound);
        if (run.winFound)
            showVerdictLight(QStringLiteral("lösbar, der Weg wird noch verkürzt …"), verdictColour(Verdict::Fits));
    });
    // A result the controller reports as outdated is not shown: the panel says outdated and the
    // verdict goes back to a dash.
    connect(m_check, &CheckController::outdated, this, [this] {
        m_checkPanel->showOutdated();
        showVerdictLight(QString(), {});
    });
    connect(m_check, &CheckController::finished, this, &EditorWindow::showCheckResult);
}

void EditorWindow::buildActions()
{
    buildFileActions();
    buildEditActions();
    buildViewActions();
    buildToolActions();
    buildPaletteKeys();
}

void EditorWindow::buildFileActions()
{
    m_newAction = new QAction(QIcon::fromTheme(QStringLiteral("document-new")), QStringLiteral("&Neu"), this);
    m_newAction->setShortcut(QKeySequence::New);
    m_newAction->setStatusTip(QStringLiteral("Ein neues, leeres Level anlegen"));
    connect(m_newAction, &QAction::triggered, this, &EditorWindow::newLevel);

    m_openAction = new QAction(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("Ö&ffnen …"), this);
    m_openAction->setShortcut(QKeySequence::Open);
    m_openAction->setStatusTip(QStringLiteral("Eine Leveldatei öffnen"));
    connect(m_openAction, &QAction::triggered, this, &EditorWindow::open);

    m_saveAction = new QAction(QIcon::fromTheme(QStringLiteral("document-save")), QStringLiteral("&Speichern"), this);
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setStatusTip(QStringLiteral("Das Level so speichern, wie das Spiel Level schreibt"));
    connect(m_saveAction, &QAction::triggered, this, &EditorWindow::save);

    m_saveAsAction =
        new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("Speichern &unter …"), this);
    // An explicit key, so Save As has Ctrl+Shift+S whatever the platform's standard bindings are.
    m_saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(m_saveAsAction, &QAction::triggered, this, &EditorWindow::saveAs);

    m_backupAction = new QAction(QStringLiteral("&Letzte Fassung als Name.lev~ behalten"), this);
    m_backupAction->setCheckable(true);
    // The backup choice is kept by LevelFileSession; toggling writes it back through the static
    // setter.
    m_backupAction->setChecked(LevelFileSession::backupWanted());
    m_backupAction->setStatusTip(QStringLiteral("Beim Speichern bleibt die zuletzt gespeicherte Fassung neben dem "
                                                "Level als Name.lev~"));
    connect(m_backupAction, &QAction::toggled, this, &LevelFileSession::setBackupWanted);

    m_quitAction = new QAction(QStringLiteral("&Beenden"), this);
    m_quitAction->setShortcut(QKeySequence::Quit);
    // Quitting goes through close(), so closeEvent's save prompt applies to it too.
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);

    m_checkAction = new QAction(QIcon::fromTheme(QStringLiteral("dialog-ok-apply")), QStringLiteral("&Prüfen"), this);
    m_checkAction->setShortcut(QKeySequence(Qt::Key_F5));
    m_checkAction->setStatusTip(
        QStringLiteral("Den kürzesten Weg zum Ausgang suchen und mit der Levelzeit vergleichen"));
    connect(m_checkAction, &QAction::triggered, this, &EditorWindow::runCheck);

    m_autoCheckAction = new QAction(QStringLiteral("Beim &Zeichnen prüfen"), this);
    m_autoCheckAction->setCheckable(true);
    // The stored choice is read when the window is built, and the toggled handler below writes
    // each change back.
    m_autoCheckAction->setChecked(editorSettings().value(AutoCheckKey, true).toBool());
    m_autoCheckAction->setStatusTip(
        QStringLiteral("Eine Sekunde nach der letzten Änderung von selbst prüfen; die Statusleiste zeigt das Urteil"));
    connect(m_autoCheckAction, &QAction::toggled, this, [this](bool on) {
        // Turning auto-checking off also stops a pending timer, so no check starts after it.
        editorSettings().setValue(AutoCheckKey, on);
        if (!on)
            m_autoCheckTimer->stop();
        else if (!m_resultShown && !m_check->isRunning())
            startCheck(true); // the level changed while nobody checked it
    });

    m_playAction =
        new QAction(QIcon::fromTheme(QStringLiteral("media-playback-start")), QStringLiteral("&Spielen"), this);
    m_playAction->setShortcut(QKeySequence(Qt::Key_F9));
    m_playAction->setStatusTip(QStringLiteral("Das Level im Spiel ausprobieren"));
    // Called without arguments, the whole level is played from its own start with no inventory
    // given.
    connect(m_playAction, &QAction::triggered, this, [this] { play(); });
}

void EditorWindow::buildEditActions()
{
    QUndoStack* undo = m_document.undoStack();
    m_undoAction =
        stepAction(this, QStringLiteral("edit-undo"), QStringLiteral("Rückgängig"), &QUndoStack::undoTextChanged, undo);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    // A time change after undo or redo is a step of its own.
    // A selection belongs to the level as it was when it was made.
    connect(m_undoAction, &QAction::triggered, this, [this] {
        // This slot is connected before QUndoStack::undo and so runs first: the time session and
        // the selection are reset before the stack changes the level.
        ++m_timeSession;
        mapView()->setSelection(std::nullopt);
    });
    connect(m_undoAction, &QAction::triggered, undo, &QUndoStack::undo);
    connect(undo, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);

    m_redoAction = stepAction(this, QStringLiteral("edit-redo"), QStringLiteral("Wiederherstellen"),
                              &QUndoStack::redoTextChanged, undo);
    // Starts from the platform's standard redo keys and adds Ctrl+Shift+Z and Ctrl+Y, each only
    // once. The spin-box event filter uses this list to keep redo keys away from the boxes.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    m_redoAction->setShortcuts(redoKeys);
    connect(m_redoAction, &QAction::triggered, this, [this] {
        ++m_timeSession;
        mapView()->setSelection(std::nullopt);
    });
    connect(m_redoAction, &QAction::triggered, undo, &QUndoStack::redo);
    connect(undo, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);

    // Each entry points at the member it fills, so the loop below creates all five edit actions
    // alike.
    struct Entry {
        QAction** action;
        const char16_t* name;
        const char* icon;
        QKeySequence::StandardKey key;
        const char16_t* tip;
    };
    const Entry entries[] = {
        {&m_cutAction, u"&Ausschneiden", "edit-cut", QKeySequence::Cut,
         u"Die Auswahl als Leveltext in die Zwischenablage legen und leeren"},
        {&m_copyAction, u"&Kopieren", "edit-copy", QKeySequence::Copy,
         u"Die Auswahl als Leveltext in die Zwischenablage legen"},
        {&m_pasteAction, u"&Einfügen", "edit-paste", QKeySequence::Paste,
         u"Leveltext aus der Zwischenablage an der Maus einfügen"},
        {&m_deleteAction, u"Auswahl &löschen", "edit-delete", QKeySequence::Delete,
         u"Alle Objekte der Auswahl entfernen"},
        {&m_selectAllAction, u"Alles auswä&hlen", "edit-select-all", QKeySequence::SelectAll,
         u"Die ganze Karte auswählen"},
    };
    for (const Entry& entry : entries) {
        *entry.action =
            new QAction(QIcon::fromTheme(QString::fromLatin1(entry.icon)), QString::fromUtf16(entry.name), this);
        (*entry.action)->setShortcuts(entry.key);
        (*entry.action)->setStatusTip(QString::fromUtf16(entry.tip));
    }
    // Cut, copy and delete wait for selectionChanged to report a selection. Paste and select all
    // stay usable.
    m_cutAction->setEnabled(false);
    m_copyAction->setEnabled(false);
    m_deleteAction->setEnabled(false);
}

void EditorWindow::buildViewActions()
{
    m_zoomInAction = new QAction(QIcon::fromTheme(QStringLiteral("zoom-in")), QStringLiteral("Ver&größern"), this);
    m_zoomInAction->setShortcuts(QKeySequence::ZoomIn);
    m_zoomOutAction = new QAction(QIcon::fromTheme(QStringLiteral("zoom-out")), QStringLiteral("Ver&kleinern"), this);
    m_zoomOutAction->setShortcuts(QKeySequence::ZoomOut);
    m_fitAction =
        new QAction(QIcon::fromTheme(QStringLiteral("zoom-fit-best")), QStringLiteral("&An Level anpassen"), this);
    m_fitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_fitAction->setStatusTip(
        QStringLiteral("Das Level vom ersten bis zum letzten Objekt so groß wie möglich ins Fenster bringen"));
    m_wholeMapAction = new QAction(QStringLiteral("Gan&ze Karte"), this);
    m_wholeMapAction->setStatusTip(
        QStringLiteral("So weit verkleinern, dass die ganze Karte (100 \u00D7 100 Felder) ins Fenster passt"));
    m_gridAction = new QAction(QStringLiteral("G&itter"), this);
    m_gridAction->setCheckable(true);
    // Grid and transporter links start checked. Only their toggled signal reaches the view, so the
    // view's own starting state matters until the first toggle.
    m_gridAction->setChecked(true);
    m_gridAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_linksAction = new QAction(QStringLiteral("&Transporter-Verbindungen"), this);
    m_linksAction->setCheckable(true);
    m_linksAction->setChecked(true);
    m_sightAction = new QAction(QStringLiteral("&Sicht der Figur"), this);
    m_sightAction->setCheckable(true);
    m_sightAction->setShortcut(QKeySequence(Qt::Key_F6));
    m_sightAction->setStatusTip(QStringLiteral("Um die Maus zeigen, was das Spielfenster zeigt und was die Figur dort "
                                               "sieht"));
}

// Actions in a QActionGroup are exclusive by default, so checking one tool unchecks the rest. Each
// action's data holds its tool as an int, which chooseTool and the group's triggered connection
// read.
void EditorWindow::buildToolActions()
{
    m_tools = new QActionGroup(this);
    for (const MapView::ToolEntry& entry : MapView::toolList()) {
        auto* action = new QAction(QString::fromUtf16(entry.description.name), m_tools);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(entry.description.key));
        action->setStatusTip(QString::fromUtf16(entry.description.tip));
        // The tooltip adds the key to the name, e.g. "Zeichnen (1)", with the mnemonic ampersand
        // removed.
        action->setToolTip(QStringLiteral("%1 (%2)").arg(action->text().remove(QLatin1Char('&')),
                                                         action->shortcut().toString(QKeySequence::NativeText)));
        // Draw is the tool checked at start.
        action->setChecked(entry.tool == MapView::Tool::Draw);
        action->setData(int(entry.tool));
    }
}

void EditorWindow::buildPaletteKeys()
{
    // The letter again keeps the variant (a frame of walls stays walls); Umschalt steps on.
    auto choose = [this](const std::vector<TileCode>& tiles, bool stepOn) {
        // With variants {A, B, C}: if B is chosen, the plain key keeps B and Shift gives C. Shift
        // on C wraps to A. If the chosen tile is not in the list, either key gives A.
        auto at = std::find(tiles.begin(), tiles.end(), m_palette->chosen());
        TileCode tile = tiles.front();
        if (at != tiles.end())
            tile = !stepOn ? *at : ++at == tiles.end() ? tiles.front() : *at;
        m_palette->choose(tile);
        // A hint is shown only for kinds with more than one variant, since only they have a Shift
        // key.
        if (tiles.size() > 1) {
            const QString label = paletteLabel(tile);
            // The label is taken to end in "(K)". The key is the text after the last "(" with its
            // closing parenthesis chopped, and the name is the trimmed text before it. "Mauer (M)"
            // gives key "M" and name "Mauer".
            const QString key = label.mid(label.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
            statusBar()->showMessage(QStringLiteral("%1 gewählt; Umschalt+%2 wechselt zur nächsten Art")
                                         .arg(label.left(label.lastIndexOf(QLatin1Char('('))).trimmed(), key),
                                     4000);
        }
        // Erasing, selecting and stamping do not place the brush, so picking an object switches to
        // Draw and the key has a visible effect.
        if (const MapView::Tool tool = mapView()->tool();
            tool == MapView::Tool::Erase || tool == MapView::Tool::Select || tool == MapView::Tool::Stamp)
            chooseTool(int(MapView::Tool::Draw));
    };
    for (const PaletteKey& entry : paletteKeys()) {
        auto* action = new QAction(QString::fromUtf16(entry.kind), this);
        action->setShortcut(QKeySequence(entry.key));
        // Each action captures its own copy of the kind's tiles, so the actions stay valid after
        // the loop.
        connect(action, &QAction::triggered, this, [choose, tiles = entry.tiles] { choose(tiles, false); });
        // Added to the window rather than to a menu, so the key works anywhere in the window
        // without a menu entry.
        addAction(action);
        // Kept so the shortcut list can show the palette keys.
        m_paletteKeys.append(action);
        // A kind with a single variant gets no Shift action.
        if (entry.tiles.size() < 2)
            continue;
        const QString kind = QString::fromUtf16(entry.kind);
        // The name is the text before the first ':' and then before the first ','. A kind "Wand,
        // Mauer: …" gives "Wand: nächste Art".
        auto* next = new QAction(kind.left(kind.indexOf(QLatin1Char(':'))).section(QLatin1Char(','), 0, 0) +
                                     QStringLiteral(": nächste Art"),
                                 this);
        // The same key with Shift steps on to the next variant.
        next->setShortcut(QKeySequence(Qt::SHIFT | entry.key.key()));
        connect(next, &QAction::triggered, this, [choose, tiles = entry.tiles] { choose(tiles, true); });
        addAction(next);
        m_paletteKeys.append(next);
    }
}

void EditorWindow::chooseTool(int tool)
{
    // setChecked does not emit the group's triggered signal, so the view's tool is set explicitly
    // below. The check only keeps menus and tool bar in step.
    for (QAction* action : m_tools->actions())
        if (action->data().toInt() == tool)
            action->setChecked(true);
    mapView()->setTool(MapView::Tool(tool));
}

void EditorWindow::takeBrush(std::optional<TileCode> tile)
{
    // An empty cell gives the eraser; an object goes into the palette, and a tool that does
    // not draw gives way to drawing.
    if (!tile) {
        chooseTool(int(MapView::Tool::Erase));
        statusBar()->showMessage(QStringLiteral("Leeres Feld aufgenommen: Radieren."), 3000);
        return;
    }
    m_palette->choose(*tile);
    // A tool that already places the brush is kept, so the picked object is drawn with it.
    if (!mapView()->drawsWithBrush())
        chooseTool(int(MapView::Tool::Draw));
    statusBar()->showMessage(QStringLiteral("Aufgenommen: %1.").arg(paletteLabel(*tile)), 3000);
}

void EditorWindow::buildWindow()
{
    // Holds the recovery warning above the map in one column without margins, so the map keeps the
    // whole area when the warning is hidden.
    auto* middle = new QWidget(this);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->setSpacing(0);
    // Over the map for as long as unsaved work has no recovery copy: a crash would lose it.
    m_recoveryBar = new QLabel(middle);
    m_recoveryBar->setObjectName(QStringLiteral("recoveryBar"));
    m_recoveryBar->setWordWrap(true);
    m_recoveryBar->setMargin(6);
    m_recoveryBar->setStyleSheet(QStringLiteral("background:#ffe08a;color:#3a2a00;"));
    m_recoveryBar->hide();
    middleLayout->addWidget(m_recoveryBar);
    m_mapArea = new MapArea(m_document, middle);
    middleLayout->addWidget(m_mapArea, 1);
    setCentralWidget(middle);
    // An empty problem hides the bar. Otherwise the message gets a full stop if it lacks one and
    // names the recovery folder.
    connect(&m_session, &LevelFileSession::recoveryProblemChanged, this, [this](const QString& problem) {
        m_recoveryBar->setText(
            QStringLiteral("Die Wiederherstellungskopie lässt sich nicht schreiben: %1 Stürzt der Editor jetzt ab, "
                           "sind die ungespeicherten Änderungen verloren. Speichern Sie das Level, oder schaffen "
                           "Sie Platz im Ordner %2.")
                .arg(problem.endsWith(QLatin1Char('.')) ? problem : problem + QLatin1Char('.'),
                     QDir::toNativeSeparators(m_session.recoveryStore().folder())));
        m_recoveryBar->setVisible(!problem.isEmpty());
    });
    MapView* view = m_mapArea->view();
    // Each zoom action steps the map area by one level, in or out.
    connect(m_zoomInAction, &QAction::triggered, this, [this] { m_mapArea->zoom(1); });
    connect(m_zoomOutAction, &QAction::triggered, this, [this] { m_mapArea->zoom(-1); });
    connect(m_fitAction, &QAction::triggered, m_mapArea, &MapArea::fitToLevel);
    connect(m_wholeMapAction, &QAction::triggered, m_mapArea, &MapArea::fitToWindow);
    connect(m_gridAction, &QAction::toggled, view, &MapView::setGridVisible);
    connect(m_linksAction, &QAction::toggled, view, &MapView::setLinksVisible);
    connect(m_sightAction, &QAction::toggled, view, &MapView::setSightVisible);
    // A tool picked from a menu or tool bar reaches the view through the group's triggered signal.
    connect(m_tools, &QActionGroup::triggered, this,
            [view](QAction* action) { view->setTool(MapView::Tool(action->data().toInt())); });
    connect(m_cutAction, &QAction::triggered, view, &MapView::cutSelection);
    connect(m_copyAction, &QAction::triggered, view, &MapView::copySelection);
    connect(m_deleteAction, &QAction::triggered, view, &MapView::deleteSelection);
    // Paste and select all first switch to Select and check its action, so menus and tool bar show
    // the tool the view is now using.
    connect(m_pasteAction, &QAction::triggered, this, [this] {
        chooseTool(int(MapView::Tool::Select));
        mapView()->paste();
    });
    connect(m_selectAllAction, &QAction::triggered, this, [this] {
        chooseTool(int(MapView::Tool::Select));
        mapView()->selectAll();
    });
    // Cut, copy and delete follow whether the view has a selection.
    connect(view, &MapView::selectionChanged, this, [this](bool any) {
        for (QAction* action : {m_cutAction, m_copyAction, m_deleteAction})
            action->setEnabled(any);
    });
    connect(view, &MapView::brushTaken, this, &EditorWindow::takeBrush);
    // Playing from a cell starts the level at that cell; the overlays' request adds the inventory
    // to start with.
    connect(view, &MapView::playFromRequested, this, [this](CellPosition cell) { play(cell); });
    connect(&view->overlays(), &MapOverlays::playRequested, this,
            [this](CellPosition cell, const Inventory& held) { play(cell, held); });
    connect(view, &MapView::message, this, [this](const QString& text) { statusBar()->showMessage(text, 5000); });

    // The docks come first: the menus use the reshape actions, the route bar keys, the mini map
    // action and the sign-search actions made while building the docks. The tool bars add the time
    // box.
    buildDocks();
    buildMenus();
    buildToolBars();
    buildStatusBar();
}

void EditorWindow::buildRouteBar()
{
    m_routeBar = new RouteBar(this);
    auto* routeDock = new QDockWidget(QStringLiteral("Weg"), this);
    routeDock->setObjectName(QStringLiteral("routeDock"));
    // Movable only: the route dock cannot be closed or floated.
    routeDock->setFeatures(QDockWidget::DockWidgetMovable);
    routeDock->setWidget(m_routeBar);
    addDockWidget(Qt::BottomDockWidgetArea, routeDock);
    // A scene shown on the map scrolls to its figure if it is out of view. A null scene is handed
    // on as it is.
    connect(m_routeBar, &RouteBar::sceneChanged, this, [this](const RouteScene* scene) {
        mapView()->setRouteScene(scene);
        if (scene && !m_mapArea->isCellVisible(scene->figure))
            m_mapArea->showCell(scene->figure);
    });
    // The way is drawn only while the check panel wants routes.
    connect(m_routeBar, &RouteBar::wayChosen, this,
            [this](const std::vector<CellPosition>& route, const std::vector<CellPosition>& bombsSet) {
                if (m_checkPanel->routeWanted())
                    mapView()->setRoute(route, bombsSet);
            });
    // Needs m_checkPanel, so buildRouteBar must run after the check panel exists.
    connect(m_checkPanel, &CheckPanel::softLockWayRequested, m_routeBar, &RouteBar::chooseSoftLock);
}

void EditorWindow::buildDocks()
{
    MapView* view = mapView();
    m_palette = new Palette(this);
    connect(m_palette, &Palette::chosenChanged, view, &MapView::setBrush);
    // Synced once by hand, since chosenChanged only reports later choices.
    view->setBrush(m_palette->chosen());
    // Four docks share the right side as tabs: short names, the full ones in their tooltips.
    auto* tips = new DockTabTips(*this);
    tips->setTip(QStringLiteral("Ordner"), QStringLiteral("Levelordner: die Levels eines Ordners, ihre Reihenfolge "
                                                          "und ihre Prüfung"));
    tips->setTip(QStringLiteral("Übersicht"), QStringLiteral("Übersicht: das Level klein; ein Klick zeigt die Stelle"));
    tips->setTip(QStringLiteral("Stempel"), QStringLiteral("Stempel: gespeicherte Stücke eines Levels zum Setzen"));
    tips->setTip(QStringLiteral("Liste"), QStringLiteral("Objektliste: die Objekte des Levels nach Art, die Suche in "
                                                         "den Schildern (Strg+F)"));
    auto* paletteDock = new QDockWidget(QStringLiteral("Objekte"), this);
    paletteDock->setObjectName(QStringLiteral("paletteDock"));
    paletteDock->setFeatures(QDockWidget::DockWidgetMovable);
    paletteDock->setWidget(m_palette);
    addDockWidget(Qt::LeftDockWidgetArea, paletteDock);

    m_checkPanel = new CheckPanel(this);
    connect(m_checkPanel, &CheckPanel::checkRequested, this, &EditorWindow::runCheck);
    connect(m_checkPanel, &CheckPanel::cancelRequested, this, &EditorWindow::cancelCheck);
    // Turning routes off clears the drawn way. Turning them on redraws it only while a result is
    // shown and a last check exists.
    connect(m_checkPanel, &CheckPanel::routeWantedChanged, this, [this](bool on) {
        if (!on)
            mapView()->setRoute({});
        else if (m_resultShown && lastCheck())
            mapView()->setRoute(lastCheck()->route, lastCheck()->bombsSet);
    });
    connect(m_checkPanel, &CheckPanel::softLockChosen, this, [this](int index) {
        // The soft locks come from the shown result only. With no result shown, every index falls
        // back to the verdict's cells.
        const std::optional<EditorCheck> shown = m_resultShown ? lastCheck() : std::nullopt;
        const std::vector<levelcheck::SoftLock> locks = shown ? shown->softLocks : std::vector<levelcheck::SoftLock>();
        // An index of -1 or beyond the list brings back the verdict's reason cells without
        // scrolling.
        if (index < 0 || std::size_t(index) >= locks.size()) {
            // Back to what the verdict is about.
            markReason(shown ? shown->reasonCells : std::vector<CellPosition>(), false);
            return;
        }
        const levelcheck::SoftLock& lock = locks[std::size_t(index)];
        // The marked cells are the lock's start cell followed by its own cells, and the view
        // scrolls to the last of them.
        std::vector<CellPosition> cells{{lock.from.x, lock.from.y}};
        for (const levelcheck::Position& p : lock.cells)
            cells.push_back({p.x, p.y});
        mapView()->setMarkedCells(cells);
        m_mapArea->showCell(cells.back());
    });
    auto* checkDock = new QDockWidget(QStringLiteral("Prüfung"), this);
    checkDock->setObjectName(QStringLiteral("checkDock"));
    checkDock->setFeatures(QDockWidget::DockWidgetMovable);
    // Long notes on an opened file scroll rather than widen the panel.
    auto* checkScroll = new QScrollArea(checkDock);
    checkScroll->setWidget(m_checkPanel);
    checkScroll->setWidgetResizable(true);
    checkScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    checkScroll->setFrameShape(QFrame::NoFrame);
    // Slightly wider than the panel's own minimum, and capped at 340 like the level folder panel.
    checkScroll->setMinimumWidth(m_checkPanel->minimumWidth() + 20);
    checkScroll->setMaximumWidth(340);
    checkDock->setWidget(checkScroll);
    addDockWidget(Qt::RightDockWidgetArea, checkDock);

    m_levelSet = new LevelSetPanel(this);
    m_levelSet->setMaximumWidth(340);
    auto* setDock = new QDockWidget(QStringLiteral("Ordner"), this);
    setDock->setObjectName(QStringLiteral("levelSetDock"));
    setDock->setFeatures(QDockWidget::DockWidgetMovable);
    setDock->setWidget(m_levelSet);
    addDockWidget(Qt::RightDockWidgetArea, setDock);
    // Gives the check dock 420 pixels and the folder dock 300 when they share the right side.
    resizeDocks({checkDock, setDock}, {420, 300}, Qt::Vertical);
    auto* miniDock = new QDockWidget(QStringLiteral("Übersicht"), this);
    miniDock->setObjectName(QStringLiteral("miniMapDock"));
    miniDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    // A tab beside the level folder, so that neither panel gets smaller.
    auto* mini = new QWidget(miniDock);
    auto* miniLayout = new QVBoxLayout(mini);
    miniLayout->addWidget(new MiniMap(m_document, *m_mapArea, mini), 0, Qt::AlignHCenter | Qt::AlignTop);
    miniDock->setWidget(mini);
    addDockWidget(Qt::RightDockWidgetArea, miniDock);
    // The mini map becomes a tab in the same place as the level folder rather than another panel
    // stacked below it.
    tabifyDockWidget(setDock, miniDock);
    m_reshape = new ReshapeActions(*view, this);
    auto* stampDock = new QDockWidget(QStringLiteral("Stempel"), this);
    // Choosing a stamp switches to the Stamp tool and brings the stamp dock to the front.
    connect(m_reshape, &ReshapeActions::stampPicked, this, [this, stampDock] {
        chooseTool(int(MapView::Tool::Stamp));
        stampDock->raise(); // a stamp just saved shows in the list
    });
    stampDock->setObjectName(QStringLiteral("stampDock"));
    stampDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    stampDock->setWidget(m_reshape->dock());
    addDockWidget(Qt::RightDockWidgetArea, stampDock);
    tabifyDockWidget(setDock, stampDock);
    buildObjectList(miniDock);
    // Tabifying can leave another tab in front; this puts the level folder tab in front.
    setDock->raise();
    // The mini dock's own toggle action shows and hides it; it gets a menu text with a mnemonic
    // below.
    m_miniMapAction = miniDock->toggleViewAction();
    buildRouteBar();
    m_miniMapAction->setText(QStringLiteral("Ü&bersicht"));
    connect(m_levelSet, &LevelSetPanel::openRequested, this, [this](const QString& path) {
        // Asking for the file already open does nothing. A cancelled save prompt keeps the current
        // level.
        if (path != m_document.path() && m_session.maybeSave())
            openFile(path);
    });
    // The chosen folder is stored, so the next start shows it again.
    connect(m_levelSet, &LevelSetPanel::folderChosen, this, &rememberFolder);
    connect(m_levelSet, &LevelSetPanel::filesMoved, &m_session, &LevelFileSession::filesMoved);
    connect(m_levelSet, &LevelSetPanel::fileCameBack, &m_session, &LevelFileSession::fileCameBack);
    connect(m_levelSet, &LevelSetPanel::playFolderRequested, this, [this] { playFolder(); });
    m_levelSet->setShippedFolders(levelsFolder(), playerLevelsFolder());
    QString folder = rememberedFolder();
    // A remembered folder that is missing or no longer a folder is replaced: the player's folder
    // if it holds any .lev file, else the shipped levels folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir(playerLevelsFolder()).entryList({QStringLiteral("*.lev")}).isEmpty() ? levelsFolder()
                                                                                           : playerLevelsFolder();
    m_levelSet->showFolder(folder);
}

QWidget* EditorWindow::buildTimeBox()
{
    // The level time, as the level-time window shows it: minutes and seconds.
    auto* timeBox = new QWidget(this);
    auto* timeLayout = new QHBoxLayout(timeBox);
    timeLayout->setContentsMargins(8, 0, 8, 0);
    timeLayout->addWidget(new QLabel(QStringLiteral("Levelzeit:"), timeBox));
    m_minutes = new QSpinBox(timeBox);
    m_minutes->setObjectName(QStringLiteral("minutes"));
    // 0 to 99 minutes; updateTimeBoxes may lower the bottom of the range for a file that asks for
    // it.
    m_minutes->setRange(0, 99);
    m_minutes->setSuffix(QStringLiteral(" min"));
    m_seconds = new SecondsBox(timeBox);
    m_seconds->setObjectName(QStringLiteral("seconds"));
    m_seconds->setRange(0, 59);
    m_seconds->setSuffix(QStringLiteral(" s"));
    for (QSpinBox* box : {m_minutes, m_seconds}) {
        // Every step counts at once, typed or with the arrows, so a save straight after it
        // writes the time the box shows.
        box->setKeyboardTracking(true);
        box->setToolTip(QStringLiteral("Die Zeit, in der die Figur den Ausgang erreichen muss"));
        // The window's eventFilter sees focus and shortcut events of both boxes.
        box->installEventFilter(this);
        timeLayout->addWidget(box);
        // Each change writes both boxes with the current time session. The filter bumps that
        // session on focus-in, so one visit to the boxes forms one undo step.
        connect(box, &QSpinBox::valueChanged, this,
                [this] { m_document.setTime(m_minutes->value(), m_seconds->value(), m_timeSession); });
    }
    return timeBox;
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the time boxes are filtered here; everything else goes to the base class.
    auto* box = qobject_cast<QSpinBox*>(watched);
    if (!box)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        ++m_timeSession; // the changes of one visit to the boxes are one undo step
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The box's text field would take Ctrl+Z for itself and undo nothing of the level.
        auto* key = static_cast<QKeyEvent*>(event);
        // Redo is matched against the redo action's own keys, including the added Ctrl+Shift+Z and
        // Ctrl+Y.
        if (key->matches(QKeySequence::Undo) ||
            m_redoAction->shortcuts().contains(QKeySequence(key->keyCombination()))) {
            // Commits the text typed so far, so the undo or redo acts on a level that includes it.
            box->interpretText();
            // Ignoring ShortcutOverride leaves the key unclaimed by the box, so the window's undo
            // or redo shortcut fires. Returning true keeps the box from seeing the override.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addActions({m_newAction, m_openAction});
    file->addAction(QStringLiteral("Level &erzeugen …"), this, &EditorWindow::generateLevel)
        ->setStatusTip(QStringLiteral("Ein Level zu Schwierigkeit, Größe und Objekten erzeugen, vom Prüfer bestätigt"));
    m_recentMenu = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    // Rebuilt each time the menu opens, so files moved or deleted since drop out.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &EditorWindow::fillRecentMenu);
    // Filled once at build time too, so the menu has content before it is first opened.
    fillRecentMenu();
    file->addActions({m_saveAction, m_saveAsAction});
    file->addSeparator();
    file->addAction(m_backupAction);
    file->addSeparator();
    file->addAction(m_quitAction);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    edit->addActions({m_undoAction, m_redoAction});
    edit->addSeparator();
    edit->addActions({m_cutAction, m_copyAction, m_pasteAction, m_deleteAction});
    edit->addSeparator();
    edit->addAction(m_selectAllAction);
    edit->addSeparator();
    edit->addActions({m_findSignAction, m_nextSignAction, m_previousSignAction});
    edit->addSeparator();
    edit->addActions(m_reshape->actions());
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Werkzeug"));
    tools->addActions(m_tools->actions());
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    viewMenu->addActions(
        {m_zoomInAction, m_zoomOutAction, m_fitAction, m_wholeMapAction, m_miniMapAction, m_objectListAction});
    viewMenu->addSeparator();
    viewMenu->addActions({m_gridAction, m_linksAction, m_sightAction});
    viewMenu->addSeparator();
    viewMenu->addActions(mapView()->overlays().actions());
    QMenu* level = menuBar()->addMenu(QStringLiteral("&Level"));
    level->addActions({m_checkAction, m_autoCheckAction, m_playAction});
    level->addSeparator();
    level->addActions(m_routeBar->keyActions());
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    QAction* keys = help->addAction(QStringLiteral("&Tastenkürzel …"), this, &EditorWindow::showShortcuts);
    // F1 on most platforms, through the standard help key.
    keys->setShortcut(QKeySequence::HelpContents);
    help->addAction(QStringLiteral("Ü&ber den Leveleditor"), this, [this] {
        QMessageBox::about(this, QStringLiteral("Über den Leveleditor"),
                           QStringLiteral("<b>%1</b><p>Levels für Virelda zeichnen, prüfen und ausprobieren.</p>"
                                          "<p>Linke Maustaste: mit dem gewählten Werkzeug zeichnen; rechte "
                                          "Maustaste oder Alt + Klick: Objekt aufnehmen; Umschalt + rechte "
                                          "Maustaste: Menü des Feldes. Strg + Mausrad vergrößert und "
                                          "verkleinert.</p><p>Alle Tasten: Hilfe \u2192 Tastenkürzel (F1).</p>")
                               .arg(ProgramName));
    });
}

void EditorWindow::buildToolBars()
{
    QToolBar* fileBar = addToolBar(QStringLiteral("Level"));
    fileBar->setObjectName(QStringLiteral("levelBar"));
    fileBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fileBar->addActions({m_newAction, m_openAction, m_saveAction});
    fileBar->addSeparator();
    fileBar->addActions({m_undoAction, m_redoAction});
    fileBar->addSeparator();
    fileBar->addWidget(buildTimeBox());
    fileBar->addSeparator();
    fileBar->addActions({m_checkAction, m_playAction});
    // The break puts the tool bar on a second row below the level bar.
    addToolBarBreak();
    QToolBar* toolBar = addToolBar(QStringLiteral("Werkzeuge"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions(m_tools->actions());
    toolBar->addSeparator();
    toolBar->addActions({m_zoomInAction, m_zoomOutAction, m_fitAction});
    toolBar->addSeparator();
    toolBar->addActions({m_gridAction, m_linksAction, m_sightAction});
}

void EditorWindow::buildStatusBar()
{
    // Passing messages on the left; what the next click does, the cell under the mouse and
    // the zoom on the right, where no message covers them.
    m_cellLabel = new QLabel(this);
    m_cellLabel->setObjectName(QStringLiteral("cellLabel"));
    // A fixed width of 52 'x' characters, so changing cell text does not shift the prompt and zoom
    // labels.
    m_cellLabel->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 52);
    m_promptLabel = new QLabel(this);
    m_promptLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #503090;"));
    m_zoomLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_promptLabel);
    statusBar()->addPermanentWidget(m_cellLabel);
    statusBar()->addPermanentWidget(m_zoomLabel);
    m_verdictLight = new QLabel(this);
    m_verdictLight->setObjectName(QStringLiteral("verdictLight"));
    m_verdictLight->setToolTip(QStringLiteral("Das Urteil der letzten Prüfung (Level → Beim Zeichnen prüfen)"));
    statusBar()->addPermanentWidget(m_verdictLight);
    showVerdictLight(QString(), {});
    // Shows the cell size in pixels; refreshed on each zoom change and once now for the start.
    auto showZoom = [this](int size) { m_zoomLabel->setText(QStringLiteral("%1 Pixel je Feld").arg(size)); };
    showZoom(mapView()->cellSize());
    connect(m_mapArea, &MapArea::zoomChanged, this, showZoom);
    connect(mapView(), &MapView::cellHovered, m_cellLabel, [this](const QString& text) {
        // Long texts are cut with an ellipsis to fit the label, and the full text goes into its
        // tooltip.
        m_cellLabel->setText(m_cellLabel->fontMetrics().elidedText(text, Qt::ElideRight, m_cellLabel->width()));
        m_cellLabel->setToolTip(text);
    });
    connect(mapView(), &MapView::prompt, m_promptLabel, &QLabel::setText);
}

QList<QPair<QString, QString>> EditorWindow::shortcutList() const
{
    // The order is tools, palette keys, the fixed mouse and Esc entries, then the named actions,
    // overlays, route keys and reshape actions.
    QList<QPair<QString, QString>> list;
    // The first key of each action: the platform's further ones (F14 for undo …) only crowd it.
    auto add = [&](const QAction* action) {
        QStringList keys;
        if (!action->shortcuts().isEmpty())
            keys << action->shortcuts().constFirst().toString(QKeySequence::NativeText);
        QString what = action->text().remove(QLatin1Char('&'));
        // An undo or redo text carrying its step is cut at the colon, so "Rückgängig: T" is listed
        // as "Rückgängig".
        if (const int colon = what.indexOf(QLatin1Char(':')); colon > 0 && action == m_undoAction)
            what.truncate(colon);
        if (const int colon = what.indexOf(QLatin1Char(':')); colon > 0 && action == m_redoAction)
            what.truncate(colon);
        // Actions without any key are left out, and the trailing " …" of dialog actions is
        // removed.
        if (!keys.isEmpty())
            list.append({keys.join(QStringLiteral(", ")), what.remove(QStringLiteral(" …"))});
    };
    for (const QAction* action : m_tools->actions())
        add(action);
    for (const QAction* action : m_paletteKeys)
        add(action);
    list.append({QStringLiteral("Rechtsklick, Alt+Klick"), QStringLiteral("Objekt unter der Maus aufnehmen")});
    list.append({QStringLiteral("Umschalt+Rechtsklick"), QStringLiteral("Menü des Feldes (Von hier spielen …)")});
    list.append({QStringLiteral("Strg+Mausrad"), QStringLiteral("Vergrößern, verkleinern")});
    list.append({QStringLiteral("Umschalt+Mausrad"), QStringLiteral("Seitwärts rollen")});
    list.append({QStringLiteral("Mittlere Maustaste, Leertaste+Ziehen"), QStringLiteral("Karte verschieben")});
    list.append({QStringLiteral("Esc"), QStringLiteral("Abbrechen, Auswahl aufheben")});
    for (const QAction* action :
         {m_undoAction,      m_redoAction,     m_cutAction,      m_copyAction,         m_pasteAction,  m_deleteAction,
          m_selectAllAction, m_findSignAction, m_nextSignAction, m_previousSignAction, m_zoomInAction, m_zoomOutAction,
          m_fitAction,       m_wholeMapAction, m_gridAction,     m_sightAction,        m_checkAction,  m_playAction,
          m_newAction,       m_openAction,     m_saveAction,     m_saveAsAction,       m_quitAction})
        add(action);
    for (const QAction* action : mapView()->overlays().actions())
        add(action);
    for (const QAction* action : m_routeBar->keyActions())
        add(action);
    for (const QAction* action : m_reshape->actions())
        add(action);
    return list;
}

void EditorWindow::showShortcuts()
{
    // Modal: exec returns once the dialog is closed.
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Tastenkürzel"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Buchstaben wählen ein Objekt; erneut gedrückt, die nächste "
                                                "Art davon. Ziffern wählen ein Werkzeug."),
                                 &dialog));
    const auto list = shortcutList();
    auto* table = new QTableWidget(int(list.size()), 2, &dialog);
    table->setObjectName(QStringLiteral("shortcutTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Taste"), QStringLiteral("Wirkung")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < list.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(list[row].first));
        table->setItem(row, 1, new QTableWidgetItem(list[row].second));
    }
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    // Rows are a little taller than the text so the alternating colours stay readable.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for both columns plus room for margins and a scroll bar.
    dialog.resize(table->columnWidth(0) + table->columnWidth(1) + 60, 640);
    dialog.exec();
}

void EditorWindow::showInLevelSet(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Comparing QFileInfo objects rather than strings treats two spellings of the same folder as
    // equal. A new folder is shown and remembered; the same folder is only refreshed to pick up a
    // newly saved file.
    if (QFileInfo(folder) != QFileInfo(m_levelSet->levels().folder())) {
        m_levelSet->showFolder(folder);
        rememberFolder(folder);
    } else {
        m_levelSet->refresh();
    }
    m_levelSet->setCurrentPath(path);
}

void EditorWindow::updateTitle()
{
    // The "[*]" placeholder shows only while the window's modified flag is set.
    setWindowTitle(m_session.levelName() + QStringLiteral("[*] \u2013 ") + ProgramName);
    setWindowModified(m_document.isModified());
}

void EditorWindow::updateTimeBoxes()
{
    const LevelDesign& design = m_document.design();
    // A file may give any two-character number; the boxes widen to show what it says.
    const QSignalBlocker minutesBlocker(m_minutes);
    const QSignalBlocker secondsBlocker(m_seconds);
    // Ranges are widened before the values are set, since QSpinBox::setValue clamps to the range.
    // A file with 75 seconds gets the range 0 to 75, and a negative value gets a negative bottom.
    m_minutes->setRange(std::min(0, int(design.minutes)), 99);
    m_seconds->setRange(std::min(0, int(design.seconds)), std::max(59, int(design.seconds)));
    m_minutes->setValue(design.minutes);
    m_seconds->setValue(design.seconds);
}

void EditorWindow::newLevel()
{
    // Focus moves to the map only when the session actually made a new level, not when the save
    // prompt was cancelled.
    if (m_session.newLevel())
        mapView()->setFocus();
}

bool EditorWindow::open()
{
    return m_session.open();
}

bool EditorWindow::openFile(const QString& path)
{
    return m_session.openFile(path);
}

bool EditorWindow::save()
{
    return m_session.save();
}

bool EditorWindow::saveAs()
{
    return m_session.saveAs();
}

bool EditorWindow::saveTo(const QString& path)
{
    return m_session.saveTo(path);
}

bool EditorWindow::reopenLast()
{
    return m_session.reopenLast();
}

void EditorWindow::startUp(const QString& fileAsked)
{
    m_session.startUp(fileAsked);
}

void EditorWindow::runCheck()
{
    startCheck(false);
}

void EditorWindow::startCheck(bool automatic)
{
    // Stopping the timer keeps a pending automatic check from starting a second one.
    m_autoCheckTimer->stop();
    // Asked for, a check takes the keys back to the map; one that starts by itself leaves
    // them where the designer is typing.
    if (!automatic && !m_check->isRunning())
        mapView()->setFocus();
    // Taken before start(): when the previous check was still being cancelled, the panel is set
    // back to running afterwards, so it no longer says cancelling.
    const bool following = m_check->isCancelling();
    // The inner function keeps its own copy of the design, taken when the outer one is called, so
    // later edits do not change the level being checked.
    const bool started = m_check->start(
        [this] { return [design = m_document.design()](CheckRun& run) { return checkDesign(design, run); }; });
    // Set only when a check really started, so a refused start does not change how a running
    // check's result is shown.
    if (started)
        m_autoCheckRun = automatic;
    if (following)
        m_checkPanel->showRunning();
}

bool EditorWindow::checkRunning() const
{
    return m_check->isRunning();
}

void EditorWindow::cancelCheck()
{
    // Does nothing when idle, so the panel never shows cancelling without a check.
    if (!m_check->isRunning())
        return;
    m_check->cancel();
    m_checkPanel->showCancelling();
}

std::optional<EditorCheck> EditorWindow::lastCheck() const
{
    return m_check->last();
}

void EditorWindow::showCheckResult(const EditorCheck& result)
{
    // A check that ran by itself leaves the view where the designer is drawing.
    const bool asked = !std::exchange(m_autoCheckRun, false);
    m_checkPanel->showResult(result);
    m_resultShown = true;
    showVerdictLight(shortVerdict(result.verdict), verdictColour(result.verdict));
    // The route bar gets the level bytes as they are now, together with the result.
    m_routeBar->setCheck(m_document.levelBytes(), result);
    if (m_checkPanel->routeWanted())
        mapView()->setRoute(result.route, result.bombsSet);
    // Only a check that was asked for scrolls to the reason and shows the headline.
    markReason(result.reasonCells, asked);
    if (asked)
        statusBar()->showMessage(QString::fromStdString(result.headline), 8000);
}

void EditorWindow::showVerdictLight(const QString& verdict, const QColor& colour)
{
    // The verdict is HTML-escaped, and the colour goes in as its #rrggbb name. An empty verdict
    // shows a dash.
    m_verdictLight->setText(
        verdict.isEmpty()
            ? QStringLiteral("Prüfung: –")
            : QStringLiteral("Prüfung: <b style=\"color:%1\">%2</b>").arg(colour.name(), verdict.toHtmlEscaped()));
}

void EditorWindow::markReason(const std::vector<CellPosition>& cells, bool scroll)
{
    mapView()->setMarkedCells(cells);
    // Returning on an empty list also avoids dividing by zero below.
    if (!scroll || cells.empty())
        return;
    // The view goes to the marked cell nearest the middle of them all.
    double x = 0, y = 0;
    for (const CellPosition& cell : cells)
        x += cell.x, y += cell.y;
    x /= double(cells.size());
    y /= double(cells.size());
    const auto distance = [&](const CellPosition& cell) { return std::hypot(cell.x - x, cell.y - y); };
    // The target is a real marked cell, not the mean. For cells (0,0), (4,0) and (10,0) the mean
    // is (4.67, 0), so the view goes to (4,0). On a tie, min_element keeps the first.
    const CellPosition middle = *std::min_element(
        cells.begin(), cells.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    if (!m_mapArea->isCellVisible(middle))
        m_mapArea->showCell(middle);
}

frmMain* EditorWindow::play(std::optional<CellPosition> from, const std::optional<Inventory>& held)
{
    // An unsaved level is handed to the player as "Neues Level.lev".
    const QString name =
        m_document.path().isEmpty() ? QStringLiteral("Neues Level.lev") : QFileInfo(m_document.path()).fileName();
    // With a start cell, the bytes are written so that the level starts there; otherwise the
    // document's own bytes are used.
    const std::string bytes = from ? levelBytesStartingAt(m_document.design(), *from) : m_document.levelBytes();
    return m_player.play(bytes, name, this, held);
}

frmMain* EditorWindow::playFolder()
{
    // An empty folder plays nothing and returns null; otherwise play starts at the folder's first
    // level.
    if (m_levelSet->levels().size() == 0)
        return nullptr;
    return m_player.playFolder(m_levelSet->levels().path(0));
}

frmMain* EditorWindow::gameWindow() const
{
    return m_player.gameWindow();
}

void EditorWindow::fillRecentMenu()
{
    m_recentMenu->clear();
    int number = 0;
    for (const QString& path : LevelFileSession::recentFiles()) {
        // Skipped files do not take a number, so the shown entries are numbered 1, 2, 3 without
        // gaps.
        if (!QFileInfo(path).isFile())
            continue; // moved or deleted since
        ++number;
        QAction* action =
            m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(
                                        recentFileLabel(path).replace(QLatin1Char('&'), QStringLiteral("&&"))),
                                    this, [this, path] {
                                        if (m_session.maybeSave())
                                            openFile(path);
                                    });
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
    }
    // With no file left, a disabled "(keine)" entry keeps the menu from being empty.
    if (number == 0)
        m_recentMenu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    m_recentMenu->addSeparator();
    QAction* reopen = m_recentMenu->addAction(QStringLiteral("Letztes Level beim Start öffnen"));
    reopen->setCheckable(true);
    reopen->setChecked(LevelFileSession::reopenLastWanted());
    connect(reopen, &QAction::toggled, this, &LevelFileSession::setReopenLastWanted);
    // Clearing the list is offered only when it shows entries.
    if (number > 0)
        m_recentMenu->addAction(QStringLiteral("Liste leeren"), this, &LevelFileSession::clearRecentFiles);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // A cancelled save prompt ignores the event, and the window stays open.
    if (!m_session.maybeSave()) {
        event->ignore();
        return;
    }
    // The player is closed only once closing is certain.
    m_player.close();
    // Saved or deliberately discarded: nothing is left to recover.
    m_session.close();
    event->accept();
}

} // namespace virelda::editor
