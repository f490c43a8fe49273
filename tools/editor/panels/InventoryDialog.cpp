// SPDX-License-Identifier: GPL-3.0-or-later
#include "InventoryDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>

namespace virelda::editor {

namespace {

// Each key colour with its two texts, so that the dialog's boxes and inventoryText walk one list
// in one order.
struct KeyName {
    KeyColour colour;
    const char* box;  // the check box's label
    const char* held; // in inventoryText
};
// This order sets the key boxes' columns, 1 to 3 from the left, and the order of the keys in
// inventoryText. m_keys is filled by colour value, so the order here does not change which slot a
// box lands in.
constexpr KeyName kKeyNames[] = {
    {KeyColour::Green, "&grün", "grüner Schlüssel"},
    {KeyColour::Red, "&rot", "roter Schlüssel"},
    {KeyColour::Violet, "&violett", "violetter Schlüssel"},
};

} // namespace

InventoryDialog::InventoryDialog(const QString& title, const Inventory& held, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("inventoryDialog"));
    // One grid, so that the colours' boxes stand in columns.
    auto* grid = new QGridLayout(this);
    // Puts a label in column 0 of a row and makes the given widget its buddy, so the label's &
    // letter moves the focus there.
    auto label = [&](const QString& text, QWidget* buddy, int row) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, 0);
    };

    m_bombs = new QSpinBox(this);
    m_bombs->setRange(0, 99);
    m_bombs->setValue(held.bombs);
    label(QStringLiteral("&Bomben:"), m_bombs, 0);
    grid->addWidget(m_bombs, 0, 1);

    int column = 1;
    for (const KeyName& name : kKeyNames) {
        auto* box = new QCheckBox(QString::fromUtf8(name.box), this);
        box->setChecked(held.keys[std::size_t(name.colour)]);
        grid->addWidget(box, 1, column++);
        m_keys[std::size_t(name.colour)] = box;
    }
    // The row's one label takes the box at index 0 of m_keys as its buddy, and that box stands for
    // all three.
    label(QStringLiteral("Schlüssel:"), m_keys[0], 1);

    m_redOff = new QCheckBox(QStringLiteral("r&ote"), this);
    m_redOff->setChecked(held.lasersOff & laserBit(LaserColour::Red));
    m_blueOff = new QCheckBox(QStringLiteral("b&laue"), this);
    m_blueOff->setChecked(held.lasersOff & laserBit(LaserColour::Blue));
    label(QStringLiteral("Laser schon aus:"), m_redOff, 2);
    grid->addWidget(m_redOff, 2, 1);
    grid->addWidget(m_blueOff, 2, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Spans all four columns: the label's column and the three key boxes' columns.
    grid->addWidget(buttons, 3, 0, 1, 4);
}

// Builds a new Inventory from the boxes alone. Fields no box shows keep Inventory's defaults, not
// the values passed to the constructor. lasersOff gets only the bits of the checked boxes ORed
// onto its default.
Inventory InventoryDialog::inventory() const
{
    Inventory held;
    held.bombs = m_bombs->value();
    // Relies on every slot of m_keys having a box, which holds while kKeyNames names each colour
    // once.
    for (std::size_t c = 0; c < m_keys.size(); ++c)
        held.keys[c] = m_keys[c]->isChecked();
    if (m_redOff->isChecked())
        held.lasersOff |= laserBit(LaserColour::Red);
    if (m_blueOff->isChecked())
        held.lasersOff |= laserBit(LaserColour::Blue);
    return held;
}

// E.g. 1 bomb, the red key and the blue lasers off give "1 Bombe, roter Schlüssel, blaue Laser
// aus"; 0 bombs and nothing else give "nichts".
QString inventoryText(const Inventory& held)
{
    QStringList parts;
    if (held.bombs > 0)
        parts << (held.bombs == 1 ? QStringLiteral("1 Bombe") : QStringLiteral("%1 Bomben").arg(held.bombs));
    for (const KeyName& name : kKeyNames)
        if (held.keys[std::size_t(name.colour)])
            parts << QString::fromUtf8(name.held);
    if (held.lasersOff & laserBit(LaserColour::Red))
        parts << QStringLiteral("rote Laser aus");
    if (held.lasersOff & laserBit(LaserColour::Blue))
        parts << QStringLiteral("blaue Laser aus");
    return parts.isEmpty() ? QStringLiteral("nichts") : parts.join(QStringLiteral(", "));
}

} // namespace virelda::editor
