// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyCodes.h"

namespace virelda {

int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Keypad digits give 96 to 105, so keypad 5 gives 101. This is checked before the plain digits
    // because both share Qt's digit key values.
    if ((modifiers & Qt::KeypadModifier) && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    // Letters and digits are their upper-case ASCII codes, as on Windows.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // F1 gives 112, and F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);

    struct Pair {
        int qt;
        int vk;
    };
    // Several Qt keys share one code: Tab and Backtab give 9, Return and Enter give 13, Plus and
    // Equal give 187, and Less, Greater and Bar give 226. The German letters share codes with the
    // punctuation they replace, so Ü and the semicolon both give 186.
    static constexpr Pair kKeys[] = {
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
        {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},
        {Qt::Key_AltGr, 18},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Print, 44},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Help, 47},
        {Qt::Key_Meta, 91},
        {Qt::Key_Menu, 93},
        {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        {Qt::Key_Asterisk, 106},
        {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_NumberSign, 191},
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_Less, 226},
        {Qt::Key_Greater, 226},
        {Qt::Key_Bar, 226},
        // A German keyboard, by the positions of the keys.
        {Qt::Key_Udiaeresis, 186},
        {Qt::Key_Odiaeresis, 192},
        {Qt::Key_Adiaeresis, 222},
        {Qt::Key_ssharp, 219},
        {Qt::Key_Dead_Circumflex, 220},
        {Qt::Key_AsciiCircum, 220},
        {Qt::Key_Dead_Acute, 221},
        {Qt::Key_acute, 221},
    };
    // A linear search over the table, returning the first match.
    for (const Pair& pair : kKeys)
        if (pair.qt == qtKey)
            return pair.vk;
    // A key the table does not list, such as a volume key, gives 0.
    return 0;
}

} // namespace virelda
