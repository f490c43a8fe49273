// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The side panel with the check's verdict and what the editor noticed about the opened file.

#include "EditorCheck.h"

#include <QWidget>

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
    void showResult(const EditorCheck& result);
    // The level changed since the shown result.
    void showOutdated();
    // Another level: nothing of the last check applies.
    void showNotChecked();
    void showFileNotes(const std::vector<std::string>& notes);

    QLabel* headline() const { return m_headline; }
    QLabel* details() const { return m_details; }
    bool routeWanted() const;
    QListWidget* softLockList() const { return m_softLocks; }
    QPushButton* copyPressesButton() const { return m_copyPresses; }

signals:
    void checkRequested();
    void routeWantedChanged(bool on);
    void softLockChosen(int index); // -1: none

private:
    void forgetResult();

    QPushButton* m_check = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_details = nullptr;
    QCheckBox* m_route = nullptr;
    QPushButton* m_copyPresses = nullptr;
    QString m_presses; // the shortest way's presses, L U R D B _
    QLabel* m_softLockTitle = nullptr;
    QListWidget* m_softLocks = nullptr;
    QLabel* m_fileNotes = nullptr;
};

} // namespace virelda::editor
