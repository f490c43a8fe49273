// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSetPanel.h"

#include "LevelFile.h"
#include "LevelFileDialog.h"
#include "LevelForm.h"
#include "LevelsFolder.h"
#include "TimeText.h"
#include "VerdictText.h"
#include "WindowTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoCommand>
#include <QVBoxLayout>

namespace virelda::editor {
namespace {

// Column order matches the header labels set in the constructor, so each value indexes both the
// header section and the item's text.
enum Column { NameColumn, TimeColumn, VerdictColumn };
// Each row keeps its level's full path under this role; rows hold only the entries of one
// LevelSet, in the same order.
constexpr int PathRole = Qt::UserRole;

// The list checks every level of a folder, one after the other, while the designer works:
// a search that would need more gives up and says so, where Prüfen (F5) searches on.
levelcheck::CheckOptions listCheckOptions()
{
    // Starts from the default options and lowers only the two limits below.
    levelcheck::CheckOptions options;
    // The list gives up after 500,000 states or 128 MiB (128 << 20 = 134,217,728 bytes) per level.
    options.limits.maxStates = 500'000;
    options.limits.maxBytes = std::size_t(128) << 20;
    return options;
}

// A deleted level lies in the trash until the step is undone; undone, it goes back to its
// place, and the trash forgets it.
class RemoveCommand : public QUndoCommand {
public:
    // The text shown on the undo button's tooltip names only the file, such as "03 Kellergang.lev
    // löschen".
    RemoveCommand(LevelSetPanel& panel, QString path, QString trashPath)
        : QUndoCommand(QStringLiteral("%1 löschen").arg(QFileInfo(path).fileName()))
        , m_panel(panel)
        , m_path(std::move(path))
        , m_trashPath(std::move(trashPath))
    { }

    // Undoing moves the file from trashPath back to its old path; nothing is overwritten, so a
    // file now standing at that path makes the undo fail with a warning.
    void undo() override
    {
        // The existence test comes first, so rename is only tried when the old path is free.
        if (QFileInfo::exists(m_path) || !QFile::rename(m_trashPath, m_path)) {
            QMessageBox::warning(&m_panel, QStringLiteral("Levelordner"),
                                 QStringLiteral("\u201E%1\u201C lässt sich nicht aus dem Papierkorb zurückholen.")
                                     .arg(QFileInfo(m_path).fileName()));
            return;
        }
        // The trash's note on where the file came from: "<trash>/files/NAME" has "<trash>/info/NAME.trashinfo".
        const QFileInfo inTrash(m_trashPath);
        // Goes from the file's folder up one level into the sibling info folder; a failing remove
        // is not reported.
        QFile::remove(inTrash.dir().filePath(QStringLiteral("../info/%1.trashinfo").arg(inTrash.fileName())));
        // Refresh rereads the folder before the selection is set, because setCurrentPath only
        // finds paths the set already lists.
        m_panel.refresh();
        m_panel.setCurrentPath(m_path);
        emit m_panel.fileCameBack(m_path);
    }

    // QUndoStack::push calls redo once at once; that first call only clears m_first, since
    // removeCurrent has already trashed the file.
    void redo() override
    {
        if (m_first) {
            m_first = false; // the panel has just deleted it
            return;
        }
        QString error;
        // On a later redo the level is looked up again by path, as renumbering or other changes
        // may have moved its index; a file no longer in the set is left alone.
        const int index = m_panel.levels().indexOf(m_path);
        // remove writes the new trash location into m_trashPath, so the following undo restores
        // from where the file went this time.
        if (index >= 0 && m_panel.levels().remove(index, m_trashPath, error)) {
            m_panel.refresh();
            // An empty new path tells listeners that the file is gone, the same form removeCurrent
            // uses.
            emit m_panel.filesMoved(QHash<QString, QString>{{m_path, QString()}});
        }
    }

private:
    LevelSetPanel& m_panel;
    QString m_path;
    QString m_trashPath;
    bool m_first = true;
};

// Reads a level's file through readLevelFile, with the path in the local file name encoding; on
// failure ok is false, the bytes are empty and the error text is dropped.
QByteArray readBytes(const QString& path, bool& ok)
{
    std::string bytes, error;
    ok = readLevelFile(QFile::encodeName(path).toStdString(), bytes, error);
    return ok ? QByteArray(bytes.data(), qsizetype(bytes.size())) : QByteArray();
}

} // namespace

// The watcher is parented to the panel and is deleted with it.
LevelSetPanel::LevelSetPanel(QWidget* parent)
    : QWidget(parent)
    , m_folderWatcher(new QFileSystemWatcher(this))
    , m_check(&m_pool)
{
    // The object names give the panel, list, undo button, play button and hint fixed names to be
    // found by.
    setObjectName(QStringLiteral("levelSetPanel"));
    // One check at a time: the editor's own check keeps the other core.
    m_pool.setMaxThreadCount(1);

    auto* layout = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout;
    m_folderLabel = new QLabel(this);
    // The folder path can be selected and copied, but not edited.
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folderLabel->setMinimumWidth(60);
    // The label takes the room the row leaves it and shortens the path to fit.
    m_folderLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The filter redraws the shortened path whenever the label changes size, see eventFilter.
    m_folderLabel->installEventFilter(this);
    folderRow->addWidget(m_folderLabel, 1);
    m_folderButton = new QToolButton(this);
    m_folderButton->setText(QStringLiteral("Ordner …"));
    m_folderButton->setToolTip(QStringLiteral("Einen anderen Levelordner zeigen"));
    folderRow->addWidget(m_folderButton);
    layout->addLayout(folderRow);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("levelList"));
    m_list->setHeaderLabels({QStringLiteral("Level"), QStringLiteral("Zeit"), QStringLiteral("Prüfung")});
    // Rows are flat level entries, so no tree branch decoration is drawn.
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    // Only the name column stretches; time and verdict take the width of their text.
    m_list->header()->setStretchLastSection(false);
    // A level is dragged to its new place in the list; the drop renumbers the files.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDropIndicatorShown(true);
    // The list's own key events and its viewport's drop events both pass through eventFilter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(VerdictColumn, QHeaderView::ResizeToContents);
    layout->addWidget(m_list, 1);

    // Two rows of buttons, so that the panel stays narrow: open and copy with the way up,
    // rename and delete with the way down.
    auto* buttons = new QGridLayout;
    // Creates a push button with its tooltip at the given grid cell; the arrow buttons are tool
    // buttons placed separately in column 2.
    auto button = [&](const QString& text, const QString& tip, int row, int column) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(tip);
        buttons->addWidget(b, row, column);
        return b;
    };
    m_open = button(QStringLiteral("Öffnen"), QStringLiteral("Das Level im Editor öffnen (Doppelklick)"), 0, 0);
    m_duplicate =
        button(QStringLiteral("Kopie"), QStringLiteral("Eine Kopie des Levels gleich dahinter anlegen"), 0, 1);
    m_rename = button(QStringLiteral("Umbenennen …"), QStringLiteral("Dem Level einen anderen Namen geben"), 1, 0);
    m_remove = button(QStringLiteral("Löschen …"), QStringLiteral("Die Leveldatei löschen"), 1, 1);
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip(QStringLiteral("Das Level einen Platz nach vorn (Nummer vor dem Dateinamen; Alt+\u2191 oder "
                                    "mit der Maus ziehen)"));
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip(QStringLiteral("Das Level einen Platz nach hinten (Nummer vor dem Dateinamen; Alt+\u2193 "
                                      "oder mit der Maus ziehen)"));
    buttons->addWidget(m_up, 0, 2);
    buttons->addWidget(m_down, 1, 2);
    // The undo button starts disabled and follows canUndoChanged; its tooltip follows the text of
    // the next step to undo.
    m_undoButton = button(QStringLiteral("Rückgängig"), QString(), 2, 0);
    m_undoButton->setObjectName(QStringLiteral("levelSetUndo"));
    m_undoButton->setEnabled(false);
    m_playFolder = button(QStringLiteral("Ordner spielen"),
                          QStringLiteral("Die Level des Ordners der Reihe nach im Spiel spielen, vom ersten an: nach "
                                         "jedem Sieg beginnt das nächste, wie gespeichert"),
                          2, 1);
    m_playFolder->setObjectName(QStringLiteral("playFolder"));
    layout->addLayout(buttons);
    // Shown only while the shipped folder is on screen, see showFolder.
    m_hint = new QLabel(QStringLiteral("Die Level des Spiels lassen sich hier nur öffnen, spielen und kopieren: "
                                       "\u201EKopie\u201C legt das Level unter \u201E%1\u201C an.")
                            .arg(QString::fromUtf8(WindowText::OwnLevels)),
                        this);
    m_hint->setObjectName(QStringLiteral("readOnlyHint"));
    m_hint->setWordWrap(true);
    m_hint->hide();
    layout->addWidget(m_hint);

    // askName, confirmRemove and askFolder are replaceable members; each returns an empty string
    // or false when the user cancels.
    askName = [this](const QString& current) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("Level umbenennen"),
                                                   QStringLiteral("Neuer Name:"), QLineEdit::Normal, current, &ok);
        // A cancelled dialog gives an empty name, which renameCurrent takes as doing nothing; an
        // empty name typed and accepted is treated the same.
        return ok ? name : QString();
    };
    // open selects the longer question for a level that the editor has open at the moment.
    confirmRemove = [this](const QString& name, bool open) {
        const QString question =
            open ? QStringLiteral("Das Level \u201E%1\u201C ist im Editor geöffnet. Trotzdem in den Papierkorb "
                                  "legen?\nIm Editor bleibt es offen, als neues, ungespeichertes Level.")
                 : QStringLiteral("Das Level \u201E%1\u201C in den Papierkorb legen?\n"
                                  "\u201ERückgängig\u201C holt es zurück.");
        // No is the default button, so Enter alone keeps the level.
        return QMessageBox::question(this, QStringLiteral("Level löschen"), question.arg(name),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    askFolder = [this](const QString& start) {
        // The game's own file dialog: its side bar tells the game's levels from the player's
        // own, both folders called "levels", and it writes dates the German way.
        LevelFileDialog dialog(this,
                               {QStringLiteral("Levelordner wählen"), QString(), QString(), levelsFolder(), {}, {}});
        dialog.setDirectory(start);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // A cancelled dialog or one with no selection gives an empty path, which the folder button
        // ignores.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };

    connect(m_folderButton, &QToolButton::clicked, this, [this] {
        // The dialog opens in the folder shown now.
        const QString folder = askFolder(m_set.folder());
        if (folder.isEmpty())
            return;
        showFolder(folder);
        emit folderChosen(folder);
    });
    // itemActivated covers double click and Enter on a row.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { openCurrent(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(m_open, &QPushButton::clicked, this, &LevelSetPanel::openCurrent);
    connect(m_duplicate, &QPushButton::clicked, this, &LevelSetPanel::duplicateCurrent);
    connect(m_rename, &QPushButton::clicked, this, &LevelSetPanel::renameCurrent);
    connect(m_remove, &QPushButton::clicked, this, &LevelSetPanel::removeCurrent);
    connect(m_up, &QToolButton::clicked, this, [this] { moveCurrent(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { moveCurrent(1); });
    connect(m_undoButton, &QPushButton::clicked, &m_undo, &QUndoStack::undo);
    connect(m_playFolder, &QPushButton::clicked, this, &LevelSetPanel::playFolderRequested);
    connect(&m_undo, &QUndoStack::canUndoChanged, m_undoButton, &QPushButton::setEnabled);
    connect(&m_undo, &QUndoStack::undoTextChanged, m_undoButton,
            [this](const QString& text) { m_undoButton->setToolTip(text); });
    // The result belongs to m_checking and m_checkingKey, set when the check started; the cache is
    // filled by content hash, and the row is looked up again by path, because the list may have
    // been refilled or reordered while the check ran.
    connect(&m_check, &CheckController::finished, this, [this](const EditorCheck& result) {
        const SetCheck check{m_checkingKey, shortVerdict(result.verdict), QString::fromStdString(result.headline),
                             result.verdict};
        m_known.insert(check.key, check);
        const int row = m_set.indexOf(m_checking);
        m_checking.clear();
        // A level removed meanwhile has no row; its result is still kept in the cache.
        if (row >= 0)
            showCheck(row, check);
        // Each finished check starts the next waiting one, so only one check runs at a time.
        startNextCheck();
    });
    // Levels saved or removed from elsewhere show up by themselves.
    connect(m_folderWatcher, &QFileSystemWatcher::directoryChanged, this, &LevelSetPanel::refresh);
    // A level written in place shows its new time and verdict.
    connect(m_folderWatcher, &QFileSystemWatcher::fileChanged, this, &LevelSetPanel::refresh);
    // With the list still empty, every button that needs a chosen level starts disabled.
    updateButtons();
}

LevelSetPanel::~LevelSetPanel() = default;

void LevelSetPanel::showFolder(const QString& folder)
{
    // Only one folder is watched at a time; the old one is dropped before the new one is added.
    if (!m_folderWatcher->directories().isEmpty())
        m_folderWatcher->removePaths(m_folderWatcher->directories());
    // A path that is not an existing directory is shown but not watched.
    if (QFileInfo(folder).isDir())
        m_folderWatcher->addPath(folder);
    m_set.setFolder(folder);
    // The steps of one folder make no sense in another.
    m_undo.clear();
    // The shipped folder counts as read-only when both paths resolve to the same canonical path,
    // so different spellings of one folder still match.
    m_readOnly = !m_shippedFolder.isEmpty() &&
                 QFileInfo(folder).canonicalFilePath() == QFileInfo(m_shippedFolder).canonicalFilePath();
    m_hint->setVisible(m_readOnly);
    m_folderLabel->setToolTip(QDir::toNativeSeparators(folder));
    showFolderPath();
    fill();
}

// The folder's path as far as it fits, its end kept: "…/share/virelda/levels".
void LevelSetPanel::showFolderPath()
{
    const QString path = QDir::toNativeSeparators(m_set.folder());
    // ElideLeft drops the beginning of the path and keeps the folder's own name visible at the
    // right end.
    m_folderLabel->setText(m_folderLabel->fontMetrics().elidedText(path, Qt::ElideLeft, m_folderLabel->width()));
}

bool LevelSetPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Falls through after redrawing, so the label still receives its resize event.
    if (watched == m_folderLabel && event->type() == QEvent::Resize)
        showFolderPath();
    if (watched == m_list && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // Alt+↑ and Alt+↓ move the chosen level as ▲ and ▼ do; the plain arrows still walk the list.
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Alt with no other modifier matches; Shift+Alt or Ctrl+Alt arrows pass on.
        if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Accepting ShortcutOverride keeps any shortcut of the window from taking the key, so
            // it arrives at the list as a KeyPress.
            event->accept();
            // Only the KeyPress moves the level, so one press moves it one place, not two.
            if (event->type() == QEvent::KeyPress)
                moveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::Drop) {
        // The list never moves its rows itself: the files are renumbered, and the list is read anew.
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == m_list) {
            // IgnoreAction with an accepted event ends the drag without the view moving or
            // removing any row itself.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            moveCurrentTo(dropGapAt(drop->position().toPoint()));
        } else {
            // Drops from outside the list are refused and never reach the view.
            drop->ignore();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the gap in front of which the dragged level should land: 0 is before the first row,
// size() after the last.
int LevelSetPanel::dropGapAt(const QPoint& point) const
{
    const QModelIndex index = m_list->indexAt(point);
    if (!index.isValid())
        return point.y() < 0 ? 0 : m_set.size();
    const QRect row = m_list->visualRect(index);
    // A point in the lower half of a row means the gap after it: with rows 20 pixels high, y = 35
    // lies in row 1, whose centre is at y = 29, so the gap is 2.
    return index.row() + (point.y() >= row.center().y() ? 1 : 0);
}

void LevelSetPanel::moveCurrentTo(int gap)
{
    // The dragged row is the current one, since a drag starts from the row under the mouse.
    const int index = currentIndex();
    if (index < 0)
        return;
    // The gaps before and after the level itself leave it where it is.
    moveCurrent(gap > index ? gap - 1 - index : gap - index);
}

void LevelSetPanel::refresh()
{
    // The current path is taken before reload, while the index still refers to the old list.
    const QString current = m_set.path(currentIndex());
    m_set.reload();
    fill();
    // If the level is gone after the reload, the path is not found and the selection stays as fill
    // left it.
    setCurrentPath(current);
}

void LevelSetPanel::setShippedFolders(const QString& shipped, const QString& own)
{
    m_shippedFolder = shipped;
    m_ownFolder = own;
    // Shows the current folder again, so that the read-only state and the hint follow the new
    // folder paths.
    showFolder(m_set.folder());
}

// The watched files are replaced on every fill, so only the levels listed now are watched.
void LevelSetPanel::watchFiles()
{
    if (!m_folderWatcher->files().isEmpty())
        m_folderWatcher->removePaths(m_folderWatcher->files());
    QStringList paths;
    for (int i = 0; i < m_set.size(); ++i)
        paths << m_set.path(i);
    if (!paths.isEmpty())
        m_folderWatcher->addPaths(paths);
}

// Rebuilds every row from the set and queues all levels for a new check; callers reload or change
// the set first.
void LevelSetPanel::fill()
{
    // Watching the files again must come before clear, so edits to new files are already noticed.
    watchFiles();
    m_list->clear();
    for (int i = 0; i < m_set.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(NameColumn, m_set.entries()[i].name);
        item->setToolTip(NameColumn, m_set.entries()[i].fileName);
        item->setData(NameColumn, PathRole, m_set.path(i));
        // The time records come first: reading them costs nothing.
        bool ok = false;
        const QByteArray bytes = readBytes(m_set.path(i), ok);
        if (ok) {
            LevelFileReader reader(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            // A level with no time record shows the time for 0 minutes and 0 seconds.
            item->setText(TimeColumn,
                          QString::fromStdString(timeText(reader.minutes().value_or(0), reader.seconds().value_or(0))));
        }
        // "…" marks a verdict not known yet; startNextCheck or a cached result replaces it.
        item->setText(VerdictColumn, ok ? QStringLiteral("…") : QStringLiteral("nicht lesbar"));
    }
    updateButtons();
    queueChecks();
}

void LevelSetPanel::queueChecks()
{
    // Any waiting list from before is replaced, since row numbers and paths may have changed.
    m_waiting.clear();
    for (int i = 0; i < m_set.size(); ++i)
        m_waiting.push_back(m_set.path(i));
    // While a check runs, its finished handler starts the next waiting path instead.
    if (!m_check.isRunning())
        startNextCheck();
}

void LevelSetPanel::startNextCheck()
{
    // Works through the waiting paths until one needs a real check; at most one check is started
    // per call.
    while (!m_waiting.isEmpty()) {
        const QString path = m_waiting.takeFirst();
        const int row = m_set.indexOf(path);
        bool ok = false;
        const QByteArray bytes = readBytes(path, ok);
        // Paths gone from the set since they were queued, and files that cannot be read, are
        // skipped.
        if (row < 0 || !ok)
            continue;
        // Results are cached by the SHA-1 of the file's bytes, so a renamed or renumbered level
        // with unchanged contents is not checked again.
        const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        if (const auto known = m_known.constFind(key); known != m_known.constEnd()) {
            showCheck(row, *known);
            continue;
        }
        const std::string notLevel = notALevelReason(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        // Files that are not levels get "kein Level" and are cached right away without a search.
        if (!notLevel.empty()) {
            const SetCheck check{key, QStringLiteral("kein Level"), QString::fromStdString(notLevel), Verdict::NoStart};
            m_known.insert(key, check);
            showCheck(row, check);
            continue;
        }
        m_checking = path;
        m_checkingKey = key;
        m_list->topLevelItem(row)->setText(VerdictColumn, QStringLiteral("prüfe …"));
        // The bytes are captured by value, so the check works on the contents read here, whatever
        // happens to the file afterwards.
        m_check.start([bytes] {
            return [bytes](CheckRun& run) {
                const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
                levelcheck::CheckOptions options = listCheckOptions();
                // The run's cancel flag is handed to the search limits, so the controller can stop
                // a running check.
                options.limits.cancel = &run.cancel;
                return checkDesign(levelDesign(parseLevelFile(text)), options, false);
            };
        });
        return;
    }
}

void LevelSetPanel::showCheck(int row, const SetCheck& check)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    // A row beyond the list gives a null item, and then nothing is shown.
    if (!item)
        return;
    item->setText(VerdictColumn, check.verdict);
    item->setToolTip(VerdictColumn, check.details);
    item->setForeground(VerdictColumn, verdictColour(check.kind));
}

int LevelSetPanel::currentIndex() const
{
    // Returns −1 when no row is current.
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

void LevelSetPanel::setCurrentPath(const QString& path)
{
    const int row = m_set.indexOf(path);
    if (row >= 0)
        m_list->setCurrentItem(m_list->topLevelItem(row));
}

void LevelSetPanel::updateButtons()
{
    const bool chosen = currentIndex() >= 0;
    // A folder counts as writable only if the set says so and it is not the shipped folder.
    const bool writable = m_set.isWritable() && !m_readOnly;
    m_open->setEnabled(chosen);
    // In the shipped folder copying stays possible, because duplicateCurrent then copies into the
    // player's own folder.
    m_duplicate->setEnabled(chosen && (writable || m_readOnly));
    m_rename->setEnabled(chosen && writable);
    m_remove->setEnabled(chosen && writable);
    // ▲ is off on the first row and ▼ on the last, so moveCurrent is never asked to move past
    // either end.
    m_up->setEnabled(chosen && writable && currentIndex() > 0);
    m_down->setEnabled(chosen && writable && currentIndex() < m_set.size() - 1);
    // Dragging rows is allowed only where the files may be renumbered.
    m_list->setDragEnabled(writable);
    m_playFolder->setEnabled(m_set.size() > 0);
}

void LevelSetPanel::fail(const QString& what, const QString& error)
{
    // The warning puts the failed action first and the set's reason on a line below.
    QMessageBox::warning(this, QStringLiteral("Levelordner"), what + QStringLiteral(":\n") + error);
}

void LevelSetPanel::openCurrent()
{
    if (currentIndex() >= 0)
        emit openRequested(m_set.path(currentIndex()));
}

void LevelSetPanel::duplicateCurrent()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    // The shipped folder is never written to: the copy goes to the player's own folder instead.
    if (m_readOnly) {
        copyToOwnFolder(index);
        return;
    }
    QString newPath, error;
    QHash<QString, QString> renamed;
    if (!m_set.duplicate(index, newPath, renamed, error)) {
        fail(QStringLiteral("Die Kopie konnte nicht angelegt werden"), error);
        return;
    }
    fill();
    setCurrentPath(newPath);
    // renamed is empty when no place number had to shift, and then nothing is emitted.
    if (!renamed.isEmpty())
        emit filesMoved(renamed);
}

void LevelSetPanel::copyToOwnFolder(int index)
{
    QDir own(m_ownFolder);
    // Creates the player's own folder and any missing parents; a failure ends the copy with a
    // message.
    if (!own.mkpath(QStringLiteral("."))) {
        fail(QStringLiteral("Die Kopie konnte nicht angelegt werden"),
             QStringLiteral("Der Ordner \u201E%1\u201C lässt sich nicht anlegen.").arg(m_ownFolder));
        return;
    }
    const QString name = m_set.entries()[index].name;
    QString target = own.filePath(name + QStringLiteral(".lev"));
    // Finds a free name: "Kellergang.lev", then "Kellergang 2.lev", "Kellergang 3.lev" and so on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = own.filePath(QStringLiteral("%1 %2.lev").arg(name).arg(n));
    QString error;
    if (!LevelSet::copyLevel(m_set.path(index), target, error)) {
        fail(QStringLiteral("Die Kopie konnte nicht angelegt werden"), error);
        return;
    }
    // The panel switches to the own folder so that the new copy can be selected and shown.
    showFolder(m_ownFolder);
    setCurrentPath(target);
    emit folderChosen(m_ownFolder);
}

void LevelSetPanel::renameCurrent()
{
    const int index = currentIndex();
    // Renaming is not offered in the shipped folder; the check stays here for calls that bypass
    // the button.
    if (index < 0 || m_readOnly)
        return;
    const QString oldPath = m_set.path(index);
    const QString name = askName(m_set.entries()[index].name);
    if (name.isEmpty())
        return;
    QString newPath, error;
    if (!m_set.rename(index, name, newPath, error)) {
        fail(QStringLiteral("Das Level konnte nicht umbenannt werden"), error);
        return;
    }
    fill();
    setCurrentPath(newPath);
    // Keeping the same name leaves the path as it was, and then nothing is emitted.
    if (newPath != oldPath)
        emit filesMoved(QHash<QString, QString>{{oldPath, newPath}});
}

void LevelSetPanel::removeCurrent()
{
    const int index = currentIndex();
    if (index < 0 || m_readOnly)
        return;
    const QString oldPath = m_set.path(index);
    // Both paths are made absolute and cleaned before comparing, so relative or redundant
    // spellings of the open file still count as open.
    const bool open = !m_openPath.isEmpty() && QDir::cleanPath(QFileInfo(m_openPath).absoluteFilePath()) ==
                                                   QDir::cleanPath(QFileInfo(oldPath).absoluteFilePath());
    if (!confirmRemove(m_set.entries()[index].fileName, open))
        return;
    QString trashPath, error;
    if (!m_set.remove(index, trashPath, error)) {
        fail(QStringLiteral("Das Level konnte nicht gelöscht werden"), error);
        return;
    }
    fill();
    // Selects the level now at the removed place, or the last level when the removed one was last.
    if (m_set.size() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::min(index, m_set.size() - 1)));
    // Pushing calls RemoveCommand::redo at once, which only marks that first call as done.
    m_undo.push(new RemoveCommand(*this, oldPath, trashPath));
    emit filesMoved(QHash<QString, QString>{{oldPath, QString()}});
}

void LevelSetPanel::moveCurrent(int places)
{
    const int index = currentIndex();
    if (index < 0 || m_readOnly)
        return;
    const QString moving = m_set.path(index);
    QHash<QString, QString> renamed;
    QString error;
    if (!m_set.move(index, places, renamed, error)) {
        fail(QStringLiteral("Die Reihenfolge konnte nicht geändert werden"), error);
        return;
    }
    fill();
    // The moved file's path changes with its place number; if it kept its name, renamed has no
    // entry for it and the old path is used.
    setCurrentPath(renamed.value(moving, moving));
    if (!renamed.isEmpty())
        emit filesMoved(renamed);
}

} // namespace virelda::editor
