// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorWindow.h"

#include "CheckPanel.h"
#include "Drawing.h"
#include "LevelForm.h"
#include "LevelSetPanel.h"
#include "LevelsFolder.h"
#include "MapView.h"
#include "ObjectNames.h"
#include "Palette.h"
#include "Pictures.h"
#include "SafeSave.h"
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
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace virelda::editor {
namespace {

// The name used in the window title, in every message box and in the About text.
const QString ProgramName = QStringLiteral("Virelda Leveleditor");

// Seconds with two digits, as the game writes the time: 1:05.
class SecondsBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Values 0 to 9 get a leading zero: 5 shows as "05", 12 as "12". A negative value, which
    // updateTimeBoxes can allow, is shown as a plain number.
    QString textFromValue(int value) const override
    {
        return value >= 0 && value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
    }
};

// At most `most` bullets, each ending in a newline; with 10 lines and most = 8 the text holds
// eight bullets and then "… und 2 weitere".
QString bulletList(const std::vector<std::string>& lines, std::size_t most = 8)
{
    QString text;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        text += QStringLiteral("\u2022 ") + QString::fromStdString(lines[i]) + QLatin1Char('\n');
    if (lines.size() > most)
        text += QStringLiteral("\u2022 … und %1 weitere\n").arg(lines.size() - most);
    return text;
}

// A level among those the game came with: they are never written over.
bool isShippedLevel(const QString& path)
{
    // Both sides are canonical paths, so a symbolic link or ".." that leads to the game's levels
    // folder counts as that folder.
    const QFileInfo folder(levelsFolder());
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == folder.canonicalFilePath();
}

// The editor remembers the folder of the level list, and whether a save keeps the file's
// last version beside it as "Name.lev~", in ~/.config/virelda.
const QString LevelFolderKey = QStringLiteral("levelFolder");
// When the key was never set, backupWanted() reads it as true, so the backup is kept.
const QString BackupKey = QStringLiteral("backupBesideLevel");

// A fresh QSettings on each call, so every save reads the value the menu last stored.
bool backupWanted()
{
    return QSettings(QStringLiteral("virelda"), QStringLiteral("virelda-editor")).value(BackupKey, true).toBool();
}

// An empty string when no folder was ever remembered.
QString rememberedFolder()
{
    return QSettings(QStringLiteral("virelda"), QStringLiteral("virelda-editor")).value(LevelFolderKey).toString();
}

void rememberFolder(const QString& folder)
{
    QSettings(QStringLiteral("virelda"), QStringLiteral("virelda-editor")).setValue(LevelFolderKey, folder);
}

// Returns an empty string when the dialog is cancelled or nothing was chosen. Opening accepts only
// an existing file; saving accepts any name and appends ".lev" when no suffix is typed.
QString runFileDialog(QWidget* parent, const QString& title, bool forSaving, const QString& start)
{
    QFileDialog dialog(parent, title, start, QStringLiteral("Level (*.lev);;Alle Dateien (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("lev"));
    // `start` is preselected when it is a file or a proposed name to save under; a folder only
    // sets where the dialog opens.
    if (QFileInfo(start).isFile() || forSaving)
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// An action whose menu text names the step it undoes or redoes; the tool bar keeps the short
// name, so that it does not jump.
QAction* stepAction(QObject* parent, const QString& icon, const QString& name,
                    void (QUndoStack::*textChanged)(const QString&), QUndoStack* undo)
{
    // The "&" in front of the name gives the menu entry its mnemonic.
    auto* action = new QAction(QIcon::fromTheme(icon), QStringLiteral("&") + name, parent);
    action->setEnabled(false);
    // The icon text stays the bare name, which the tool bar shows, whatever the undo stack's text
    // is.
    action->setIconText(name);
    // `textChanged` is the stack's undoTextChanged or redoTextChanged. An empty text, with nothing
    // to undo or redo, gives back the bare name; a step text "X" gives "&Rückgängig: X" in the
    // menu and "Rückgängig: X" as the tool tip.
    QObject::connect(undo, textChanged, action, [action, name](const QString& text) {
        action->setText(text.isEmpty() ? QStringLiteral("&") + name : QStringLiteral("&%1: %2").arg(name, text));
        action->setToolTip(action->text().remove(QLatin1Char('&')));
    });
    return action;
}

// One key for each kind of object; pressing it again steps through the kind's variants.
struct PaletteKey {
    // The shortcut, the label used as the action's text and in the shortcut list, and the tiles in
    // the order they cycle.
    QKeyCombination key;
    const char16_t* kind;
    std::vector<TileCode> tiles;
};

const std::vector<PaletteKey>& paletteKeys()
{
    // Built once on the first call; buildPaletteKeys makes one action per entry, so the keys and
    // their cycling order are all defined here.
    static const std::vector<PaletteKey> keys{
        {Qt::Key_S, u"Start", {Tile::Floor}},
        {Qt::Key_W, u"Wand, Leichte Wand", {Tile::Wall, Tile::LightWall}},
        {Qt::Key_A, u"Ausgang", {Tile::Exit}},
        {Qt::Key_T, u"Tür: grün, rot, violett", {Tile::GreenDoor, Tile::RedDoor, Tile::VioletDoor}},
        {Qt::Key_K, u"Schlüssel: grün, rot, violett", {Tile::GreenKey, Tile::RedKey, Tile::VioletKey}},
        {Qt::Key_B, u"Bombe", {Tile::Bomb}},
        {Qt::Key_L,
         u"Laser: rot waagerecht, rot senkrecht, blau waagerecht, blau senkrecht",
         {Tile::RedLaserHorizontal, Tile::RedLaserVertical, Tile::BlueLaserHorizontal, Tile::BlueLaserVertical}},
        {Qt::Key_C, u"Schalter: rot, blau", {Tile::RedSwitch, Tile::BlueSwitch}},
        {Qt::Key_E,
         u"Einbahn: nach oben, rechts, unten, links",
         {Tile::OneWayUp, Tile::OneWayRight, Tile::OneWayDown, Tile::OneWayLeft}},
        {Qt::Key_P, u"Transporter", {Tile::Transporter}},
        {Qt::Key_H, u"Schild (Hinweis)", {Tile::Sign}},
        {Qt::Key_D, u"Dunkelheit", {Tile::Darkness}},
    };
    return keys;
}

} // namespace

// The construction order matters: the actions must exist before buildWindow connects and places
// them, and connectDocument uses the check panel and the level list that buildWindow creates.
EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("EditorWindow"));
    setWindowIcon(QIcon(windowIconPath()));
    // chooseFile is replaceable; this default chooses where the dialog starts and then runs it.
    chooseFile = [this](const QString& title, bool forSaving) {
        QString start = m_document.path();
        // A new level, or a save of one of the game's own levels, starts in the player's levels
        // folder, which is created if missing.
        if (start.isEmpty() || (forSaving && isShippedLevel(start))) {
            // New levels go to the player's own folder, never among the levels the game
            // came with; the game's own file dialog finds them there.
            const QString folder = playerLevelsFolder();
            QDir().mkpath(folder);
            const QString name = start.isEmpty() ? QStringLiteral("Neues Level.lev") : QFileInfo(start).fileName();
            // Saving the game's own "Level3.lev" proposes "Level3.lev" in the player's folder;
            // opening with no file yet starts in the folder the level list shows.
            start = forSaving ? QDir(folder).filePath(name) : m_levelSet->levels().folder();
        }
        return runFileDialog(this, title, forSaving, start);
    };
    buildKeeping();
    buildActions();
    buildWindow();
    connectDocument();

    // The time boxes exist only after buildWindow, so they are filled from the document here, at
    // the end.
    updateTitle();
    updateTimeBoxes();
    resize(1200, 820);
}

// A running check is told to stop and waited for, so the worker thread has finished before the
// window's members are destroyed.
EditorWindow::~EditorWindow()
{
    if (m_checkRun)
        m_checkRun->cancel = true;
    m_checkWatcher.waitForFinished();
    // The game window is created without a parent, so nothing else deletes it together with the
    // editor.
    delete m_game.data();
}

QString EditorWindow::programName()
{
    return ProgramName;
}

MapView* EditorWindow::mapView() const
{
    return m_mapArea->view();
}

// A "virelda/levels" folder under the user's writable generic data location.
QString EditorWindow::playerLevelsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("virelda/levels"));
}

// Wires the document's signals to the title, the file watch, the level list, the check panel and
// the time boxes.
void EditorWindow::connectDocument()
{
    connect(&m_document, &LevelDocument::fileChanged, this, [this] {
        updateTitle();
        // The notes belong to the file as it was read, so they are shown again each time the file
        // changes.
        m_checkPanel->showFileNotes(m_document.formNotes());
        // Opened, saved, renamed or gone: the file as it is now is the one the level knows.
        m_fileWatch.follow(m_document.path());
        m_levelSet->setOpenPath(m_document.path());
    });
    // The modified marker in the title follows the undo stack's clean state.
    connect(m_document.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(m_document.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::levelChanged);
    // indexChanged fires on every step done, undone or redone; cleanChanged also covers a save
    // that marks the stack clean.
    connect(m_document.undoStack(), &QUndoStack::indexChanged, this, &EditorWindow::levelChanged);
    connect(&m_document, &LevelDocument::timeChanged, this, &EditorWindow::updateTimeBoxes);
    // The raised generation makes showCheckResult drop a result that arrives for the level before.
    connect(&m_document, &LevelDocument::replaced, this, [this] {
        // Another level: the last check and the last time edit belong to the one before.
        ++m_levelGeneration;
        m_resultShown = false;
        m_checkAgain = false;
        if (checkRunning())
            m_checkRun->cancel = true;
        m_checkPanel->showNotChecked();
        // A new time session, so the next time edit does not join an undo step of the level
        // before.
        ++m_timeSession;
        mapView()->setSelection(std::nullopt);
    });
    // Any edit makes the shown result stale. A running check that is not yet cancelled is
    // cancelled and marked outdated; a shown result with no check running is marked outdated. If
    // the running check is already cancelled, nothing changes on the panel, since runCheck may
    // have queued a new check. m_resultShown turns false so the route and soft-lock handlers stop
    // using the old result.
    auto outdated = [this] {
        if (checkRunning() && !m_checkRun->cancel) {
            // The running check is about a level that is no more.
            m_checkRun->cancel = true;
            m_checkPanel->showOutdated();
        } else if (m_resultShown && !checkRunning()) {
            m_checkPanel->showOutdated();
        }
        m_resultShown = false;
    };
    connect(&m_document, &LevelDocument::cellsChanged, this, outdated);
    connect(&m_document, &LevelDocument::timeChanged, this, outdated);
    // finished also arrives for a cancelled check; showCheckResult sorts out which results to
    // show.
    connect(&m_checkWatcher, &QFutureWatcher<EditorCheck>::finished, this, &EditorWindow::showCheckResult);
    m_progressTimer = new QTimer(this);
    // The progress is drawn every 200 ms while a check runs.
    m_progressTimer->setInterval(200);
    connect(m_progressTimer, &QTimer::timeout, this, &EditorWindow::showCheckProgress);
}

// Each group builds its own actions; buildPaletteKeys also adds its actions to the window so their
// keys work without a menu.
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
    m_saveAsAction->setShortcut(QKeySequence::SaveAs);
    connect(m_saveAsAction, &QAction::triggered, this, &EditorWindow::saveAs);

    m_backupAction = new QAction(QStringLiteral("Letzte Fassung als Name.lev~ &behalten"), this);
    m_backupAction->setCheckable(true);
    // The check mark starts from the stored setting, true when none is stored.
    m_backupAction->setChecked(backupWanted());
    m_backupAction->setStatusTip(QStringLiteral("Beim Speichern bleibt die zuletzt gespeicherte Fassung neben dem "
                                                "Level als Name.lev~"));
    // Each toggle is stored at once, so the next save reads it through backupWanted().
    connect(m_backupAction, &QAction::toggled, this, [](bool on) {
        QSettings(QStringLiteral("virelda"), QStringLiteral("virelda-editor")).setValue(BackupKey, on);
    });

    m_quitAction = new QAction(QStringLiteral("&Beenden"), this);
    m_quitAction->setShortcut(QKeySequence::Quit);
    // close() goes through closeEvent, so an unsaved level is asked about first.
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);

    m_checkAction = new QAction(QIcon::fromTheme(QStringLiteral("dialog-ok-apply")), QStringLiteral("&Prüfen"), this);
    m_checkAction->setShortcut(QKeySequence(Qt::Key_F5));
    m_checkAction->setStatusTip(
        QStringLiteral("Den kürzesten Weg zum Ausgang suchen und mit der Levelzeit vergleichen"));
    connect(m_checkAction, &QAction::triggered, this, &EditorWindow::runCheck);

    m_playAction =
        new QAction(QIcon::fromTheme(QStringLiteral("media-playback-start")), QStringLiteral("S&pielen"), this);
    m_playAction->setShortcut(QKeySequence(Qt::Key_F9));
    m_playAction->setStatusTip(QStringLiteral("Das Level im Spiel ausprobieren"));
    // The lambda calls play with no cell, so the game starts from the level's own start.
    connect(m_playAction, &QAction::triggered, this, [this] { play(); });
}

void EditorWindow::buildEditActions()
{
    // The undo stack belongs to the document; undo and redo act on it directly.
    QUndoStack* undo = m_document.undoStack();
    m_undoAction =
        stepAction(this, QStringLiteral("edit-undo"), QStringLiteral("Rückgängig"), &QUndoStack::undoTextChanged, undo);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    // A time change after undo or redo is a step of its own.
    connect(m_undoAction, &QAction::triggered, this, [this] { ++m_timeSession; });
    // This connection comes after the one above, so the time session is raised before the undo
    // runs.
    connect(m_undoAction, &QAction::triggered, undo, &QUndoStack::undo);
    connect(undo, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);

    m_redoAction = stepAction(this, QStringLiteral("edit-redo"), QStringLiteral("Wiederherstellen"),
                              &QUndoStack::redoTextChanged, undo);
    // The platform's redo keys, plus Ctrl+Shift+Z and Ctrl+Y when the platform lacks them, with no
    // key listed twice.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    m_redoAction->setShortcuts(redoKeys);
    connect(m_redoAction, &QAction::triggered, this, [this] { ++m_timeSession; });
    connect(m_redoAction, &QAction::triggered, undo, &QUndoStack::redo);
    connect(undo, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);

    struct Entry {
        QAction** action;
        const char16_t* name;
        const char* icon;
        QKeySequence::StandardKey key;
        const char16_t* tip;
    };
    // Each entry fills one member through its address; the connections to the map view are made in
    // buildWindow.
    const Entry entries[] = {
        {&m_cutAction, u"&Ausschneiden", "edit-cut", QKeySequence::Cut,
         u"Die Auswahl als Leveltext in die Zwischenablage legen und leeren"},
        {&m_copyAction, u"&Kopieren", "edit-copy", QKeySequence::Copy,
         u"Die Auswahl als Leveltext in die Zwischenablage legen"},
        {&m_pasteAction, u"&Einfügen", "edit-paste", QKeySequence::Paste,
         u"Leveltext aus der Zwischenablage an der Maus einfügen"},
        {&m_deleteAction, u"Auswahl &löschen", "edit-delete", QKeySequence::Delete,
         u"Alle Objekte der Auswahl entfernen"},
        {&m_selectAllAction, u"Alles aus&wählen", "edit-select-all", QKeySequence::SelectAll,
         u"Die ganze Karte auswählen"},
    };
    for (const Entry& entry : entries) {
        *entry.action =
            new QAction(QIcon::fromTheme(QString::fromLatin1(entry.icon)), QString::fromUtf16(entry.name), this);
        (*entry.action)->setShortcuts(entry.key);
        (*entry.action)->setStatusTip(QString::fromUtf16(entry.tip));
    }
    // Cut, copy and delete wait for the view's selectionChanged to report a selection; paste and
    // select all stay enabled.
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
    m_gridAction = new QAction(QStringLiteral("&Gitter"), this);
    m_gridAction->setCheckable(true);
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

void EditorWindow::buildToolActions()
{
    // The group makes the tool actions exclusive: checking one unchecks the others.
    m_tools = new QActionGroup(this);
    struct ToolEntry {
        const char16_t* name;
        const char16_t* tip;
        MapView::Tool tool;
        Qt::Key key;
    };
    const ToolEntry tools[] = {
        {u"&Zeichnen", u"Mit gedrückter Maustaste Felder mit dem gewählten Objekt belegen", MapView::Tool::Draw,
         Qt::Key_1},
        {u"&Radieren", u"Mit gedrückter Maustaste Felder leeren", MapView::Tool::Erase, Qt::Key_2},
        {u"R&echteck", u"Ein Rechteck mit dem gewählten Objekt füllen", MapView::Tool::Rectangle, Qt::Key_3},
        {u"&Linie", u"Eine gerade Linie aus dem gewählten Objekt ziehen, etwa für Wände", MapView::Tool::Line,
         Qt::Key_4},
        {u"Ra&hmen", u"Den Rand eines Rechtecks mit dem gewählten Objekt belegen, etwa für einen Raum",
         MapView::Tool::Frame, Qt::Key_5},
        {u"&Füllen", u"Eine zusammenhängende Fläche gleicher Felder mit dem gewählten Objekt füllen",
         MapView::Tool::Fill, Qt::Key_6},
        {u"&Auswahl", u"Ein Rechteck auswählen; ziehen verschiebt es, Strg+C/X/V und Entf wirken darauf",
         MapView::Tool::Select, Qt::Key_7},
    };
    for (const ToolEntry& entry : tools) {
        auto* action = new QAction(QString::fromUtf16(entry.name), m_tools);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(entry.key));
        action->setStatusTip(QString::fromUtf16(entry.tip));
        // The tool tip is the name without the mnemonic and the key, for example "Zeichnen (1)".
        action->setToolTip(QStringLiteral("%1 (%2)").arg(action->text().remove(QLatin1Char('&')),
                                                         action->shortcut().toString(QKeySequence::NativeText)));
        // Drawing is the tool at the start.
        action->setChecked(entry.tool == MapView::Tool::Draw);
        // The tool is stored as an int; chooseTool and the group's triggered handler in
        // buildWindow read it back.
        action->setData(int(entry.tool));
    }
}

void EditorWindow::buildPaletteKeys()
{
    for (const PaletteKey& entry : paletteKeys()) {
        auto* action = new QAction(QString::fromUtf16(entry.kind), this);
        action->setShortcut(QKeySequence(entry.key));
        connect(action, &QAction::triggered, this, [this, tiles = entry.tiles] {
            // The next variant of the kind: with the green door chosen, T gives the red one; with
            // the violet door chosen, or anything not in the list, it gives the first.
            auto at = std::find(tiles.begin(), tiles.end(), m_palette->chosen());
            const TileCode next = at == tiles.end() || ++at == tiles.end() ? tiles.front() : *at;
            m_palette->choose(next);
            // A tool that does not draw gives way to drawing, so the chosen object can be placed
            // at once.
            if (mapView()->tool() == MapView::Tool::Erase || mapView()->tool() == MapView::Tool::Select)
                chooseTool(int(MapView::Tool::Draw));
        });
        addAction(action);
        // Kept so the shortcut list can show these keys too.
        m_paletteKeys.append(action);
    }
}

// setChecked does not emit the group's triggered signal, so the view's tool is set here directly.
void EditorWindow::chooseTool(int tool)
{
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
        // The message stays three seconds.
        statusBar()->showMessage(QStringLiteral("Leeres Feld aufgenommen: Radieren."), 3000);
        return;
    }
    m_palette->choose(*tile);
    const MapView::Tool tool = mapView()->tool();
    if (tool == MapView::Tool::Erase || tool == MapView::Tool::Select)
        chooseTool(int(MapView::Tool::Draw));
    statusBar()->showMessage(QStringLiteral("Aufgenommen: %1.").arg(objectNameWithToken(*tile)), 3000);
}

// Makes the map area the centre, connects the actions built earlier to its view, then adds the
// docks, menus, tool bars and status bar.
void EditorWindow::buildWindow()
{
    m_mapArea = new MapArea(m_document, this);
    setCentralWidget(m_mapArea);
    MapView* view = m_mapArea->view();
    connect(m_zoomInAction, &QAction::triggered, this, [this] { m_mapArea->zoom(1); });
    connect(m_zoomOutAction, &QAction::triggered, this, [this] { m_mapArea->zoom(-1); });
    connect(m_gridAction, &QAction::toggled, view, &MapView::setGridVisible);
    connect(m_linksAction, &QAction::toggled, view, &MapView::setLinksVisible);
    connect(m_sightAction, &QAction::toggled, view, &MapView::setSightVisible);
    // A tool chosen from the menu or tool bar reaches the view through the stored int.
    connect(m_tools, &QActionGroup::triggered, this,
            [view](QAction* action) { view->setTool(MapView::Tool(action->data().toInt())); });
    connect(m_cutAction, &QAction::triggered, view, &MapView::cutSelection);
    connect(m_copyAction, &QAction::triggered, view, &MapView::copySelection);
    connect(m_deleteAction, &QAction::triggered, view, &MapView::deleteSelection);
    // Paste switches to the selection tool first, so the pasted block stays selected and can be
    // dragged.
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
    // The cell's context menu asks to play from that cell.
    connect(view, &MapView::playFromRequested, this, [this](CellPosition cell) { play(cell); });
    connect(view, &MapView::message, this, [this](const QString& text) { statusBar()->showMessage(text, 5000); });

    buildDocks();
    buildMenus();
    buildToolBars();
    buildStatusBar();
}

// The palette comes first, since the view's brush is taken from it.
void EditorWindow::buildDocks()
{
    MapView* view = mapView();
    m_palette = new Palette(this);
    connect(m_palette, &Palette::chosenChanged, view, &MapView::setBrush);
    // chosenChanged fires only on a change, so the view is given the initial choice here.
    view->setBrush(m_palette->chosen());
    auto* paletteDock = new QDockWidget(QStringLiteral("Objekte"), this);
    paletteDock->setObjectName(QStringLiteral("paletteDock"));
    // The docks can be moved but neither closed nor floated.
    paletteDock->setFeatures(QDockWidget::DockWidgetMovable);
    paletteDock->setWidget(m_palette);
    addDockWidget(Qt::LeftDockWidgetArea, paletteDock);

    m_checkPanel = new CheckPanel(this);
    connect(m_checkPanel, &CheckPanel::checkRequested, this, &EditorWindow::runCheck);
    connect(m_checkPanel, &CheckPanel::cancelRequested, this, &EditorWindow::cancelCheck);
    // Turned off, the route is cleared. Turned on, it is drawn only when a current result is
    // shown; otherwise showCheckResult draws it once a result arrives.
    connect(m_checkPanel, &CheckPanel::routeWantedChanged, this, [this](bool on) {
        if (!on)
            mapView()->setRoute({});
        else if (m_resultShown && m_checkWatcher.future().isValid())
            mapView()->setRoute(m_checkWatcher.result().route, m_checkWatcher.result().bombsSet);
    });
    // Index -1 or an index beyond the list goes back to the verdict's cells without scrolling.
    // Otherwise the lock's starting cell and then its cells are marked, and the view scrolls to
    // the last of them.
    connect(m_checkPanel, &CheckPanel::softLockChosen, this, [this](int index) {
        const std::vector<levelcheck::SoftLock> locks =
            m_resultShown ? m_checkWatcher.result().softLocks : std::vector<levelcheck::SoftLock>();
        if (index < 0 || std::size_t(index) >= locks.size()) {
            // Back to what the verdict is about.
            markReason(m_resultShown ? m_checkWatcher.result().reasonCells : std::vector<CellPosition>(), false);
            return;
        }
        const levelcheck::SoftLock& lock = locks[std::size_t(index)];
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
    checkScroll->setMinimumWidth(m_checkPanel->minimumWidth() + 20);
    checkScroll->setMaximumWidth(340);
    checkDock->setWidget(checkScroll);
    addDockWidget(Qt::RightDockWidgetArea, checkDock);

    m_levelSet = new LevelSetPanel(this);
    m_levelSet->setMaximumWidth(340);
    auto* setDock = new QDockWidget(QStringLiteral("Levelordner"), this);
    setDock->setObjectName(QStringLiteral("levelSetDock"));
    setDock->setFeatures(QDockWidget::DockWidgetMovable);
    setDock->setWidget(m_levelSet);
    addDockWidget(Qt::RightDockWidgetArea, setDock);
    // The check dock gets the larger share of the right side's height.
    resizeDocks({checkDock, setDock}, {420, 300}, Qt::Vertical);
    connect(m_levelSet, &LevelSetPanel::openRequested, this, [this](const QString& path) {
        // Choosing the file that is already open does nothing; maybeSave can also stop the change.
        if (path != m_document.path() && maybeSave())
            openFile(path);
    });
    // The folder chosen in the list is what the next start of the editor shows.
    connect(m_levelSet, &LevelSetPanel::folderChosen, this, &rememberFolder);
    connect(m_levelSet, &LevelSetPanel::filesMoved, this, &EditorWindow::filesMoved);
    m_levelSet->setShippedFolders(levelsFolder(), playerLevelsFolder());
    // The remembered folder is used while it still exists; otherwise the player's folder when it
    // holds at least one ".lev" file, else the game's own levels folder. A player folder that does
    // not exist lists nothing, so the game's folder is shown.
    QString folder = rememberedFolder();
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
    // The ranges here are the usual ones; updateTimeBoxes widens them for a file that gives more.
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
        // The filter raises the time session on focus and keeps undo and redo keys away from the
        // boxes.
        box->installEventFilter(this);
        timeLayout->addWidget(box);
        // Both values go to the document on each change, with the current session, so the changes
        // of one visit form one undo step.
        connect(box, &QSpinBox::valueChanged, this,
                [this] { m_document.setTime(m_minutes->value(), m_seconds->value(), m_timeSession); });
    }
    return timeBox;
}

// Only the two spin boxes are filtered; any other object takes the usual way.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QSpinBox*>(watched);
    if (!box)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        ++m_timeSession; // the changes of one visit to the boxes are one undo step
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The box's text field would take Ctrl+Z for itself and undo nothing of the level.
        auto* key = static_cast<QKeyEvent*>(event);
        // The undo key or any of the redo action's keys. interpretText first commits a value still
        // being typed, so it is part of the level before the step is undone. Ignoring the
        // ShortcutOverride lets the window's shortcut handle the key, and returning true keeps the
        // box from seeing it.
        if (key->matches(QKeySequence::Undo) ||
            m_redoAction->shortcuts().contains(QKeySequence(key->keyCombination()))) {
            box->interpretText();
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addActions({m_newAction, m_openAction, m_saveAction, m_saveAsAction});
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
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Werkzeug"));
    tools->addActions(m_tools->actions());
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    viewMenu->addActions({m_zoomInAction, m_zoomOutAction});
    viewMenu->addSeparator();
    viewMenu->addActions({m_gridAction, m_linksAction, m_sightAction});
    QMenu* level = menuBar()->addMenu(QStringLiteral("&Level"));
    level->addActions({m_checkAction, m_playAction});
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    // F1 on most platforms, as the About text tells.
    QAction* keys = help->addAction(QStringLiteral("&Tastenkürzel …"), this, &EditorWindow::showShortcuts);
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
    // The time boxes are built here, with the tool bar; updateTimeBoxes in the constructor fills
    // them.
    fileBar->addWidget(buildTimeBox());
    fileBar->addSeparator();
    fileBar->addActions({m_checkAction, m_playAction});
    // The tools go on a second row below the level bar.
    addToolBarBreak();
    QToolBar* toolBar = addToolBar(QStringLiteral("Werkzeuge"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions(m_tools->actions());
    toolBar->addSeparator();
    toolBar->addActions({m_zoomInAction, m_zoomOutAction});
    toolBar->addSeparator();
    toolBar->addActions({m_gridAction, m_linksAction, m_sightAction});
}

void EditorWindow::buildStatusBar()
{
    // Passing messages on the left; what the next click does, the cell under the mouse and
    // the zoom on the right, where no message covers them.
    m_cellLabel = new QLabel(this);
    m_cellLabel->setObjectName(QStringLiteral("cellLabel"));
    // A fixed width of 52 'x' characters, so changing cell text does not push the neighbouring
    // labels around.
    m_cellLabel->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 52);
    m_promptLabel = new QLabel(this);
    m_promptLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #503090;"));
    m_zoomLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_promptLabel);
    statusBar()->addPermanentWidget(m_cellLabel);
    statusBar()->addPermanentWidget(m_zoomLabel);
    auto showZoom = [this](int size) { m_zoomLabel->setText(QStringLiteral("%1 Pixel je Feld").arg(size)); };
    showZoom(mapView()->cellSize());
    connect(m_mapArea, &MapArea::zoomChanged, this, showZoom);
    connect(mapView(), &MapView::cellHovered, m_cellLabel, [this](const QString& text) {
        // Elided to the label's width; the tool tip keeps the full text.
        m_cellLabel->setText(m_cellLabel->fontMetrics().elidedText(text, Qt::ElideRight, m_cellLabel->width()));
        m_cellLabel->setToolTip(text);
    });
    connect(mapView(), &MapView::prompt, m_promptLabel, &QLabel::setText);
}

// Pairs of key and effect, in this order: tools, object keys, the fixed mouse and Esc entries,
// then the remaining actions. Only actions with at least one key are listed, each with its first
// key only.
QList<QPair<QString, QString>> EditorWindow::shortcutList() const
{
    QList<QPair<QString, QString>> list;
    // The first key of each action: the platform's further ones (F14 for undo …) only crowd it.
    auto add = [&](const QAction* action) {
        QStringList keys;
        if (!action->shortcuts().isEmpty())
            keys << action->shortcuts().constFirst().toString(QKeySequence::NativeText);
        QString what = action->text().remove(QLatin1Char('&'));
        // The undo and redo texts lose the step name after the colon: "Rückgängig: X" becomes
        // "Rückgängig". The colon > 0 test leaves a text without a step alone.
        if (const int colon = what.indexOf(QLatin1Char(':')); colon > 0 && action == m_undoAction)
            what.truncate(colon);
        if (const int colon = what.indexOf(QLatin1Char(':')); colon > 0 && action == m_redoAction)
            what.truncate(colon);
        // " …" is dropped from the effect, so "Öffnen …" is listed as "Öffnen".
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
    list.append({QStringLiteral("Esc"), QStringLiteral("Abbrechen, Auswahl aufheben")});
    for (const QAction* action :
         {m_undoAction, m_redoAction, m_cutAction, m_copyAction, m_pasteAction, m_deleteAction, m_selectAllAction,
          m_zoomInAction, m_zoomOutAction, m_gridAction, m_sightAction, m_checkAction, m_playAction, m_newAction,
          m_openAction, m_saveAction, m_saveAsAction, m_quitAction})
        add(action);
    return list;
}

void EditorWindow::showShortcuts()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Tastenkürzel"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Buchstaben wählen ein Objekt; erneut gedrückt, die nächste "
                                                "Art davon. Ziffern wählen ein Werkzeug."),
                                 &dialog));
    // A modal, read-only table with one row per pair from shortcutList.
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
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for both columns plus a margin, 640 pixels high.
    dialog.resize(table->columnWidth(0) + table->columnWidth(1) + 60, 640);
    dialog.exec();
}

// Another folder is shown and remembered; in the folder already shown, a refresh lets a newly
// saved file appear. Either way the file is selected afterwards.
void EditorWindow::showInLevelSet(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder) != QFileInfo(m_levelSet->levels().folder())) {
        m_levelSet->showFolder(folder);
        rememberFolder(folder);
    } else {
        m_levelSet->refresh();
    }
    m_levelSet->setCurrentPath(path);
}

// `renamed` maps old paths to new ones, an empty new path meaning the file was deleted. Only the
// entry for the open level matters; moving "a/L.lev" to "b/L.lev" while "a/L.lev" is open makes
// the document's path "b/L.lev".
void EditorWindow::filesMoved(const QHash<QString, QString>& renamed)
{
    // The paths are compared as text: the old files are gone by now, and a file's details
    // cannot tell apart two paths that no longer exist.
    const auto plain = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
    if (m_document.path().isEmpty())
        return;
    const QString open = plain(m_document.path());
    auto it = renamed.constBegin();
    // A linear search, since the keys must be cleaned before comparing and cannot be looked up as
    // given.
    while (it != renamed.constEnd() && plain(it.key()) != open)
        ++it;
    if (it == renamed.constEnd())
        return;
    const QString newPath = it.value();
    if (newPath.isEmpty()) {
        // The document loses its path but keeps its level, so the next save asks for a name.
        m_document.forgetFile();
        statusBar()->showMessage(QStringLiteral("Die Datei ist gelöscht; das Level bleibt offen, bis Sie es "
                                                "speichern oder schließen."),
                                 8000);
    } else {
        m_document.setPath(newPath);
    }
}

void EditorWindow::updateTitle()
{
    // Qt replaces "[*]" with "*" while the window is marked modified, for example "Level3.lev* –
    // Virelda Leveleditor".
    setWindowTitle(levelName() + QStringLiteral("[*] \u2013 ") + ProgramName);
    setWindowModified(m_document.isModified());
}

QString EditorWindow::levelName() const
{
    // "Neues Level" until the level has a file.
    return m_document.path().isEmpty() ? QStringLiteral("Neues Level") : QFileInfo(m_document.path()).fileName();
}

// The signal blockers keep valueChanged from sending the values back to the document as a time
// edit.
void EditorWindow::updateTimeBoxes()
{
    const LevelDesign& design = m_document.design();
    // A file may give any two-character number; the boxes widen to show what it says.
    const QSignalBlocker minutesBlocker(m_minutes);
    const QSignalBlocker secondsBlocker(m_seconds);
    // The range is set before the value, or the value would be clamped: seconds of 75 give a range
    // of 0 to 75, and minutes of -1 a lower end of -1.
    m_minutes->setRange(std::min(0, int(design.minutes)), 99);
    m_seconds->setRange(std::min(0, int(design.seconds)), std::max(59, int(design.seconds)));
    m_minutes->setValue(design.minutes);
    m_seconds->setValue(design.seconds);
}

// True when nothing would be lost. Save gives the result of save(), which is false if its dialog
// is cancelled or writing fails; Discard gives true; Cancel or closing the box gives false.
bool EditorWindow::maybeSave()
{
    if (!m_document.isModified())
        return true;
    const auto answer = QMessageBox::question(
        this, ProgramName,
        QStringLiteral("Das Level \u201E%1\u201C wurde geändert.\nMöchten Sie die Änderungen speichern?")
            .arg(levelName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void EditorWindow::newLevel()
{
    if (!maybeSave())
        return;
    m_document.newLevel();
    mapView()->setFocus();
    statusBar()->showMessage(QStringLiteral("Neues Level: Wände zeichnen, Start und Ausgang setzen."), 5000);
}

// Returns false when the user stops at the question, cancels the dialog or the file cannot be
// opened.
bool EditorWindow::open()
{
    if (!maybeSave())
        return false;
    const QString path = chooseFile(QStringLiteral("Level öffnen"), false);
    return !path.isEmpty() && openFile(path);
}

// The raw bytes are read first, only to warn about a file that does not look like a level; if they
// cannot be read, the document's own open reports the error below.
bool EditorWindow::openFile(const QString& path)
{
    std::string bytes, reason;
    if (readLevelFile(QFile::encodeName(path).toStdString(), bytes, reason)) {
        if (const std::string notLevel = notALevelReason(bytes); !notLevel.empty()) {
            const auto answer =
                QMessageBox::warning(this, ProgramName,
                                     QStringLiteral("„%1“ sieht nicht wie eine Leveldatei aus:\n%2\n\n"
                                                    "Geöffnet wird daraus wohl nur ein Durcheinander. Trotzdem öffnen?")
                                         .arg(QFileInfo(path).fileName(), QString::fromStdString(notLevel)),
                                     QMessageBox::Open | QMessageBox::Cancel, QMessageBox::Cancel);
            if (answer != QMessageBox::Open)
                return false;
        }
    }
    QString error;
    if (!m_document.open(path, error)) {
        QMessageBox::warning(this, ProgramName,
                             QStringLiteral("Das Level \u201E%1\u201C konnte nicht geöffnet werden:\n%2")
                                 .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    // The view scrolls to the start when the level has one.
    if (const auto& start = m_document.design().start)
        m_mapArea->showCell(*start);
    showInLevelSet(path);
    // The keys belong to the map again, not to the button or list that opened the level.
    mapView()->setFocus();
    // A file written differently from how the game writes levels gets a longer message, shown
    // fifteen seconds.
    if (m_document.formNotes().empty())
        statusBar()->showMessage(QStringLiteral("%1 geöffnet.").arg(levelName()), 5000);
    else
        statusBar()->showMessage(QStringLiteral("%1 ist anders geschrieben, als das Spiel Level schreibt; "
                                                "beim Speichern wird die Datei umgeschrieben (siehe Prüfung).")
                                     .arg(levelName()),
                                 15000);
    offerRecovery(path, true);
    return true;
}

// A level without a file, or one of the game's own, goes through Save as, so the game's levels are
// never written over.
bool EditorWindow::save()
{
    if (m_document.path().isEmpty() || isShippedLevel(m_document.path()))
        return saveAs();
    return saveTo(m_document.path());
}

bool EditorWindow::saveAs()
{
    const QString path = chooseFile(QStringLiteral("Level speichern unter"), true);
    return !path.isEmpty() && saveTo(path);
}

// The checks run in this order before anything is written: commit the typed time, take a change
// made outside the editor, confirm rewriting a file in a foreign form, confirm cells the game
// would read differently. Any refusal returns false with nothing written.
bool EditorWindow::saveTo(const QString& path)
{
    // A time still being typed counts as shown.
    m_minutes->interpretText();
    m_seconds->interpretText();
    // Only when saving to the watched file, it changed on disk and it still exists; a false answer
    // from takeOutsideChange ends the save.
    if (path == m_fileWatch.path() && m_fileWatch.changedOnDisk() && QFileInfo::exists(path) &&
        !takeOutsideChange(true))
        return false;
    // Asked only when the open file itself would be overwritten; saving under another name does
    // not ask.
    const bool overwritesOpenedFile = path == m_document.path() && QFileInfo::exists(path);
    if (overwritesOpenedFile && !m_document.formNotes().empty()) {
        const auto answer = QMessageBox::question(
            this, ProgramName,
            QStringLiteral("\u201E%1\u201C ist anders geschrieben, als das Spiel Level schreibt:\n\n%2\n"
                           "Beim Speichern wird die Datei in der Form des Spiels neu geschrieben. "
                           "Möchten Sie sie überschreiben?")
                .arg(levelName(), bulletList(m_document.formNotes())),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    // Cells the file cannot hold as drawn; the first of them is named by column and row.
    if (const auto changed = cellsChangedByWriting(m_document.design()); !changed.empty()) {
        const auto answer = QMessageBox::question(
            this, ProgramName,
            QStringLiteral("Das Spiel würde %1 Feld(er) anders lesen, als sie hier stehen, zuerst Spalte %2, Zeile %3 "
                           "(Zeichen, die eine Leveldatei nicht halten kann). Trotzdem speichern?")
                .arg(changed.size())
                .arg(changed.front().x)
                .arg(changed.front().y),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    QString error;
    // The backup setting is read at each save, so the menu's last state applies.
    m_document.saveOptions.keepBackup = backupWanted();
    if (!m_document.save(path, error)) {
        QMessageBox::warning(this, ProgramName,
                             QStringLiteral("Das Level \u201E%1\u201C konnte nicht gespeichert werden:\n%2\n\n"
                                            "Auf dem Datenträger ist nichts verändert; das Level bleibt "
                                            "ungespeichert offen.")
                                 .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("%1 gespeichert.").arg(levelName()), 5000);
    // The saved file is shown and selected in the level list.
    showInLevelSet(path);
    return true;
}

// While a check runs, a new request only counts when that check is already cancelled: the new
// check is queued and starts from showCheckResult. Otherwise the revision and generation are noted
// for comparison when the result arrives.
void EditorWindow::runCheck()
{
    if (checkRunning()) {
        // A check that was told to stop ends within moments; the new one follows it.
        if (m_checkRun->cancel) {
            m_checkAgain = true;
            m_checkPanel->showRunning();
        }
        return;
    }
    m_checkAgain = false;
    mapView()->setFocus();
    m_checkPanel->showRunning();
    m_checkedRevision = m_document.revision();
    m_checkedGeneration = m_levelGeneration;
    m_resultShown = false;
    mapView()->setMarkedCells({});
    // A new run object each time, so a cancelled earlier run keeps its flag set.
    m_checkRun = std::make_shared<CheckRun>();
    m_checkActive = true;
    m_checkClock.start();
    m_progressTimer->start();
    // The design is copied into the lambda, so edits made meanwhile do not touch what the worker
    // checks; the run is shared for the cancel flag and progress.
    m_checkWatcher.setFuture(
        QtConcurrent::run([design = m_document.design(), run = m_checkRun] { return checkDesign(design, *run); }));
}

// Also drops a queued re-check, so the cancel is final.
void EditorWindow::cancelCheck()
{
    if (!checkRunning())
        return;
    m_checkAgain = false;
    m_checkRun->cancel = true;
    m_checkPanel->showCancelling();
}

// Empty before the first check and while one runs; otherwise the last finished result, even if the
// level has changed since.
std::optional<EditorCheck> EditorWindow::lastCheck() const
{
    if (!m_checkWatcher.future().isValid() || !m_checkWatcher.isFinished())
        return std::nullopt;
    return m_checkWatcher.result();
}

// Reads the counters the running check keeps in the shared run; a cancelled run shows no more
// progress.
void EditorWindow::showCheckProgress()
{
    if (!checkRunning() || m_checkRun->cancel)
        return;
    m_checkPanel->showProgress(m_checkRun->states, m_checkRun->fewestPresses, double(m_checkClock.elapsed()) / 1000,
                               m_checkRun->lookingForTraps);
}

// A queued re-check takes precedence, so the cancelled result is never shown. A result for an
// earlier level is dropped without a word; one for an older revision of this level is only marked
// outdated.
void EditorWindow::showCheckResult()
{
    m_progressTimer->stop();
    m_checkActive = false;
    if (m_checkAgain) {
        m_checkAgain = false;
        runCheck();
        return;
    }
    if (m_checkedGeneration != m_levelGeneration)
        return; // a check of the level before the one now open
    if (m_document.revision() != m_checkedRevision) {
        m_checkPanel->showOutdated();
        return;
    }
    const EditorCheck& result = m_checkWatcher.result();
    m_checkPanel->showResult(result);
    m_resultShown = true;
    if (m_checkPanel->routeWanted())
        mapView()->setRoute(result.route, result.bombsSet);
    markReason(result.reasonCells, true);
    statusBar()->showMessage(QString::fromStdString(result.headline), 8000);
}

// Marks the cells and, when asked, scrolls to the one nearest their mean. For (0,0), (4,0) and
// (1,3) the mean is about (1.67, 1), the distances are about 1.94, 2.54 and 2.11, and the view
// goes to (0,0); on a tie the first cell in the list wins.
void EditorWindow::markReason(const std::vector<CellPosition>& cells, bool scroll)
{
    mapView()->setMarkedCells(cells);
    if (!scroll || cells.empty())
        return;
    // The view goes to the marked cell nearest the middle of them all.
    double x = 0, y = 0;
    for (const CellPosition& cell : cells)
        x += cell.x, y += cell.y;
    x /= double(cells.size());
    y /= double(cells.size());
    const auto distance = [&](const CellPosition& cell) { return std::hypot(cell.x - x, cell.y - y); };
    m_mapArea->showCell(*std::min_element(cells.begin(), cells.end(),
                                          [&](const auto& a, const auto& b) { return distance(a) < distance(b); }));
}

frmMain* EditorWindow::play(std::optional<CellPosition> from)
{
    if (!m_playFolder.isValid()) {
        QMessageBox::warning(this, ProgramName,
                             QStringLiteral("Kein Ordner für das Probespiel: %1").arg(m_playFolder.errorString()));
        return nullptr;
    }
    // The game loads levels from files only, so the level goes into a file of its own.
    const QString path = m_playFolder.filePath(m_document.path().isEmpty() ? QStringLiteral("Neues Level.lev")
                                                                           : QFileInfo(m_document.path()).fileName());
    // With a cell given, the bytes put the start at that cell; otherwise they are the level as it
    // would be saved.
    const std::string bytes = from ? levelBytesStartingAt(m_document.design(), *from) : m_document.levelBytes();
    // On failure nothing is played, and the reason is shown.
    if (const SaveResult saved = safeSave(QFile::encodeName(path).toStdString(), bytes); !saved) {
        QMessageBox::warning(this, ProgramName,
                             QStringLiteral("Das Level konnte nicht für das Spiel gespeichert werden:\n%1")
                                 .arg(QString::fromStdString(saved.reason)));
        return nullptr;
    }

    // A game that has ended is deleted later and replaced by a new window.
    if (m_game && m_game->hasEnded()) {
        m_game->deleteLater();
        m_game = nullptr;
    }
    // The game window gets no parent, so the destructor deletes it.
    if (!m_game) {
        auto* window = new frmMain();
        // Closing the game ends the try, not the editor. A rule may still be waiting inside
        // the window's own event loop, so it goes once control is back in the editor's loop.
        window->endProgram = [window](bool) {
            window->hide();
            window->deleteLater();
        };
        // The window's own dialog is kept once per window, before it is wrapped below, so the
        // wrapper can fall back to it.
        m_gameFileDialog = window->chooseLevelFile;
        window->game().ClearView();
        window->show();
        window->playArea()->setFocus();
        m_game = window;
    }
    m_game->raise();
    m_game->activateWindow();
    // The game's own New game, with the level in place of the file dialog's answer once;
    // the player's own New game in that window asks the dialog again.
    frmMain* game = m_game;
    // The first request returns the level file without asking; later requests go to the window's
    // own dialog.
    game->chooseLevelFile = [path, dialog = m_gameFileDialog,
                             asked = false](const frmMain::LevelFileRequest& request) mutable {
        if (asked)
            return dialog(request);
        asked = true;
        return path;
    };
    // newGame runs from the event loop, after play has returned the window to its caller.
    QTimer::singleShot(0, game, [game] { game->newGame(); });
    return game;
}

// If the level is neither saved nor discarded, the window stays open. Otherwise the game window is
// closed as well.
void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    if (m_game)
        m_game->close();
    // Saved or deliberately discarded: nothing is left to recover.
    m_recoveryTimer->stop();
    m_recovery.remove();
    event->accept();
}

} // namespace virelda::editor
