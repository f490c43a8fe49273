// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelPlayer.h"

#include "SafeSave.h"

#include <QFile>
#include <QMessageBox>
#include <QTimer>

namespace virelda::editor {

LevelPlayer::~LevelPlayer()
{
    delete m_game.data();
}

void LevelPlayer::close()
{
    if (m_game)
        m_game->close();
}

frmMain* LevelPlayer::play(const std::string& bytes, const QString& fileName, QWidget* parent)
{
    if (!m_folder.isValid()) {
        QMessageBox::warning(parent, m_programName,
                             QStringLiteral("Kein Ordner für das Probespiel: %1").arg(m_folder.errorString()));
        return nullptr;
    }
    const QString path = m_folder.filePath(fileName);
    if (const SaveResult saved = safeSave(QFile::encodeName(path).toStdString(), bytes); !saved) {
        QMessageBox::warning(parent, m_programName,
                             QStringLiteral("Das Level konnte nicht für das Spiel gespeichert werden:\n%1")
                                 .arg(QString::fromStdString(saved.reason)));
        return nullptr;
    }

    frmMain* game = window();
    game->raise();
    game->activateWindow();
    // The game's own New game, with the level in place of the file dialog's answer once;
    // the player's own New game in that window asks the dialog again.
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

frmMain* LevelPlayer::window()
{
    if (m_game && m_game->hasEnded()) {
        m_game->deleteLater();
        m_game = nullptr;
    }
    if (m_game)
        return m_game;
    auto* window = new frmMain();
    // Closing the game ends the try, not the editor. A rule may still be waiting inside the
    // window's own event loop, so it goes once control is back in the editor's loop.
    window->endProgram = [window](bool) {
        window->hide();
        window->deleteLater();
    };
    m_gameFileDialog = window->chooseLevelFile;
    window->game().ClearView();
    window->show();
    window->playArea()->setFocus();
    m_game = window;
    return window;
}

} // namespace virelda::editor
