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

    QTimer* titleTimer() const { return m_titleTimer; }
    QLabel* revisionLabel() const { return m_revision; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int DesignedWidth = 475;
    static constexpr int DesignedHeight = 287;
    static constexpr int BorderWidth = 3;

    QTimer* m_titleTimer = nullptr;
    QLabel* m_revision = nullptr;
};

} // namespace virelda
