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

    int lampFrame() const { return m_lampFrame; }
    QPushButton* okButton() const { return m_okButton; }

private:
    void showNextLampFrame();

    std::array<QPixmap, 4> m_lampFrames;
    std::array<PictureControl*, 4> m_lamps{};
    QPushButton* m_okButton = nullptr;
    QTimer* m_lampTimer = nullptr;
    int m_lampFrame = 0;
};

} // namespace virelda
