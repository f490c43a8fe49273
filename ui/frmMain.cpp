// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"
#include "WindowTexts.h"

#include "MessageBox.h"

#include "BandedPicture.h"
#include "Fonts.h"
#include "KeyCodes.h"
#include "LevelFileDialog.h"
#include "LevelOrder.h"
#include "LevelsFolder.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "StatusPanel.h"
#include "WindowLayout.h"
#include "frmHelp.h"
#include "frmSieg.h"
#include "frmTime.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace virelda {

namespace {
// The rules' waits as Qt timer intervals.
std::chrono::milliseconds interval(double seconds)
{
    return std::chrono::milliseconds(int(seconds * 1000.0 + 0.5));
}

const QColor StatusBackground(0x90, 0x98, 0xA0); // the grey of the status line, a shade of the marble

// Freed memory goes back to the system: the free pages inside the heap as well as its top,
// which malloc alone keeps for later.
void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Qt's own file dialog in German, as New game shows it. It lives only while it is open.
QString runLevelFileDialog(QWidget* parent, const frmMain::LevelFileRequest& request)
{
    QString chosen;
    {
        LevelFileDialog dialog(parent, request);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // The style keeps pictures of the dialog's combo boxes, scroll bars and headers, drawn at
    // the dialog's width, in Qt's pixmap cache for the rest of the game: a few hundred kB for a
    // dialog that is gone. The game's own windows draw theirs again when they need them.
    QPixmapCache::clear();
    // The dialog's folder model, its file-information thread and its views leave over half a
    // megabyte of freed memory in the heap. Once the loop turns again (the level has loaded by
    // then, if one was chosen), that memory goes back to the system instead of staying resident
    // for the rest of the game.
    QTimer::singleShot(0, [] { returnFreedMemory(); });
    return chosen;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(WindowText::text(WindowText::MainCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QIcon icon = gameWindowIcon();
    icon.addPixmap(loadPicture(desktopIconPath())); // for task switchers that show large icons
    setWindowIcon(icon);
    setFont(msSansSerif(8.25, true));
    setDesignedSize(this, 606, 388);
    setFocusPolicy(Qt::NoFocus);

    // Every picture the play area draws, loaded once.
    for (int code = 0; code < int(m_cellPictures.tiles.size()); ++code)
        m_cellPictures.tiles[std::size_t(code)] = loadPicture(tilePicturePath(code));
    for (int frame = 0; frame < WarpFrameCount; ++frame)
        m_cellPictures.warp[std::size_t(frame)] = loadPicture(warpFramePath(frame));
    for (int i = 0; i < int(m_keyPictures.size()); ++i)
        m_keyPictures[std::size_t(i)] = loadPicture(keySlotPath(i));

    buildControls();

    chooseLevelFile = [this](const LevelFileRequest& request) { return runLevelFileDialog(this, request); };

    centreOnScreen(this);
}

frmMain::~frmMain() = default;

void frmMain::buildControls()
{
    // The marble background, drawn 13 pixels above the window's top so that its divider runs
    // above the buttons.
    new BackgroundPicture(this, QStringLiteral("imgBack"), 0, -13, BandedPicture(loadImage(marbleBackgroundPath())));

    m_playArea = new PlayArea(this, m_cellPictures);
    m_playArea->onKey = [this](int key, Qt::KeyboardModifiers modifiers) { keyPressed(key, modifiers); };

    m_statusPanel = new StatusPanel(this, QStringLiteral("pnlStatus"), QRect(236, 240, 241, 21), StatusBackground);
    m_statusPanel->setFont(msSansSerif(9.75, true));
    m_statusPanel->setText(WindowText::text(WindowText::StatusAtStart));

    new PictureControl(this, QStringLiteral("Image1"), 40, 60, 99, 130, loadPicture(weaponsPanelPath()));
    new PictureControl(this, QStringLiteral("Image5"), 56, 104, 32, 32, loadPicture(bombIconPath()));
    m_bombCount = makeLabel(this, QStringLiteral("lblbombs"), WindowText::text(WindowText::BombsAtStart), 92, 112, 37,
                            21, msSansSerif(9.75), Qt::AlignHCenter);
    m_clockLabel = makeLabel(this, QStringLiteral("lblTime"), WindowText::text(WindowText::ClockAtStart), 60, 160, 57,
                             21, arial(12, true), Qt::AlignHCenter);
    new PictureControl(this, QStringLiteral("Image2"), 40, 196, 99, 37, loadPicture(marblePanelPath()));
    constexpr QPoint kKeySlots[] = {{44, 192}, {72, 204}, {104, 192}};
    for (int i = 0; i < 3; ++i)
        m_keySlots[std::size_t(i)] = new PictureControl(this, QStringLiteral("imgKeys%1").arg(i), kKeySlots[i].x(),
                                                        kKeySlots[i].y(), 32, 32, m_keyPictures[0]);

    struct PictureButton {
        const char* name;
        QString picture;
        QPoint at;
        const char* labelName;
        const char* caption;
        QRect label;
        void (frmMain::*click)();
    };
    const PictureButton buttons[] = {
        {"imgNewGame",
         newGameHeadPath(),
         {36, 328},
         "lblNewGame",
         WindowText::NewGame,
         {12, 364, 85, 13},
         &frmMain::newGame},
        {"imgHelp", helpBubblePath(), {136, 328}, "lblHelp", WindowText::Help, {112, 364, 85, 13}, &frmMain::showHelp},
        {"Image4", quitBladesPath(), {400, 328}, "lblQuit", WindowText::Quit, {364, 364, 109, 13}, &frmMain::quit},
    };
    for (const PictureButton& b : buttons) {
        auto* picture =
            new PictureControl(this, QString::fromLatin1(b.name), b.at.x(), b.at.y(), 32, 32, loadPicture(b.picture));
        picture->setCursor(Qt::PointingHandCursor);
        const auto click = b.click;
        picture->onClick = [this, click] { (this->*click)(); };
        makeLabel(this, QString::fromLatin1(b.labelName), QString::fromUtf8(b.caption), b.label.x(), b.label.y(),
                  b.label.width(), b.label.height(), msSansSerif(8.25), Qt::AlignHCenter);
    }

    // The maker's signature.
    new PictureControl(this, QStringLiteral("Image3"), 528, 332, 32, 32, loadPicture(emblemPath()));
    makeLabel(this, QStringLiteral("lblEin"), WindowText::text(WindowText::SignatureA), 488, 368, 0, 0,
              msSansSerif(8.25));
    // "Osmara" in the free bold font runs wider than designed: condensed, it ends a blank
    // before "Spiel".
    makeLabel(this, QStringLiteral("lblOsmara"), WindowText::text(WindowText::SignatureMaker), 516, 366, 0, 0,
              condensedToEndBefore(msSansSerif(9.75, true), WindowText::text(WindowText::SignatureMaker), 564 - 516));
    makeLabel(this, QStringLiteral("lblSpiel"), WindowText::text(WindowText::SignatureGame), 564, 368, 0, 0,
              msSansSerif(8.25));

    m_bombTimer = new QTimer(this);
    m_bombTimer->setObjectName(QStringLiteral("tmrBombTimer"));
    m_bombTimer->setInterval(interval(Timing::BombFuse));
    m_bombTimer->setSingleShot(true); // the explosion stops it first thing anyway
    connect(m_bombTimer, &QTimer::timeout, this, [this] { runRule([this] { m_game.Explode(); }); });

    m_statusTimer = new QTimer(this);
    m_statusTimer->setObjectName(QStringLiteral("StatusTimer"));
    m_statusTimer->setInterval(interval(Timing::StatusShown));
    m_statusTimer->setSingleShot(true); // it disables itself when it fires
    connect(m_statusTimer, &QTimer::timeout, this, [this] { setStatusText(""); });

    m_levelClock = new QTimer(this);
    m_levelClock->setObjectName(QStringLiteral("tmrGameTime"));
    m_levelClock->setInterval(interval(Timing::ClockTick));
    connect(m_levelClock, &QTimer::timeout, this, [this] {
        runRule([this] { m_game.ClockTick(); });
        // What play freed since the last tick (a sign's box, the pictures of an explosion, the
        // events of a burst of keys) leaves holes in the heap that malloc keeps; given back
        // here, the game holds what it uses, however the moments of the play fell.
        returnFreedMemory();
    });

    m_playArea->setFocus();
}

// A rule runs to its end unless the program ends meanwhile, which never returns into it.
template <class Rule> void frmMain::runRule(Rule&& rule)
{
    if (m_ended)
        return;
    ++m_ruleDepth;
    rule();
    --m_ruleDepth;
    if (m_ruleDepth == 0)
        showRecordsNotice();
}

// ---- The buttons ----

void frmMain::newGame()
{
    if (m_ended)
        return;
    RecordsRead records = m_records ? m_records->load() : RecordsRead{};
    tellSetAside(records.setAside);
    // After a restart the records know which level comes next.
    if (m_lastLevelFile.isEmpty())
        m_lastLevelFile = QFile::decodeName(levelToOffer(records.book).c_str());
    const LevelFileRequest request{
        WindowText::text(WindowText::LoadLevel),
        WindowText::text(WindowText::LevelFilter),
        QStringLiteral("lev"),
        levelsFolder(),
        m_lastLevelFile.isEmpty() ? WindowText::text(WindowText::LevelFilePattern) : m_lastLevelFile,
        std::move(records.book),
    };
    const QString path = chooseLevelFile ? chooseLevelFile(request) : QString();
    takeFocusBack();
    if (path.isEmpty() || m_ended) {
        if (m_ruleDepth == 0)
            showRecordsNotice(); // now that the dialog is closed
        return;                  // cancelled: nothing changes, not even a lost game's overlay
    }
    m_lastLevelFile = path;
    m_loadingFile = path;
    runRule([this, file = QFile::encodeName(path).toStdString()] { m_game.NewGame(file); });
}

void frmMain::keepRecords(const std::string& recordsPath)
{
    m_records = std::make_unique<RecordStore>(recordsPath);
}

void frmMain::showHelp()
{
    if (m_ended)
        return;
    frmHelp help(this);
    help.exec();
    takeFocusBack();
}

void frmMain::quit()
{
    close();
}

// After a window of its own has closed the main window is the active one again, with the
// keys going to the play area, also where no window manager hands the focus back.
void frmMain::takeFocusBack()
{
    if (m_ended)
        return;
    if (isVisible())
        activateWindow();
    m_playArea->setFocus();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    endTheProgram();
}

void frmMain::endTheProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    m_game.Abandon(); // an explosion waiting in its nested loop must not go on, not even in sleeps
    m_bombTimer->stop();
    m_statusTimer->stop();
    m_levelClock->stop();
    const bool insideRule = m_ruleDepth > 0 || QThread::currentThread()->loopLevel() > 1;
    if (endProgram) {
        endProgram(insideRule);
        return;
    }
    if (!insideRule) {
        QCoreApplication::exit(0);
        return;
    }
    // Leaving the nested loops would return into the waiting rule; the program ends here
    // instead. There is nothing to save.
    std::fflush(nullptr);
    std::_Exit(0);
}

// ---- Keys ----

void frmMain::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    keyPressed(event->key(), event->modifiers());
}

void frmMain::keyPressed(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const int code = windowsKeyCode(qtKey, modifiers);
    const bool counts = code == Key::Left || code == Key::Up || code == Key::Right || code == Key::Down ||
                        code == Key::B || code == Key::Space;
    if (counts && m_game.levelInPlay() && !m_game.state().InputLocked)
        ++m_presses;
    if (code != 0)
        runRule([this, code] { m_game.KeyDown(code); });
}

// ---- Host operations ----

void frmMain::setStatusText(const std::string& text)
{
    // Leading and trailing blanks go; other characters stay as the rules gave them.
    QString shown = fromUtf8(text);
    qsizetype first = 0;
    qsizetype last = shown.size();
    while (first < last && shown[first] == QLatin1Char(' '))
        ++first;
    while (last > first && shown[last - 1] == QLatin1Char(' '))
        --last;
    m_statusPanel->setText(shown.mid(first, last - first));
}

void frmMain::armStatusTimer()
{
    if (!m_ended)
        m_statusTimer->start(); // a new message gets its full two seconds
}

void frmMain::showKeys(bool green, bool red, bool violet)
{
    m_keySlots[0]->setPixmap(m_keyPictures[green ? 1 : 0]);
    m_keySlots[1]->setPixmap(m_keyPictures[red ? 2 : 0]);
    m_keySlots[2]->setPixmap(m_keyPictures[violet ? 3 : 0]);
}

void frmMain::setBombCount(const std::string& text)
{
    m_bombCount->setText(fromUtf8(text));
}

void frmMain::setTimeLabel(const std::string& text)
{
    m_clockLabel->setText(fromUtf8(text));
}

void frmMain::setLevelClockRunning(bool running)
{
    if (running && !m_ended)
        m_levelClock->start();
    else
        m_levelClock->stop();
}

void frmMain::setBombTimerRunning(bool running)
{
    if (running && !m_ended)
        m_bombTimer->start();
    else
        m_bombTimer->stop();
}

void frmMain::setViewCell(int cell, CellPicture picture)
{
    m_playArea->setCell(cell, picture);
}

void frmMain::repaintViewCellNow(int cell)
{
    m_playArea->repaintCellNow(cell);
}

void frmMain::showGameOverRectangle(int index)
{
    m_playArea->showGameOverRectangle(index);
}

void frmMain::showGameOverLabel()
{
    m_playArea->showGameOverLabel();
}

void frmMain::hideGameOver()
{
    m_playArea->hideGameOver();
}

void frmMain::showLevelTime(const std::string& timeText)
{
    if (m_ended)
        return;
    frmTime window(this);
    window.setTimeText(fromUtf8(timeText));
    window.exec();
    takeFocusBack();
}

void frmMain::showVictory()
{
    if (m_ended)
        return;
    frmSieg window(this);
    window.exec();
    takeFocusBack();
}

MessageResult frmMain::messageBox(const std::string& text, const std::string& title, MessageIcon icon,
                                  MessageButtons buttons)
{
    if (m_ended)
        return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    const MessageResult answer = showMessageBox(this, fromUtf8(text), fromUtf8(title), icon, buttons);
    takeFocusBack();
    return answer;
}

void frmMain::processEvents()
{
    if (!m_ended)
        QCoreApplication::processEvents();
}

void frmMain::waitProcessingEvents(double seconds)
{
    if (m_ended) {
        sleep(seconds);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(std::max(0, int(seconds * 1000.0 + 0.5))), &loop, &QEventLoop::quit);
    loop.exec();
}

void frmMain::sleep(double seconds)
{
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double frmMain::clockReading()
{
    return m_clock.reading();
}

void frmMain::seedRandom(double seed)
{
    m_random.seed(seed);
}

double frmMain::randomNumber()
{
    return m_random.next();
}

// ---- The player's records ----
// A record that cannot be saved changes nothing in the game: the player plays on, told once
// on the status line and once on standard error.

void frmMain::levelStarted(std::string_view levelBytes)
{
    m_presses = 0;
    m_playing = {levelHash(levelBytes), QFile::encodeName(m_loadingFile).toStdString(),
                 QDateTime::currentSecsSinceEpoch()};
    if (m_records)
        tellSaved(m_records->started(m_playing));
}

void frmMain::levelEnded(bool won)
{
    m_playing.when = QDateTime::currentSecsSinceEpoch();
    if (!won) {
        if (m_records)
            tellSaved(m_records->lost(m_playing));
        return;
    }
    const GameState& state = m_game.state();
    if (m_records)
        tellSaved(m_records->won(m_playing, state.Minutes * 60 + state.Seconds, m_presses));
    // The next New game offers the level after this one in its folder.
    const std::string next = nextLevelFile(m_playing.path);
    if (!next.empty())
        m_lastLevelFile = QFile::decodeName(next.c_str());
}

void frmMain::tellSetAside(const SetAside& setAside)
{
    if (!setAside.found)
        return;
    const std::string& path = m_records->path();
    if (setAside.error == 0)
        tellRecords(WindowText::RecordsDamaged,
                    path + WindowText::RecordsSetAsideBefore + setAside.path + WindowText::RecordsSetAsideAfter);
    else
        tellRecords(WindowText::RecordsDamaged,
                    path + WindowText::RecordsNotSetAside + saveErrorReason(setAside.error));
}

void frmMain::tellSaved(const RecordsChange& change)
{
    tellSetAside(change.setAside);
    if (!change.ok)
        tellRecords(WindowText::RecordsNotSaved,
                    WindowText::RecordsNotSavedTo + m_records->path() + ": " + change.reason);
}

// Standard error at once; the status line once the rule under way has ended, since a window
// it opens (the victory, the game-over box) would outlast the message's two seconds. Of two
// notices of one rule the later one shows: a save that fails after a damaged file was set
// aside matters more.
void frmMain::tellRecords(const char* status, const std::string& line)
{
    std::fprintf(stderr, "virelda: %s\n", line.c_str());
    m_recordsNotice = WindowText::text(status);
}

void frmMain::showRecordsNotice()
{
    if (m_recordsNotice.isEmpty() || m_ended)
        return;
    m_statusPanel->setText(std::exchange(m_recordsNotice, QString()));
    armStatusTimer();
}

} // namespace virelda
