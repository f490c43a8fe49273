// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trying a level from the editor: the game's own main window, loading the level from a file
// of its own, since the game loads levels from files only. One game window at a time; closing
// it ends the try, not the editor.

#include "frmMain.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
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
    // the game window, which is opened or raised. Null, after a message box on `parent`,
    // when the file cannot be written.
    frmMain* play(const std::string& bytes, const QString& fileName, QWidget* parent);
    frmMain* gameWindow() const { return m_game; }
    void close();

private:
    frmMain* window();

    QString m_programName;
    QTemporaryDir m_folder;
    QPointer<frmMain> m_game;
    std::function<QString(const frmMain::LevelFileRequest&)> m_gameFileDialog;
};

} // namespace virelda::editor
