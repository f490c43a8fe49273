// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelGenDialog.h"

#include "LevelLayout.h"
#include "SafeSave.h"
#include "Tiles.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <cmath>

namespace virelda::editor {

using namespace levelgen;

namespace {

constexpr int PreviewSide = 396; // the largest level at four pixels a cell

// Each special tile is tested before isOneWay and the tint, so the first test that matches decides
// its colour. A tile with no tint falls through to the same grey as an empty cell.
QColor previewColour(TileCode t)
{
    if (t == Tile::Wall)
        return QColor(0x20, 0x30, 0x9a);
    if (t == Tile::LightWall)
        return QColor(0x70, 0x90, 0xe0);
    if (t == Tile::Darkness)
        return QColor(0x10, 0x08, 0x18);
    if (t == Tile::Exit)
        return QColor(0xe0, 0x80, 0x10);
    if (t == Tile::Sign)
        return QColor(0xc0, 0xa0, 0xe8);
    if (t == Tile::Transporter)
        return QColor(0xf0, 0xf0, 0xf0);
    if (t == Tile::Bomb)
        return QColor(0xd0, 0x10, 0x10);
    if (isOneWay(t))
        return QColor(0x80, 0x80, 0x30);
    switch (tileInfo(t).tint) {
    case Tint::Green:
        return QColor(0x20, 0xb0, 0x30);
    case Tint::Red:
        return QColor(0xe0, 0x30, 0x30);
    case Tint::Violet:
        return QColor(0xa0, 0x40, 0xd0);
    case Tint::Blue:
        return QColor(0x30, 0x60, 0xf0);
    // Untinted tiles leave the switch and take the grey below.
    case Tint::None:
        break;
    }
    return QColor(0xb8, 0xb8, 0xb8);
}

QPixmap previewOf(const LevelDesign& design, int width, int height)
{
    // The scale is a whole number, so the image fits inside the square label: a 40 × 30 level
    // gives 396 / 40 = 9 pixels a cell, an image of 360 × 270. Should the longer side ever exceed
    // 396, the division gives 0, and max keeps it at one pixel.
    const int scale = std::max(1, PreviewSide / std::max(width, height));
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(QColor(0xb8, 0xb8, 0xb8));
    QPainter painter(&image);
    // Design coordinates start at 1, so cell (x, y) is painted at ((x − 1) · scale, (y − 1) ·
    // scale).
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x) {
            const std::optional<LevelObject>& object = design.object(x, y);
            QColor colour = object ? previewColour(object->tile) : QColor(0xb8, 0xb8, 0xb8);
            // The start cell is drawn yellow over whatever object lies on it.
            if (design.start && design.start->x == x && design.start->y == y)
                colour = QColor(0xf8, 0xe8, 0x20);
            painter.fillRect((x - 1) * scale, (y - 1) * scale, scale, scale, colour);
        }
    return QPixmap::fromImage(image);
}

QString levelTimeText(int seconds)
{
    // Minutes, then seconds padded to two digits: 125 gives "2:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// The cancel flag and the draft counter sit behind shared pointers because each background run
// keeps its own reference to them.
LevelGenDialog::LevelGenDialog(QWidget* parent)
    : QDialog(parent)
    , m_cancelFlag(std::make_shared<std::atomic<bool>>(false))
    , m_draft(std::make_shared<std::atomic<int>>(0))
{
    setWindowTitle(QStringLiteral("Level erzeugen"));

    auto* form = new QFormLayout;
    m_difficulty = new QSpinBox(this);
    m_difficulty->setRange(1, 10);
    m_difficulty->setValue(5);
    m_difficulty->setToolTip(QStringLiteral("1 ist ein Spaziergang, 9 so schwer wie die letzten Level des Spiels"));
    form->addRow(QStringLiteral("&Schwierigkeit (1–10):"), m_difficulty);

    auto* size = new QHBoxLayout;
    m_width = new QSpinBox(this);
    m_width->setRange(MinWidth, MaxSide);
    m_width->setValue(40);
    m_height = new QSpinBox(this);
    m_height->setRange(MinHeight, MaxSide);
    m_height->setValue(30);
    size->addWidget(m_width);
    size->addWidget(new QLabel(QStringLiteral("×"), this));
    size->addWidget(m_height);
    size->addStretch();
    form->addRow(QStringLiteral("Größe (Spalten × Zeilen):"), size);

    auto* kinds = new QGridLayout;
    int k = 0;
    // One check box for each object kind, two to a row: k = 0 goes to (0, 0), k = 1 to (0, 1) and
    // k = 2 to (1, 0). All start checked, so every kind is asked for at first.
    for (const ObjectKind kind : kAllObjectKinds) {
        auto* box = new QCheckBox(QString::fromUtf8(kindTitle(kind)), this);
        box->setChecked(true);
        kinds->addWidget(box, k / 2, k % 2);
        m_kinds.push_back({kind, box});
        ++k;
    }
    form->addRow(QStringLiteral("Objekte:"), kinds);

    auto* seedRow = new QHBoxLayout;
    m_seed = new QSpinBox(this);
    // options() widens the seed to 64 bits. The seed shown here stays within the int range of a
    // spin box.
    m_seed->setRange(1, 999'999'999);
    m_seed->setValue(1);
    m_reroll = new QPushButton(QStringLiteral("Neu &würfeln"), this);
    m_reroll->setToolTip(QStringLiteral("Ein anderer Startwert: ein anderes Level mit denselben Einstellungen"));
    seedRow->addWidget(m_seed);
    seedRow->addWidget(m_reroll);
    seedRow->addStretch();
    form->addRow(QStringLiteral("Startwert:"), seedRow);

    m_preview = new QLabel(this);
    m_preview->setFixedSize(PreviewSide, PreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);

    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_progress = new QProgressBar(this);
    // The bar runs up to the default maximum number of drafts and shows the current draft's
    // number.
    m_progress->setRange(0, GeneratorOptions{}.maxDrafts);
    m_progress->setFormat(QStringLiteral("Entwurf %v"));
    m_cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);

    m_buttons = new QDialogButtonBox(this);
    // settingsChanged and runEnded reach this Open button as buttons().front(), so it must stay
    // the first button added.
    m_buttons->addButton(QStringLiteral("Ö&ffnen"), QDialogButtonBox::AcceptRole);
    m_folder = m_buttons->addButton(QStringLiteral("O&rdner erzeugen …"), QDialogButtonBox::ActionRole);
    m_folder->setToolTip(QStringLiteral("Einen Ordner mit Leveln steigender Schwierigkeit erzeugen, bereit für "
                                        "\u201EOrdner spielen\u201C"));
    m_buttons->addButton(QDialogButtonBox::Close);
    m_buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_status);
    left->addLayout(progressRow);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_buttons);

    // settingsChanged restarts this single-shot timer each time, so changes that come within 250
    // ms of each other lead to a single startRun.
    m_settle.setSingleShot(true);
    m_settle.setInterval(250);
    // The run writes the draft counter from another thread. The bar reads it here, on the GUI
    // thread, every 100 ms.
    m_progressTimer.setInterval(100);
    connect(&m_settle, &QTimer::timeout, this, &LevelGenDialog::startRun);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { m_progress->setValue(m_draft->load()); });
    connect(&m_watcher, &QFutureWatcher<GeneratedLevel>::finished, this, &LevelGenDialog::runEnded);
    for (QSpinBox* box : {m_difficulty, m_width, m_height, m_seed})
        connect(box, &QSpinBox::valueChanged, this, &LevelGenDialog::settingsChanged);
    for (const auto& [kind, box] : m_kinds)
        connect(box, &QCheckBox::toggled, this, &LevelGenDialog::settingsChanged);
    // The value drawn lies in [1, maximum). Setting it fires valueChanged and so starts a new run,
    // unless the draw happens to equal the current seed.
    connect(m_reroll, &QPushButton::clicked, this,
            [this] { m_seed->setValue(int(QRandomGenerator::global()->bounded(1, m_seed->maximum()))); });
    connect(m_cancel, &QPushButton::clicked, this, &LevelGenDialog::cancelRun);
    connect(m_folder, &QPushButton::clicked, this, &LevelGenDialog::makeFolder);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The default asks for a folder, then for a count from 2 to 50 (10 by default). Cancelling
    // either dialog returns an empty pair, which makeFolder takes as cancelled.
    askFolder = [this]() -> std::pair<QString, int> {
        const QString folder =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner für die erzeugten Level"), QDir::homePath());
        if (folder.isEmpty())
            return {};
        bool ok = false;
        const int count = QInputDialog::getInt(
            this, QStringLiteral("Ordner erzeugen"),
            QStringLiteral("Wie viele Level? Die Schwierigkeit steigt von 1 bis %1.").arg(m_difficulty->value()), 10, 2,
            50, 1, &ok);
        return ok ? std::pair{folder, count} : std::pair<QString, int>{};
    };
    // The first run is started from here, so a preview appears without the user changing anything.
    settingsChanged();
}

LevelGenDialog::~LevelGenDialog()
{
    // The run is asked to stop and then awaited. The watcher and its future must not be destroyed
    // while the generator is still working.
    m_cancelFlag->store(true);
    m_watcher.waitForFinished();
}

GeneratorOptions LevelGenDialog::options() const
{
    GeneratorOptions o;
    o.difficulty = m_difficulty->value();
    o.width = m_width->value();
    o.height = m_height->value();
    o.seed = std::uint64_t(m_seed->value());
    // With no box checked, the mask stays 0. The cancel and progress fields keep their defaults;
    // startRun fills them in.
    o.kinds = 0;
    for (const auto& [kind, box] : m_kinds)
        if (box->isChecked())
            o.kinds |= kindBit(kind);
    return o;
}

void LevelGenDialog::setOptions(const GeneratorOptions& o)
{
    // Each value that really changes fires settingsChanged, so setting options leads to one new
    // run once the settle timer fires. QSpinBox clamps values outside its range.
    m_difficulty->setValue(o.difficulty);
    m_width->setValue(o.width);
    m_height->setValue(o.height);
    m_seed->setValue(int(o.seed));
    for (const auto& [kind, box] : m_kinds)
        box->setChecked(hasKind(o.kinds, kind));
}

void LevelGenDialog::settingsChanged()
{
    // The old level and the Open button are dropped at once, so a level made for earlier settings
    // is never handed out with the new ones.
    m_level.reset();
    m_buttons->buttons().front()->setEnabled(false);
    m_status->setText(QStringLiteral("Das Level wird erzeugt …"));
    // A run under way is cancelled rather than awaited. runEnded sees m_restart, throws the result
    // away and starts the settle timer again.
    if (m_watcher.isRunning()) {
        m_restart = true;
        m_cancelFlag->store(true);
        return;
    }
    m_settle.start();
}

void LevelGenDialog::startRun()
{
    if (m_watcher.isRunning()) {
        m_restart = true;
        m_cancelFlag->store(true);
        return;
    }
    m_restart = false;
    // Each run gets a new flag, because the last one may have been left true by a cancel.
    m_cancelFlag = std::make_shared<std::atomic<bool>>(false);
    m_draft->store(0);
    // The settings are kept as the run received them. showPreview needs the level's real width and
    // height, and the spin boxes may have changed since.
    m_runOptions = options();
    GeneratorOptions run = m_runOptions;
    run.cancel = m_cancelFlag.get();
    // The generator counts drafts from 0, and the bar shows them from 1: draft 0 reads "Entwurf
    // 1". This is called on the worker thread, hence the atomic.
    run.progress = [draft = m_draft](int d) { draft->store(d + 1); };
    m_progress->setValue(0);
    m_progress->setEnabled(true);
    m_cancel->setEnabled(true);
    m_progressTimer.start();
    // The flag and the counter are shared with the run, so that they outlive this dialog.
    m_watcher.setFuture(QtConcurrent::run([run, flag = m_cancelFlag, draft = m_draft] { return generateLevel(run); }));
}

void LevelGenDialog::runEnded()
{
    m_progressTimer.stop();
    m_progress->setValue(m_draft->load());
    m_cancel->setEnabled(false);
    m_progress->setEnabled(false);
    // The result belongs to outdated settings. It is not looked at, and a new run follows with the
    // settings as they are now.
    if (m_restart) {
        m_settle.start();
        return;
    }
    const GeneratedLevel result = m_watcher.result();
    if (result.cancelled) {
        m_status->setText(QStringLiteral("Abgebrochen. Eine Änderung der Einstellungen erzeugt ein neues Level."));
        return;
    }
    if (!result.ok) {
        m_preview->clear();
        m_status->setText(QString::fromStdString(result.error));
        return;
    }
    m_level = result;
    m_buttons->buttons().front()->setEnabled(true);
    const levelcheck::DifficultyFigures& d = result.difficulty;
    // Score to one decimal, the level time as m:ss, and the first-play estimate as tightness ×
    // level time, rounded: 0.6 and 150 s give 90 s.
    m_status->setText(QStringLiteral("Schwierigkeit %1, Levelzeit %2 (erstes Spiel etwa %3 s), %4 Objekte auf dem "
                                     "Weg. Vom Prüfer bestätigt: in der Zeit zu schaffen, jede Falle mit Schild.")
                          .arg(d.score, 0, 'f', 1)
                          .arg(levelTimeText(result.levelSeconds))
                          .arg(std::lround(d.tightness * result.levelSeconds))
                          .arg(d.objectsOnRoute));
    showPreview();
}

void LevelGenDialog::showPreview()
{
    if (m_level)
        m_preview->setPixmap(previewOf(m_level->design, m_runOptions.width, m_runOptions.height));
}

void LevelGenDialog::cancelRun()
{
    // Clearing m_restart makes runEnded report a cancel instead of starting again. The next change
    // of the settings starts a new run.
    m_restart = false;
    m_cancelFlag->store(true);
}

QString LevelGenDialog::writeFolder(const QString& folder, int count, QString& error)
{
    const QDir dir(folder);
    // A missing folder is created, along with any missing parents.
    if (!dir.exists() && !QDir().mkpath(folder)) {
        error = QStringLiteral("Der Ordner \u201E%1\u201C konnte nicht angelegt werden.").arg(folder);
        return {};
    }
    // Any existing .lev file refuses the whole folder, so nothing is overwritten and the folder
    // holds only this series.
    if (!dir.entryList({QStringLiteral("*.lev")}, QDir::Files).isEmpty()) {
        error = QStringLiteral("Im Ordner \u201E%1\u201C liegen schon Level. Bitte einen leeren Ordner wählen: "
                               "vorhandene Level werden nicht überschrieben.")
                    .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    const GeneratorOptions base = options();
    std::vector<GeneratorOptions> runs;
    for (int i = 0; i < count; ++i) {
        GeneratorOptions o = base;
        // Difficulty rises linearly from 1 to the dialog's value. With count 10 and difficulty 5,
        // level 1 gets 1, level 5 gets round(1 + 4 · 4 / 9) = 3, and level 10 gets 5. Each level
        // takes the next seed after the base.
        o.difficulty = count == 1 ? base.difficulty
                                  : int(std::lround(1.0 + (base.difficulty - 1.0) * double(i) / double(count - 1)));
        o.seed = base.seed + std::uint64_t(i);
        runs.push_back(o);
    }

    // The progress dialog is window-modal and only appears if the work lasts longer than 300 ms.
    QProgressDialog progress(QStringLiteral("Die Level werden erzeugt …"), QStringLiteral("Abbrechen"), 0, count, this);
    progress.setWindowTitle(QStringLiteral("Ordner erzeugen"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<int>>(0);
    QFutureWatcher<std::vector<GeneratedLevel>> watcher;
    // The local event loop keeps the progress dialog and the window responsive while this function
    // waits for the background task. It quits when the watcher reports that the task has finished.
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<std::vector<GeneratedLevel>>::finished, &loop, &QEventLoop::quit);
    // Cancel only sets the shared flag, which every generateLevel call sees through o.cancel.
    connect(&progress, &QProgressDialog::canceled, this, [cancel] { cancel->store(true); });
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&progress, done] { progress.setValue(done->load()); });
    poll.start(100);
    watcher.setFuture(QtConcurrent::run([runs, cancel, done] {
        std::vector<GeneratedLevel> levels;
        for (GeneratorOptions o : runs) {
            o.cancel = cancel.get();
            // A seed that gives no level at this size is followed by the next few.
            levels.push_back(generateLevel(o));
            for (int retry = 1; retry <= 4 && !levels.back().ok && !levels.back().cancelled; ++retry) {
                // Retries step by the series length, so they avoid the seeds the other levels
                // start with. With 10 levels and base seed 7, the first level tries 7, then 17,
                // 27, 37 and 47.
                o.seed += std::uint64_t(runs.size());
                levels.back() = generateLevel(o);
            }
            // The task stops at the first level that still fails, or was cancelled. That failure
            // is then the last element.
            if (!levels.back().ok)
                break;
            done->fetch_add(1);
        }
        return levels;
    }));
    loop.exec();
    poll.stop();
    progress.reset();

    const std::vector<GeneratedLevel> levels = watcher.result();
    // A cancel wins even if every level was made, and nothing is written.
    if (cancel->load()) {
        error = QStringLiteral("Abgebrochen: es wurde kein Level geschrieben.");
        return {};
    }
    // The failing level is the last one pushed, so its 1-based number is levels.size() and its
    // settings are at runs[levels.size() − 1].
    if (levels.size() < runs.size() || !levels.back().ok) {
        error =
            QStringLiteral("Level %1 (Schwierigkeit %2) ließ sich nicht erzeugen: %3 Es wurde kein Level geschrieben.")
                .arg(levels.size())
                .arg(runs[levels.size() - 1].difficulty)
                .arg(QString::fromStdString(levels.back().error));
        return {};
    }
    QString first;
    // Files are written only once every level exists. Names are padded to two digits: i = 0 gives
    // Level01.lev.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("Level%1.lev").arg(int(i) + 1, 2, 10, QLatin1Char('0')));
        const SaveResult saved = safeSave(QFile::encodeName(path).toStdString(), levels[i].bytes);
        // A failed save stops here, and the levels saved before it stay in the folder.
        if (!saved) {
            error = QStringLiteral("\u201E%1\u201C konnte nicht gespeichert werden: %2")
                        .arg(QFileInfo(path).fileName(), QString::fromStdString(saved.reason));
            return {};
        }
        if (first.isEmpty())
            first = path;
    }
    return first;
}

void LevelGenDialog::makeFolder()
{
    // An empty folder from askFolder means the user cancelled.
    const auto [folder, count] = askFolder();
    if (folder.isEmpty())
        return;
    QString error;
    const QString first = writeFolder(folder, count, error);
    if (first.isEmpty()) {
        m_status->setText(error);
        return;
    }
    m_status->setText(QStringLiteral("%1 Level in \u201E%2\u201C geschrieben, bereit für \u201EOrdner spielen\u201C.")
                          .arg(count)
                          .arg(QDir::toNativeSeparators(folder)));
    emit folderWritten(first);
}

} // namespace virelda::editor
