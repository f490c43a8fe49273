// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The victory window, shown when the figure reaches the exit.

#include <QDialog>

class QPushButton;

namespace virelda {

class frmSieg : public QDialog {
    Q_OBJECT
public:
    explicit frmSieg(QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_okButton; }

    // Its designed place on the screen; unlike the other windows it is not centred.
    static constexpr QPoint DesignedPosition{178, 167};

private:
    QPushButton* m_okButton = nullptr;
};

} // namespace virelda
