// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReshapeActions.h"

#include "MapView.h"
#include "StampDock.h"

#include <QAction>
#include <QKeySequence>

namespace virelda::editor {

ReshapeActions::ReshapeActions(MapView& view, QWidget* parent)
    : QObject(parent)
    , m_view(view)
    , m_dock(new StampDock(StampStore(), parent))
{
    struct Entry {
        Turn turn;
        const char16_t* name;
        const char16_t* icon;
        // The '&' in each name marks the menu's mnemonic letter; the keys are X, Y, Z and Shift+Z.
        QKeyCombination key;
    };
    const Entry entries[] = {
        {Turn::MirrorLeftRight, u"Waagerecht s&piegeln", u"object-flip-horizontal", Qt::Key_X},
        {Turn::MirrorUpDown, u"Senkre&cht spiegeln", u"object-flip-vertical", Qt::Key_Y},
        {Turn::RotateClockwise, u"Im &Uhrzeigersinn drehen", u"object-rotate-right", Qt::Key_Z},
        {Turn::RotateAnticlockwise, u"&Gegen den Uhrzeigersinn drehen", u"object-rotate-left",
         QKeyCombination(Qt::SHIFT, Qt::Key_Z)},
    };
    for (const Entry& entry : entries) {
        auto* action =
            new QAction(QIcon::fromTheme(QString::fromUtf16(entry.icon)), QString::fromUtf16(entry.name), parent);
        action->setShortcut(QKeySequence(entry.key));
        action->setStatusTip(QStringLiteral("Die Auswahl oder, mit dem Werkzeug Stempel, den Stempel; Einbahnfelder "
                                            "und Laser drehen sich mit, Transporterziele in der Auswahl wandern mit"));
        // Each connection keeps its own entry's turn by value; this->turn names the method, since
        // the captured variable shares its name.
        connect(action, &QAction::triggered, this, [this, turn = entry.turn] { this->turn(turn); });
        // Stored at the index of its Turn, so that turnAction(turn) finds it and actions() lists
        // the turns in the enum's order.
        m_turns[std::size_t(entry.turn)] = action;
    }
    m_saveStamp = new QAction(QStringLiteral("Als S&tempel speichern …"), parent);
    m_saveStamp->setStatusTip(QStringLiteral("Die Auswahl unter einem Namen im Stempel-Fenster ablegen"));
    connect(m_saveStamp, &QAction::triggered, this, &ReshapeActions::saveSelectionAsStamp);
    // The dock's own save request and the menu action run the same code, with the same refusals.
    connect(m_dock, &StampDock::saveRequested, this, &ReshapeActions::saveSelectionAsStamp);
    connect(m_dock, &StampDock::message, &m_view, &MapView::message);
    connect(m_dock, &StampDock::stampChosen, this, [this](const Stamp& stamp) {
        m_view.setStamp(stamp);
        emit stampPicked();
    });
    // The view offers these actions in the context menu of a cell within the selection.
    m_view.setSelectionActions(actions());
}

QList<QAction*> ReshapeActions::actions() const
{
    QList<QAction*> list(m_turns.begin(), m_turns.end());
    list.append(m_saveStamp);
    return list;
}

void ReshapeActions::turn(Turn turn)
{
    // With the Stamp tool and a stamp in hand the stamp turns instead, which changes no cell and
    // makes no undo step; the Stamp tool without a stamp falls through to the selection.
    if (m_view.tool() == MapView::Tool::Stamp && m_view.stamp()) {
        m_view.setStamp(turnedStamp(*m_view.stamp(), turn));
        return;
    }
    const std::optional<CellRect> selection = m_view.selection();
    if (!selection) {
        emit m_view.message(QStringLiteral("Erst eine Auswahl aufziehen (7) oder einen Stempel wählen (8)."));
        return;
    }
    QString refusal;
    const std::optional<ReshapedSelection> turned =
        turnSelection(m_view.document().design(), *selection, turn, refusal);
    if (!turned) {
        emit m_view.message(refusal);
        return;
    }
    // One undo step named after the action's text without its mnemonic: "Waagerecht s&piegeln"
    // becomes "Waagerecht spiegeln".
    m_view.document().replaceCells(turned->edits, turned->start, turnAction(turn)->text().remove(QLatin1Char('&')));
    // The selection follows the turned piece; after a rotation its sides are swapped about the
    // same centre.
    m_view.setSelection(turned->covered);
}

void ReshapeActions::saveSelectionAsStamp()
{
    const std::optional<CellRect> selection = m_view.selection();
    if (!selection) {
        emit m_view.message(QStringLiteral("Erst eine Auswahl aufziehen, dann als Stempel speichern."));
        return;
    }
    QString refusal;
    const std::optional<Stamp> stamp = stampFromSelection(m_view.document().design(), *selection, refusal);
    if (!stamp) {
        emit m_view.message(refusal);
        return;
    }
    // The dock takes the stamp from here on, to store it under a name as its status tip says.
    m_dock->saveStamp(*stamp);
}

} // namespace virelda::editor
