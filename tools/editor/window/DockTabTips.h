// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tabs of docks laid one over another carry short names, so that four of them fit a
// narrow dock; resting the mouse on a tab tells its full name and what it holds. The main
// window makes its tab bars as docks are moved about, so every one it makes is watched.

#include <QHash>
#include <QObject>
#include <QString>

class QMainWindow;

namespace virelda::editor {

class DockTabTips : public QObject {
public:
    explicit DockTabTips(QMainWindow& window);
    // The tooltip of every tab named `tab`.
    void setTip(const QString& tab, const QString& tip) { m_tips.insert(tab, tip); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, QString> m_tips;
};

} // namespace virelda::editor
