// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title window: the game's name over a colour field, the maker and the revision.

#include <QWidget>

class QLabel;
class QTimer;

namespace virelda {

class frmIntro : public QWidget {
public:
    explicit frmIntro(int revision);

    QTimer* timer1() const { return m_timer1; }
    QLabel* revisionLabel() const { return m_revision; }

private:
    QTimer* m_timer1 = nullptr;
    QLabel* m_revision = nullptr;
};

} // namespace virelda
