// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// pnlPercent: a sunken 3-D panel that floods from the left in proportion to a percentage.

#include <QWidget>

namespace virelda {

class ProgressPanel : public QWidget {
public:
    ProgressPanel(QWidget* parent, const QString& objectName, const QRect& geometry, const QColor& background);

    void setPercent(int percent);
    int percent() const { return m_percent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    int m_percent = 0;
};

} // namespace virelda
