// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// pnlStatus: a raised 3-D panel whose caption is the status text.

#include <QWidget>

namespace virelda {

class StatusPanel : public QWidget {
public:
    StatusPanel(QWidget* parent, const QString& objectName, const QRect& geometry, const QColor& background);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    const QColor& background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_background;
};

} // namespace virelda
