// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QFontMetrics>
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

QFont condensedToEndBefore(QFont font, const QString& text, int width)
{
    constexpr int NarrowestStretch = 80;
    auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QLatin1Char(' ')) <= width;
    };
    int stretch = font.stretch() > 0 ? font.stretch() : 100;
    while (!fits() && stretch > NarrowestStretch)
        font.setStretch(--stretch);
    return font;
}

} // namespace virelda
