// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trying a level from the editor: the game's own main window, loading the level from a file
// of its own, since the game loads levels from files only. One game window at a time; closing
// it ends the try, not the editor. A folder is played level after level: a win starts the
// folder's next level, in the order the game's file dialog lists them.

#include "Game.h"
#include "frmMain.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <utility>

class QWidget;

namespace virelda::editor {

class LevelPlayer {
public:
    // Message boxes carry the program's name as their title.
    explicit LevelPlayer(QString programName)
        : m_programName(std::move(programName))
    { }
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // Writes the level's bytes into a file named `fileName` and starts a new game on it in
    // the game window, which is opened or raised; with `held`, the figure starts holding that.
    // Null, after a message box on `parent`, when the file cannot be written.
    frmMain* play(const std::string& bytes, const QString& fileName, QWidget* parent,
                  const std::optional<Inventory>& held = std::nullopt);
    // Starts the level file `first` as it is on disk; each win starts the next level file of
    // its folder, until the last one is won.
    frmMain* playFolder(const QString& first);
    bool playingFolder() const { return m_folderRun; }
    frmMain* gameWindow() const { return m_game; }
    void close();

private:
    frmMain* window();
    frmMain* start(const QString& path, const std::optional<Inventory>& held);
    void levelWon(frmMain* game);

    QString m_programName;
    QTemporaryDir m_folder;
    QPointer<frmMain> m_game;
    std::function<QString(const frmMain::LevelFileRequest&)> m_gameFileDialog;
    QString m_nextAnswer; // what New game loads instead of asking the file dialog, once
    QString m_playing;    // the level file the game loaded last
    bool m_folderRun = false;
};

} // namespace virelda::editor
