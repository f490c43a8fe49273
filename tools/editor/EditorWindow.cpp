// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorWindow.h"

#include "CheckPanel.h"
#include "LevelForm.h"
#include "LevelsFolder.h"
#include "MapView.h"
#include "Palette.h"
#include "Pictures.h"
#include "frmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QtConcurrent/QtConcurrentRun>

namespace virelda::editor {
namespace {

const QString ProgramName = QStringLiteral("Virelda Leveleditor");

// Seconds with two digits, as the game writes the time: 1:05.
class SecondsBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override
    {
        return value >= 0 && value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
    }
};

QString bulletList(const std::vector<std::string>& lines, std::size_t most = 8)
{
    QString text;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        text += QStringLiteral("\u2022 ") + QString::fromStdString(lines[i]) + QLatin1Char('\n');
    if (lines.size() > most)
        text += QStringLiteral("\u2022 … und %1 weitere\n").arg(lines.size() - most);
    return text;
}

QString runFileDialog(QWidget* parent, const QString& title, bool forSaving, const QString& start)
{
    QFileDialog dialog(parent, title, start, QStringLiteral("Level (*.lev);;Alle Dateien (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("lev"));
    if (QFileInfo(start).isFile() || forSaving)
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("EditorWindow"));
    setWindowIcon(QIcon(windowIconPath()));
    chooseFile = [this](const QString& title, bool forSaving) {
        QString start = m_document.path();
        if (start.isEmpty()) {
            // Opening starts among the shipped levels. New levels go beside them, where the
            // game's dialog looks first, when that folder may be written (in the build); an
            // installed game's folder is not, so they go home.
            const QString folder =
                forSaving && !QFileInfo(levelsFolder()).isWritable() ? QDir::homePath() : levelsFolder();
            start = forSaving ? QDir(folder).filePath(QStringLiteral("Neues Level.lev")) : folder;
        }
        return runFileDialog(this, title, forSaving, start);
    };
    buildActions();
    buildWindow();

    connect(&m_document, &LevelDocument::fileChanged, this, [this] {
        updateTitle();
        m_checkPanel->showFileNotes(m_document.formNotes());
    });
    connect(m_document.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(&m_document, &LevelDocument::timeChanged, this, &EditorWindow::updateTimeBoxes);
    auto outdated = [this] {
        if (m_resultShown && !checkRunning())
            m_checkPanel->showOutdated();
        m_resultShown = false;
    };
    connect(&m_document, &LevelDocument::cellsChanged, this, outdated);
    connect(&m_document, &LevelDocument::timeChanged, this, outdated);
    connect(&m_checkWatcher, &QFutureWatcher<EditorCheck>::finished, this, &EditorWindow::showCheckResult);

    updateTitle();
    updateTimeBoxes();
    resize(1200, 820);
}

EditorWindow::~EditorWindow()
{
    m_checkWatcher.waitForFinished();
    delete m_game.data();
}

MapView* EditorWindow::mapView() const
{
    return m_mapArea->view();
}

void EditorWindow::buildActions()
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

    m_quitAction = new QAction(QStringLiteral("&Beenden"), this);
    m_quitAction->setShortcut(QKeySequence::Quit);
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);

    QUndoStack* undo = m_document.undoStack();
    m_undoAction = new QAction(QIcon::fromTheme(QStringLiteral("edit-undo")), QStringLiteral("&Rückgängig"), this);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_undoAction->setEnabled(false);
    connect(m_undoAction, &QAction::triggered, undo, &QUndoStack::undo);
    connect(undo, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    // The menu names the step; the tool bar keeps its short name, so that it does not jump.
    m_undoAction->setIconText(QStringLiteral("Rückgängig"));
    connect(undo, &QUndoStack::undoTextChanged, this, [this](const QString& text) {
        m_undoAction->setText(text.isEmpty() ? QStringLiteral("&Rückgängig") : QStringLiteral("&Rückgängig: ") + text);
        m_undoAction->setToolTip(m_undoAction->text().remove(QLatin1Char('&')));
    });

    m_redoAction =
        new QAction(QIcon::fromTheme(QStringLiteral("edit-redo")), QStringLiteral("&Wiederherstellen"), this);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    m_redoAction->setShortcuts(redoKeys);
    m_redoAction->setEnabled(false);
    connect(m_redoAction, &QAction::triggered, undo, &QUndoStack::redo);
    connect(undo, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);
    m_redoAction->setIconText(QStringLiteral("Wiederherstellen"));
    connect(undo, &QUndoStack::redoTextChanged, this, [this](const QString& text) {
        m_redoAction->setText(text.isEmpty() ? QStringLiteral("&Wiederherstellen")
                                             : QStringLiteral("&Wiederherstellen: ") + text);
        m_redoAction->setToolTip(m_redoAction->text().remove(QLatin1Char('&')));
    });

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

    m_checkAction = new QAction(QIcon::fromTheme(QStringLiteral("dialog-ok-apply")), QStringLiteral("&Prüfen"), this);
    m_checkAction->setShortcut(QKeySequence(Qt::Key_F5));
    m_checkAction->setStatusTip(
        QStringLiteral("Den kürzesten Weg zum Ausgang suchen und mit der Levelzeit vergleichen"));
    connect(m_checkAction, &QAction::triggered, this, &EditorWindow::runCheck);

    m_playAction =
        new QAction(QIcon::fromTheme(QStringLiteral("media-playback-start")), QStringLiteral("S&pielen"), this);
    m_playAction->setShortcut(QKeySequence(Qt::Key_F9));
    m_playAction->setStatusTip(QStringLiteral("Das Level im Spiel ausprobieren"));
    connect(m_playAction, &QAction::triggered, this, [this] { play(); });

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
    };
    for (const ToolEntry& entry : tools) {
        auto* action = new QAction(QString::fromUtf16(entry.name), m_tools);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(entry.key));
        action->setStatusTip(QString::fromUtf16(entry.tip));
        action->setChecked(entry.tool == MapView::Tool::Draw);
        action->setData(int(entry.tool));
    }
}

void EditorWindow::buildWindow()
{
    m_mapArea = new MapArea(m_document, this);
    setCentralWidget(m_mapArea);
    MapView* view = m_mapArea->view();
    connect(m_zoomInAction, &QAction::triggered, this, [this] { m_mapArea->zoom(1); });
    connect(m_zoomOutAction, &QAction::triggered, this, [this] { m_mapArea->zoom(-1); });
    connect(m_gridAction, &QAction::toggled, view, &MapView::setGridVisible);
    connect(m_linksAction, &QAction::toggled, view, &MapView::setLinksVisible);
    connect(m_tools, &QActionGroup::triggered, this,
            [view](QAction* action) { view->setTool(MapView::Tool(action->data().toInt())); });

    m_palette = new Palette(this);
    connect(m_palette, &Palette::chosenChanged, view, &MapView::setBrush);
    view->setBrush(m_palette->chosen());
    auto* paletteDock = new QDockWidget(QStringLiteral("Objekte"), this);
    paletteDock->setObjectName(QStringLiteral("paletteDock"));
    paletteDock->setFeatures(QDockWidget::DockWidgetMovable);
    paletteDock->setWidget(m_palette);
    addDockWidget(Qt::LeftDockWidgetArea, paletteDock);

    m_checkPanel = new CheckPanel(this);
    connect(m_checkPanel, &CheckPanel::checkRequested, this, &EditorWindow::runCheck);
    connect(m_checkPanel, &CheckPanel::routeWantedChanged, this, [this](bool on) {
        if (!on)
            mapView()->setRoute({});
        else if (m_resultShown && m_checkWatcher.future().isValid())
            mapView()->setRoute(m_checkWatcher.result().route, m_checkWatcher.result().bombsSet);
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

    // The level time, as the level-time window shows it: minutes and seconds.
    auto* timeBox = new QWidget(this);
    auto* timeLayout = new QHBoxLayout(timeBox);
    timeLayout->setContentsMargins(8, 0, 8, 0);
    timeLayout->addWidget(new QLabel(QStringLiteral("Levelzeit:"), timeBox));
    m_minutes = new QSpinBox(timeBox);
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_minutes->setRange(0, 99);
    m_minutes->setSuffix(QStringLiteral(" min"));
    m_seconds = new SecondsBox(timeBox);
    m_seconds->setObjectName(QStringLiteral("seconds"));
    m_seconds->setRange(0, 59);
    m_seconds->setSuffix(QStringLiteral(" s"));
    for (QSpinBox* box : {m_minutes, m_seconds}) {
        box->setKeyboardTracking(false);
        box->setToolTip(QStringLiteral("Die Zeit, in der die Figur den Ausgang erreichen muss"));
        timeLayout->addWidget(box);
        connect(box, &QSpinBox::valueChanged, this,
                [this] { m_document.setTime(m_minutes->value(), m_seconds->value()); });
    }

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addActions({m_newAction, m_openAction, m_saveAction, m_saveAsAction});
    file->addSeparator();
    file->addAction(m_quitAction);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    edit->addActions({m_undoAction, m_redoAction});
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Werkzeug"));
    tools->addActions(m_tools->actions());
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    viewMenu->addActions({m_zoomInAction, m_zoomOutAction});
    viewMenu->addSeparator();
    viewMenu->addActions({m_gridAction, m_linksAction});
    QMenu* level = menuBar()->addMenu(QStringLiteral("&Level"));
    level->addActions({m_checkAction, m_playAction});
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->addAction(QStringLiteral("Ü&ber den Leveleditor"), this, [this] {
        QMessageBox::about(this, QStringLiteral("Über den Leveleditor"),
                           QStringLiteral("<b>%1</b><p>Levels für Virelda zeichnen, prüfen und ausprobieren.</p>"
                                          "<p>Linke Maustaste: mit dem gewählten Objekt zeichnen; rechte Maustaste: "
                                          "Feld bearbeiten. Strg + Mausrad vergrößert und verkleinert.</p>")
                               .arg(ProgramName));
    });

    QToolBar* fileBar = addToolBar(QStringLiteral("Level"));
    fileBar->setObjectName(QStringLiteral("levelBar"));
    fileBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fileBar->addActions({m_newAction, m_openAction, m_saveAction});
    fileBar->addSeparator();
    fileBar->addActions({m_undoAction, m_redoAction});
    fileBar->addSeparator();
    fileBar->addWidget(timeBox);
    fileBar->addSeparator();
    fileBar->addActions({m_checkAction, m_playAction});
    addToolBarBreak();
    QToolBar* toolBar = addToolBar(QStringLiteral("Werkzeuge"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions(m_tools->actions());
    toolBar->addSeparator();
    toolBar->addActions({m_zoomInAction, m_zoomOutAction});
    toolBar->addSeparator();
    toolBar->addActions({m_gridAction, m_linksAction});

    // The cell under the mouse on the left (a passing message covers it for a moment), what
    // the next click does and the zoom on the right.
    m_cellLabel = new QLabel(this);
    m_promptLabel = new QLabel(this);
    m_promptLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #503090;"));
    m_zoomLabel = new QLabel(this);
    statusBar()->addWidget(m_cellLabel, 1);
    statusBar()->addPermanentWidget(m_promptLabel);
    statusBar()->addPermanentWidget(m_zoomLabel);
    auto showZoom = [this](int size) { m_zoomLabel->setText(QStringLiteral("%1 Pixel je Feld").arg(size)); };
    showZoom(view->cellSize());
    connect(m_mapArea, &MapArea::zoomChanged, this, showZoom);
    connect(view, &MapView::cellHovered, m_cellLabel, &QLabel::setText);
    connect(view, &MapView::prompt, m_promptLabel, &QLabel::setText);
}

void EditorWindow::updateTitle()
{
    setWindowTitle(levelName() + QStringLiteral("[*] \u2013 ") + ProgramName);
    setWindowModified(m_document.isModified());
}

QString EditorWindow::levelName() const
{
    return m_document.path().isEmpty() ? QStringLiteral("Neues Level") : QFileInfo(m_document.path()).fileName();
}

void EditorWindow::updateTimeBoxes()
{
    const LevelDesign& design = m_document.design();
    // A file may give any two-character number; the boxes widen to show what it says.
    const QSignalBlocker minutesBlocker(m_minutes);
    const QSignalBlocker secondsBlocker(m_seconds);
    m_minutes->setRange(std::min(0, int(design.minutes)), 99);
    m_seconds->setRange(std::min(0, int(design.seconds)), std::max(59, int(design.seconds)));
    m_minutes->setValue(design.minutes);
    m_seconds->setValue(design.seconds);
}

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
    statusBar()->showMessage(QStringLiteral("Neues Level: Wände zeichnen, Start und Ausgang setzen."), 5000);
}

bool EditorWindow::open()
{
    if (!maybeSave())
        return false;
    const QString path = chooseFile(QStringLiteral("Level öffnen"), false);
    return !path.isEmpty() && openFile(path);
}

bool EditorWindow::openFile(const QString& path)
{
    QString error;
    if (!m_document.open(path, error)) {
        QMessageBox::warning(this, ProgramName,
                             QStringLiteral("Das Level \u201E%1\u201C konnte nicht geöffnet werden:\n%2")
                                 .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    if (const auto& start = m_document.design().start)
        m_mapArea->showCell(*start);
    if (m_document.formNotes().empty())
        statusBar()->showMessage(QStringLiteral("%1 geöffnet.").arg(levelName()), 5000);
    else
        statusBar()->showMessage(QStringLiteral("%1 ist anders geschrieben, als das Spiel Level schreibt; "
                                                "beim Speichern wird die Datei umgeschrieben (siehe Prüfung).")
                                     .arg(levelName()),
                                 15000);
    return true;
}

bool EditorWindow::save()
{
    if (m_document.path().isEmpty())
        return saveAs();
    return saveTo(m_document.path());
}

bool EditorWindow::saveAs()
{
    const QString path = chooseFile(QStringLiteral("Level speichern unter"), true);
    return !path.isEmpty() && saveTo(path);
}

bool EditorWindow::saveTo(const QString& path)
{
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
    if (!m_document.save(path, error)) {
        QMessageBox::warning(this, ProgramName,
                             QStringLiteral("Das Level \u201E%1\u201C konnte nicht gespeichert werden:\n%2")
                                 .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("%1 gespeichert.").arg(levelName()), 5000);
    return true;
}

void EditorWindow::runCheck()
{
    if (checkRunning())
        return;
    m_checkPanel->showRunning();
    m_checkedRevision = m_document.revision();
    m_resultShown = false;
    m_checkWatcher.setFuture(QtConcurrent::run([design = m_document.design()] { return checkDesign(design); }));
}

void EditorWindow::showCheckResult()
{
    if (m_document.revision() != m_checkedRevision) {
        m_checkPanel->showOutdated();
        return;
    }
    const EditorCheck& result = m_checkWatcher.result();
    m_checkPanel->showResult(result);
    m_resultShown = true;
    if (m_checkPanel->routeWanted())
        mapView()->setRoute(result.route, result.bombsSet);
    statusBar()->showMessage(QString::fromStdString(result.headline), 8000);
}

frmMain* EditorWindow::play()
{
    if (!m_playFolder.isValid()) {
        QMessageBox::warning(this, ProgramName,
                             QStringLiteral("Kein Ordner für das Probespiel: %1").arg(m_playFolder.errorString()));
        return nullptr;
    }
    // The game loads levels from files only, so the level goes into a file of its own.
    const QString path = m_playFolder.filePath(m_document.path().isEmpty() ? QStringLiteral("Neues Level.lev")
                                                                           : QFileInfo(m_document.path()).fileName());
    const std::string bytes = m_document.levelBytes();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        QMessageBox::warning(
            this, ProgramName,
            QStringLiteral("Das Level konnte nicht für das Spiel gespeichert werden:\n%1").arg(file.errorString()));
        return nullptr;
    }
    file.close();

    if (m_game && m_game->hasEnded()) {
        m_game->deleteLater();
        m_game = nullptr;
    }
    if (!m_game) {
        auto* window = new frmMain();
        // Closing the game ends the try, not the editor. A rule may still be waiting inside
        // the window's own event loop, so it goes once control is back in the editor's loop.
        window->endProgram = [window](bool) {
            window->hide();
            window->deleteLater();
        };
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
    game->chooseLevelFile = [path, dialog = m_gameFileDialog,
                             asked = false](const frmMain::LevelFileRequest& request) mutable {
        if (asked)
            return dialog(request);
        asked = true;
        return path;
    };
    QTimer::singleShot(0, game, [game] { game->newGame(); });
    return game;
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    if (m_game)
        m_game->close();
    event->accept();
}

} // namespace virelda::editor
