// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules take Windows virtual key codes (37 to 40 for the arrows, 66 for B).

#include <Qt>

namespace virelda {

// The virtual key code of a Qt key, or 0 for a key that has none.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace virelda
