// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Datei → Level erzeugen …: difficulty, size, object kinds and seed, a preview of the level
// the generator makes of them, Neu würfeln for another seed, and Ordner erzeugen … for a
// folder of levels of rising difficulty. The generator runs in the background, one run at a
// time: a change of the settings cancels the run under way and starts the next; a long run
// shows its drafts and can be cancelled.

#include "LevelGenerator.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace virelda::editor {

class LevelGenDialog : public QDialog {
    Q_OBJECT
public:
    explicit LevelGenDialog(QWidget* parent = nullptr);
    ~LevelGenDialog() override;

    levelgen::GeneratorOptions options() const;
    void setOptions(const levelgen::GeneratorOptions& options);
    // The level for the settings as they are, once its run has ended; nothing before, and
    // nothing when no level could be made.
    const std::optional<levelgen::GeneratedLevel>& level() const { return m_level; }
    bool running() const { return m_watcher.isRunning(); }

    // A folder of `count` levels whose difficulty rises from 1 to the dialog's, one seed after
    // the other, written as Level01.lev, Level02.lev … through the one safe save. Refuses a
    // folder that holds levels already. Returns the first file, or an empty string with a
    // German reason (also when cancelled).
    QString writeFolder(const QString& folder, int count, QString& error);

    // The folder and the number of levels for Ordner erzeugen …; dialogs unless a test puts
    // its answer here. An empty folder means cancelled.
    std::function<std::pair<QString, int>()> askFolder;

signals:
    // Ordner erzeugen … has written its levels; the first of them.
    void folderWritten(const QString& firstLevel);

private:
    void settingsChanged();
    void startRun();
    void runEnded();
    void showPreview();
    void makeFolder();
    void cancelRun();

    QSpinBox* m_difficulty = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QSpinBox* m_seed = nullptr;
    std::vector<std::pair<levelgen::ObjectKind, QCheckBox*>> m_kinds;
    QLabel* m_preview = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_reroll = nullptr;
    QPushButton* m_folder = nullptr;
    QDialogButtonBox* m_buttons = nullptr;

    QTimer m_settle; // a burst of changes starts one run
    QTimer m_progressTimer;
    QFutureWatcher<levelgen::GeneratedLevel> m_watcher;
    std::shared_ptr<std::atomic<bool>> m_cancelFlag;
    std::shared_ptr<std::atomic<int>> m_draft;
    levelgen::GeneratorOptions m_runOptions; // what the run under way was asked
    bool m_restart = false;                  // the settings changed while a run was under way
    std::optional<levelgen::GeneratedLevel> m_level;
};

} // namespace virelda::editor
