// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelPlayer.h"

#include "LevelOrder.h"
#include "SafeSave.h"

#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace virelda::editor {
namespace {

// The game's window, telling the player when the victory window has closed.
class TrialWindow : public frmMain {
public:
    std::function<void()> afterVictory;

    void showVictory() override
    {
        frmMain::showVictory();
        if (afterVictory)
            afterVictory();
    }
};

} // namespace

LevelPlayer::~LevelPlayer()
{
    delete m_game.data();
}

void LevelPlayer::close()
{
    if (m_game)
        m_game->close();
}

frmMain* LevelPlayer::play(const std::string& bytes, const QString& fileName, QWidget* parent,
                           const std::optional<Inventory>& held)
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
    m_folderRun = false;
    return start(path, held);
}

frmMain* LevelPlayer::playFolder(const QString& first)
{
    m_folderRun = true;
    return start(first, std::nullopt);
}

frmMain* LevelPlayer::start(const QString& path, const std::optional<Inventory>& held)
{
    frmMain* game = window();
    game->raise();
    game->activateWindow();
    // The game's own New game, with the level in place of the file dialog's answer once;
    // the player's own New game in that window asks the dialog again.
    m_nextAnswer = path;
    QTimer::singleShot(0, game, [game = QPointer<frmMain>(game), held] {
        game->newGame();
        if (game && held && game->game().levelInPlay())
            game->game().GiveInventory(*held);
    });
    return game;
}

void LevelPlayer::levelWon(frmMain* game)
{
    if (!m_folderRun)
        return;
    const std::string next = nextLevelFile(QFile::encodeName(m_playing).toStdString());
    if (next.empty()) {
        m_folderRun = false;
        game->setStatusText("Das war das letzte Level des Ordners.");
        return;
    }
    // Once the rule that won has ended.
    QTimer::singleShot(0, game, [this, game, path = QFile::decodeName(next.c_str())] {
        if (!game->hasEnded())
            start(path, std::nullopt);
    });
}

frmMain* LevelPlayer::window()
{
    if (m_game && m_game->hasEnded()) {
        m_game->deleteLater();
        m_game = nullptr;
    }
    if (m_game)
        return m_game;
    auto* window = new TrialWindow();
    // Closing the game ends the try, not the editor. A rule may still be waiting inside the
    // window's own event loop, so it goes once control is back in the editor's loop.
    window->endProgram = [window](bool) {
        window->hide();
        window->deleteLater();
    };
    window->afterVictory = [this, window] { levelWon(window); };
    m_gameFileDialog = window->chooseLevelFile;
    window->chooseLevelFile = [this](const frmMain::LevelFileRequest& request) {
        const QString path = m_nextAnswer.isEmpty() ? m_gameFileDialog(request) : std::exchange(m_nextAnswer, {});
        if (!path.isEmpty())
            m_playing = path;
        return path;
    };
    window->game().ClearView();
    window->show();
    window->playArea()->setFocus();
    m_game = window;
    return window;
}

} // namespace virelda::editor
