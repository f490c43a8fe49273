// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the play area, status line, side panel with bomb count, clock and key
// slots, the New game, Help and Quit buttons and the three timers. It owns the game and
// is its host: every host operation of the rules is carried out here.

#include "DayClock.h"
#include "Game.h"
#include "GameHost.h"
#include "LevelFileDialog.h"
#include "PlayArea.h"
#include "RandomSource.h"
#include "Records.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class QLabel;
class QTimer;

namespace virelda {

class PictureControl;
class StatusPanel;

class frmMain : public QWidget, public GameHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    Game& game() { return m_game; }
    PlayArea* playArea() const { return m_playArea; }

    // What New game asks the file dialog; the answer is the chosen path, empty on cancel.
    using LevelFileRequest = virelda::LevelFileRequest;
    // The file dialog of New game; Qt's own dialog unless a test puts its answer here.
    std::function<QString(const LevelFileRequest&)> chooseLevelFile;

    // Ends the program once the window has closed. The default leaves the event loop, or,
    // when the window closed inside a nested event loop with a rule still under way (the
    // explosion's wait, the moment before the victory window), ends the process at once so
    // that nothing of that rule runs on. Tests put their own here.
    std::function<void(bool insideRule)> endProgram;

    // The three picture buttons.
    void newGame();
    void showHelp();
    void quit();

    bool hasEnded() const { return m_ended; }

    // Keeps the player's records in this file from now on: each level started, won or lost,
    // and the "Level laden" dialog shows them. Without it nothing is recorded.
    void keepRecords(const std::string& recordsPath);
    const RecordStore* records() const { return m_records.get(); }

    // The clock behind clockReading; tests give one whose time of day jumps.
    void setClock(DayClock clock) { m_clock = std::move(clock); }

    // GameHost
    void setStatusText(const std::string& text) override;
    void armStatusTimer() override;
    void showKeys(bool green, bool red, bool violet) override;
    void setBombCount(const std::string& text) override;
    void setTimeLabel(const std::string& text) override;
    void setLevelClockRunning(bool running) override;
    void setBombTimerRunning(bool running) override;
    void setViewCell(int cell, CellPicture picture) override;
    void repaintViewCellNow(int cell) override;
    void showGameOverRectangle(int index) override;
    void showGameOverLabel() override;
    void hideGameOver() override;
    void showLevelTime(const std::string& timeText) override;
    void showVictory() override;
    MessageResult messageBox(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override;
    void processEvents() override;
    void waitProcessingEvents(double seconds) override;
    void sleep(double seconds) override;
    double clockReading() override;
    void seedRandom(double seed) override;
    double randomNumber() override;
    void levelStarted(std::string_view levelBytes) override;
    void levelEnded(bool won) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void keyPressed(int qtKey, Qt::KeyboardModifiers modifiers);
    void endTheProgram();
    void takeFocusBack();
    template <class Rule> void runRule(Rule&& rule);
    void tellSetAside(const SetAside& setAside);
    void tellSaved(const RecordsChange& change);
    void tellRecords(const char* status, const std::string& line);
    void showRecordsNotice();

    CellPictures m_cellPictures;          // imgCache and imgWarpAnimation
    std::array<QPixmap, 4> m_keyPictures; // empty slot, green, red, violet

    PlayArea* m_playArea = nullptr;
    StatusPanel* m_statusPanel = nullptr;
    QLabel* m_bombCount = nullptr;
    QLabel* m_clockLabel = nullptr;
    std::array<PictureControl*, 3> m_keySlots{};
    QTimer* m_bombTimer = nullptr;
    QTimer* m_statusTimer = nullptr;
    QTimer* m_levelClock = nullptr;

    QString m_lastLevelFile;
    std::unique_ptr<RecordStore> m_records;
    QString m_recordsNotice; // for the status line once the rule under way has ended
    QString m_loadingFile;   // the file New game is loading
    PlayedLevel m_playing;   // the level in play: its hash and path
    int m_presses = 0;       // the key presses the rules took since it started
    RandomSource m_random;
    DayClock m_clock;
    int m_ruleDepth = 0;
    bool m_ended = false;

    Game m_game{*this};
};

} // namespace virelda
