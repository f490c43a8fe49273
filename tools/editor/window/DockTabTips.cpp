// SPDX-License-Identifier: GPL-3.0-or-later
#include "DockTabTips.h"

#include <QChildEvent>
#include <QHelpEvent>
#include <QMainWindow>
#include <QTabBar>
#include <QToolTip>

namespace virelda::editor {

DockTabTips::DockTabTips(QMainWindow& window)
    : QObject(&window)
{
    // Watching the window itself lets its ChildAdded events reveal each tab bar it creates later,
    // whenever docks are put on top of one another.
    window.installEventFilter(this);
    // Tab bars that exist before this object are caught here. Only the window's direct children
    // are searched.
    for (QTabBar* bar : window.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        bar->installEventFilter(this);
}

bool DockTabTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (auto* bar = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child()))
            bar->installEventFilter(this);
    } else if (event->type() == QEvent::ToolTip) {
        if (auto* bar = qobject_cast<QTabBar*>(watched)) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int tab = bar->tabAt(help->pos());
            // The tip is looked up by the tab's text, so every bar showing a tab with that text
            // gets the same tip. A point off every tab, or an unknown text, gives an empty string.
            const QString tip = tab < 0 ? QString() : m_tips.value(bar->tabText(tab));
            if (!tip.isEmpty()) {
                // Returning true after showing the tip consumes the event, so the bar's own
                // tooltip does not replace it. An empty tip falls through to the default handling.
                QToolTip::showText(help->globalPos(), tip, bar, bar->tabRect(tab));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace virelda::editor
