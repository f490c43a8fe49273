// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's object list: a tab beside the level folder (below the palette it would
// push objects out of sight), Strg+F for the sign texts, F3 for the next sign found, and a
// double click that takes the map to the object.
#include "EditorWindow.h"

#include "MapView.h"
#include "ObjectList.h"

#include <QAction>
#include <QDockWidget>

namespace virelda::editor {

void EditorWindow::buildObjectList(QDockWidget* besides)
{
    m_objectList = new ObjectList(m_document, this);
    auto* dock = new QDockWidget(QStringLiteral("Liste"), this);
    dock->setObjectName(QStringLiteral("objectListDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    dock->setWidget(m_objectList);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    tabifyDockWidget(besides, dock);
    m_objectListAction = dock->toggleViewAction();
    m_objectListAction->setText(QStringLiteral("&Objektliste"));
    connect(m_objectList, &ObjectList::jumpRequested, this, [this](CellPosition cell) { markReason({cell}, true); });
    connect(m_objectList, &ObjectList::searchLeft, this, [this] { mapView()->setFocus(); });

    m_findSignAction =
        new QAction(QIcon::fromTheme(QStringLiteral("edit-find")), QStringLiteral("Schilder &suchen …"), this);
    m_findSignAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_findSignAction->setStatusTip(QStringLiteral("Einen Text in den Schildern suchen"));
    connect(m_findSignAction, &QAction::triggered, this, [this, dock] {
        dock->show();
        dock->raise();
        m_objectList->focusSearch();
    });
    m_nextSignAction = new QAction(QStringLiteral("&Nächstes gefundenes Schild"), this);
    m_nextSignAction->setShortcut(QKeySequence(Qt::Key_F3));
    m_previousSignAction = new QAction(QStringLiteral("&Voriges gefundenes Schild"), this);
    m_previousSignAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    for (QAction* action : {m_nextSignAction, m_previousSignAction})
        connect(action, &QAction::triggered, this, [this, dock, action] {
            dock->show();
            m_objectList->findNext(action == m_previousSignAction);
        });
}

} // namespace virelda::editor
