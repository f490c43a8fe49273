// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: the legend of every object, four revolving lamps and an Ok button.

#include <QDialog>
#include <QPixmap>

#include <array>

class QPushButton;
class QTimer;

namespace virelda {

class PictureControl;

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    int lampFrame() const { return m_counter; }
    QPushButton* okButton() const { return m_cmdOkay; }

private:
    void Timer1_Timer();

    std::array<QPixmap, 4> m_imgData;
    std::array<PictureControl*, 4> m_imgLamp{};
    QPushButton* m_cmdOkay = nullptr;
    QTimer* m_timer1 = nullptr;
    int m_counter = 0;
};

} // namespace virelda
