// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mirror and rotate, and the stamps: the actions the Bearbeiten menu, the selection's menu
// and the keys share, and the Stempel dock. X and Y mirror, Z and Umschalt+Z rotate: the
// selection, or with the Stempel tool the stamp in the brush, each turn of the selection one
// undo step.

#include "Reshape.h"

#include <QObject>

#include <array>

class QAction;
class QWidget;

namespace virelda::editor {

class MapView;
class StampDock;

class ReshapeActions : public QObject {
    Q_OBJECT
public:
    ReshapeActions(MapView& view, QWidget* parent);

    // The four turns, then Als Stempel speichern.
    QList<QAction*> actions() const;
    QAction* turnAction(Turn turn) const { return m_turns[std::size_t(turn)]; }
    StampDock* dock() const { return m_dock; }

    // The stamp in the brush while the Stempel tool is on, else the selection.
    void turn(Turn turn);
    void saveSelectionAsStamp();

signals:
    void stampPicked(); // a stamp was chosen in the dock: the Stempel tool is wanted

private:
    MapView& m_view;
    StampDock* m_dock;
    std::array<QAction*, 4> m_turns{};
    QAction* m_saveStamp = nullptr;
};

} // namespace virelda::editor
