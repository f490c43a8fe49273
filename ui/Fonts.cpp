// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QStringList>

namespace virelda {

namespace {
const QString MsSansSerif = QStringLiteral("MS Sans Serif");
const QString Arial = QStringLiteral("Arial");
const QString Liberation = QStringLiteral("Liberation Sans");
const QString DejaVu = QStringLiteral("DejaVu Sans");
constexpr int MsSansSerifStretch = 95;

QFont designFont(const QString& family, double points, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(bold);
    font.setItalic(italic);
    // Pixel sizes are what the layout was designed for; hinting keeps small text sharp.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
} // namespace

void installFontSubstitutes()
{
    QFont::insertSubstitutions(MsSansSerif, QStringList{Liberation, DejaVu});
    QFont::insertSubstitutions(Arial, QStringList{Liberation, DejaVu});
}

QFont msSansSerif(double points, bool bold)
{
    QFont font = designFont(MsSansSerif, points, bold, false);
    // MS Sans Serif runs about five percent narrower than Liberation Sans; condensed by as
    // much, the designed labels hold their texts on the lines the design gives them.
    font.setStretch(MsSansSerifStretch);
    return font;
}

QFont arial(double points, bool bold, bool italic)
{
    return designFont(Arial, points, bold, italic);
}

} // namespace virelda
