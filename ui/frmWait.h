// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window shown while the main window is being built.

#include <QWidget>

namespace virelda {

class ProgressPanel;

class frmWait : public QWidget {
public:
    frmWait();

    void setProgress(int percent);
    ProgressPanel* progressPanel() const { return m_progressPanel; }

private:
    ProgressPanel* m_progressPanel = nullptr;
};

} // namespace virelda
