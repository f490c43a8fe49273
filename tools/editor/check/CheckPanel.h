// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The side panel with the check's verdict and what the editor noticed about the opened file.

#include "EditorCheck.h"

#include <QWidget>

#include <cstddef>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace virelda::editor {

class CheckPanel : public QWidget {
    Q_OBJECT
public:
    explicit CheckPanel(QWidget* parent = nullptr);

    void showRunning();
    // How far the running check has got: states searched, the fewest presses any win takes
    // as far as proven, the seconds it has run; after the search, the traps are looked for.
    // `winFound`: the level is known to be winnable, the search looks for a quicker way.
    void showProgress(std::size_t states, int pressesAtLeast, double seconds, bool lookingForTraps,
                      bool winFound = false);
    // Abbrechen was pressed: the check stops at its next look at the flag.
    void showCancelling();
    void showResult(const EditorCheck& result);
    // The level changed since the shown result.
    void showOutdated();
    // Another level: nothing of the last check applies.
    void showNotChecked();
    void showFileNotes(const std::vector<std::string>& notes);

    QLabel* headline() const { return m_headline; }
    QLabel* details() const { return m_details; }
    QLabel* progress() const { return m_progress; }
    QPushButton* checkButton() const { return m_check; }
    QPushButton* cancelButton() const { return m_cancel; }
    bool routeWanted() const;
    QListWidget* softLockList() const { return m_softLocks; }
    QLabel* softLockTitle() const { return m_softLockTitle; }
    QPushButton* copyPressesButton() const { return m_copyPresses; }
    QPushButton* showWayButton() const { return m_showWay; }

signals:
    void checkRequested();
    void cancelRequested();
    void routeWantedChanged(bool on);
    void softLockChosen(int index); // -1: none
    // Weg zeigen, or a double click on a soft-lock: step through the way into it.
    void softLockWayRequested(int index);

private:
    void forgetResult();
    void endRunning();

    QPushButton* m_check = nullptr;
    QLabel* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_details = nullptr;
    QCheckBox* m_route = nullptr;
    QPushButton* m_copyPresses = nullptr;
    QString m_presses; // the shortest way's presses, L U R D B _
    QLabel* m_softLockTitle = nullptr;
    QListWidget* m_softLocks = nullptr;
    QPushButton* m_showWay = nullptr;
    QLabel* m_fileNotes = nullptr;
};

} // namespace virelda::editor
