// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks what the figure holds on a chosen cell: its bombs, its keys by colour and the lasers
// already switched off. Playing from a cell and the reachable area both start from it.

#include "Game.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QSpinBox;

namespace virelda::editor {

class InventoryDialog : public QDialog {
    Q_OBJECT
public:
    InventoryDialog(const QString& title, const Inventory& held, QWidget* parent = nullptr);

    Inventory inventory() const;
    QSpinBox* bombsBox() const { return m_bombs; }
    QCheckBox* keyBox(KeyColour colour) const { return m_keys[std::size_t(colour)]; }
    QCheckBox* laserBox(LaserColour colour) const { return colour == LaserColour::Red ? m_redOff : m_blueOff; }

private:
    QSpinBox* m_bombs = nullptr;
    std::array<QCheckBox*, 3> m_keys{};
    QCheckBox* m_redOff = nullptr;
    QCheckBox* m_blueOff = nullptr;
};

// What a held inventory reads as, e.g. "2 Bomben, grüner Schlüssel, rote Laser aus";
// "nichts" for an empty one.
QString inventoryText(const Inventory& held);

} // namespace virelda::editor
