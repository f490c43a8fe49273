// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourCheck.h"

namespace virelda {

std::int64_t colourCount(int bitsPerPixel, int planes)
{
    if (bitsPerPixel < 0)
        bitsPerPixel = 0;
    if (bitsPerPixel > 48)
        bitsPerPixel = 48;
    return std::int64_t(planes) * (std::int64_t(1) << bitsPerPixel);
}

QString colourQuestionText(std::int64_t colours)
{
    return QStringLiteral("Sie haben nur ") + QString::number(colours) +
           QStringLiteral(" Farben installiert, Virelda benötigt jedoch mind. 32000. Das Spiel wird sehr langsam "
                          "oder auch überhaupt nicht laufen.") +
           QStringLiteral("\r\r\n") + QStringLiteral("Möchten Sie Osmara Virelda trotzdem ausführen?");
}

QString revisionText(int revision)
{
    return QStringLiteral("Revision: ") + (revision < 0 ? QString() : QStringLiteral(" ")) + QString::number(revision);
}

} // namespace virelda
