// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level-time window: announces the time of the level being loaded and closes itself
// two seconds after it has loaded. It has no button and no close box.

#include <QDialog>

class QLabel;
class QTimer;

namespace virelda {

class frmTime : public QDialog {
    Q_OBJECT
public:
    explicit frmTime(QWidget* parent = nullptr);

    void setTimeText(const QString& text);
    QString timeText() const;

    void reject() override; // Esc does not close it; only its timer does

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_timeLabel = nullptr;
    QTimer* m_closeTimer = nullptr;
};

} // namespace virelda
