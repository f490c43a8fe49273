// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layers that show what the game's rules make of the level, each switched on and off in
// the View menu: the area the figure can reach (from the start with nothing held, or from a
// cell with what the designer says it holds), the blast of a bomb under the mouse, the lasers
// a switch under the mouse turns off (and a laser's switches), and what the figure sees from
// a cell, over the whole map. They read the game's own rules; none of them changes the level.

#include "Game.h"
#include "HeadlessGame.h"
#include "ReachableArea.h"
#include "SightPreview.h"

#include <QObject>
#include <QRect>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPainter;

namespace virelda::editor {

class MapView;

class MapOverlays : public QObject {
    Q_OBJECT
public:
    explicit MapOverlays(MapView& view);
    ~MapOverlays() override;

    // The View menu's switches, in the menu's order.
    QAction* reachAction() const { return m_reachAction; }
    QAction* blastAction() const { return m_blastAction; }
    QAction* laserAction() const { return m_laserAction; }
    QAction* fogAction() const { return m_fogAction; }
    QList<QAction*> actions() const { return {m_reachAction, m_blastAction, m_laserAction, m_fogAction}; }

    // The reachable area: from the chosen cell with the chosen inventory, else from the start
    // with nothing held. Choosing switches the layer on.
    void chooseReachFrom(CellPosition cell, const Inventory& held);
    void reachFromStart();
    std::optional<CellPosition> reachOrigin() const;
    const Inventory& reachInventory() const { return m_reachHeld; }
    // As last worked out; empty without an origin.
    const ReachableArea& reachableArea();

    // What the figure sees over the whole map: from the chosen cell, else from the start.
    void chooseSightFrom(CellPosition cell);
    std::optional<CellPosition> sightOrigin() const;
    // Row by row over the whole map: true where the figure on the origin sees.
    std::vector<bool> seenOverMap();

    // The cells marked under the mouse: the blast of a bomb there, split into the cells it
    // clears and the others; and the lasers or switches linked to the object there.
    struct BlastMarks {
        std::vector<CellPosition> cleared;
        std::vector<CellPosition> kept;
    };
    BlastMarks blastMarks(CellPosition at) const;
    struct LaserLinks {
        std::vector<CellPosition> linked;   // lasers it turns off, or switches that turn it off
        std::vector<CellPosition> unlinked; // lasers of its colour on the map's edge row or column
    };
    LaserLinks laserLinks(CellPosition at) const;

    // Asks what the figure holds, beginning with the last answer; nothing when cancelled.
    std::optional<Inventory> askInventory(const QString& title);

    // The cell menu's entries of the layers, and "Von hier spielen mit …".
    void addMenuEntries(QMenu& menu, CellPosition cell);
    void paint(QPainter& painter, QRect dirty, std::optional<CellPosition> hover);

signals:
    void playRequested(CellPosition cell, const Inventory& held);

private:
    const LevelMap& loadedMap();
    TileCode tileAt(int x, int y) const;
    bool placingBomb() const;
    void paintReach(QPainter& painter, QRect dirty);
    void paintBlast(QPainter& painter, CellPosition at) const;
    void paintLaserLinks(QPainter& painter, CellPosition at) const;
    void paintFog(QPainter& painter);

    MapView& m_view;
    QAction* m_reachAction = nullptr;
    QAction* m_blastAction = nullptr;
    QAction* m_laserAction = nullptr;
    QAction* m_fogAction = nullptr;

    std::optional<CellPosition> m_reachFrom;
    Inventory m_reachHeld;
    Inventory m_lastAsked;
    std::optional<CellPosition> m_sightFrom;

    // The level as the game loads it, for the revision it was loaded at.
    std::unique_ptr<HeadlessGame<>> m_loaded;
    quint64 m_loadedRevision = 0;
    ReachableArea m_reach;
    struct ReachKey {
        quint64 revision = 0;
        CellPosition from;
        Inventory held;
        friend bool operator==(const ReachKey&, const ReachKey&) = default;
    };
    std::optional<ReachKey> m_reachKey;
    SightPreview m_sight;
};

} // namespace virelda::editor
