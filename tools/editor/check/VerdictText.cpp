// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerdictText.h"

namespace virelda::editor {

// Maps each verdict to the short German label shown for it. ReplayFailed and CheckFailed share one
// label, so the label alone cannot tell those two apart.
QString shortVerdict(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fits:
        return QStringLiteral("lösbar");
    case Verdict::TooSlow:
        return QStringLiteral("zu knapp");
    case Verdict::Unwinnable:
        return QStringLiteral("nicht lösbar");
    case Verdict::GaveUp:
        return QStringLiteral("unbekannt");
    case Verdict::Cancelled:
        return QStringLiteral("abgebrochen");
    case Verdict::NoStart:
        return QStringLiteral("kein Start");
    case Verdict::NoExit:
        return QStringLiteral("kein Ausgang");
    case Verdict::ReplayFailed:
    case Verdict::CheckFailed:
        return QStringLiteral("fehlgeschlagen");
    }
    // Reached when the verdict matches none of the cases above; the caller then gets an empty
    // string.
    return {};
}

// Sorts the verdicts into three colours: one for Fits, one shared by TooSlow and GaveUp, and one
// for every other verdict through default.
QColor verdictColour(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fits:
        return QColor(0x1a, 0x7a, 0x1a);
    case Verdict::TooSlow:
    case Verdict::GaveUp:
        return QColor(0xa0, 0x60, 0x00);
    default:
        return QColor(0xb0, 0x00, 0x00);
    }
}

} // namespace virelda::editor
