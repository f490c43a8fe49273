// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backgrounds.h"

#include "Noise.h"
#include "PixelArt.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

// Light grey marble: soft clouds, with dark veins that wander diagonally
// across and fade in and out.
QImage marble(int width, int height, std::uint32_t seed)
{
    // Four noise fields come from consecutive seeds, so clouds, vein bends, vein fading and grain
    // vary independently, yet one seed always gives the same picture.
    const ValueNoise turbulence(seed);
    const ValueNoise clouds(seed + 1);
    const ValueNoise fading(seed + 2);
    const ValueNoise grain(seed + 3);
    const QRgb stone = qRgb(0xde, 0xdc, 0xd6);
    const QRgb shadow = qRgb(0xb0, 0xb0, 0xae);
    const QRgb vein = qRgb(0x60, 0x62, 0x66);
    QImage picture = canvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Low-frequency turbulence, about 150 pixels across, bends the straight sine stripes
            // into wandering veins.
            const double twist = turbulence.fractal(x / 150.0, y / 150.0, 6);
            // The sine is constant along lines where 0.8x + 0.6y is fixed, so the stripes run
            // diagonally and repeat about every 2π·34 ≈ 214 pixels.
            const double wave = std::sin((x * 0.8 + y * 0.6) / 34.0 + twist * 5.5);
            const double fine = std::sin((x * 0.3 - y * 0.9) / 21.0 + twist * 7.0);
            // For example, a fading value of 0.5 gives 0.45. Any value up to 0.21875 gives 0,
            // which removes the veins there.
            const double strength = std::clamp(fading.fractal(x / 90.0, y / 90.0, 3) * 1.6 - 0.35, 0.0, 1.0);
            // A high power keeps only the points where the sine crosses zero, which makes thin
            // lines. With |wave| = 0.1, 0.9^12 ≈ 0.28; with |wave| = 0.3, 0.7^12 ≈ 0.014. The
            // exponent 24 makes the finer veins thinner still.
            const double veins =
                strength * (std::pow(1.0 - std::abs(wave), 12.0) * 0.8 + std::pow(1.0 - std::abs(fine), 24.0) * 0.35);
            const double cloud = clouds.fractal(x / 120.0, y / 120.0, 5);
            // A cloud value of 0.4 or less gives plain stone. The shadow colour is reached at 0.4
            // + 1/1.6 ≈ 1.03.
            QRgb colour = mix(stone, shadow, std::clamp((cloud - 0.4) * 1.6, 0.0, 1.0));
            // The vein mix is capped at 0.8, so some stone always shows through the darkest vein.
            colour = mix(colour, vein, std::clamp(veins, 0.0, 0.8));
            // Multiplying by 0.975 plus 0.05 times the fine grain noise varies brightness slightly
            // from pixel to pixel.
            colour = scaled(colour, 0.975 + grain.at(x / 1.5, y / 1.5) * 0.05);
            picture.setPixel(x, y, colour);
        }
    }
    return picture;
}

// Lightens (amount > 0) or darkens (amount < 0) a pixel, keeping the marble's grain.
void shade(QImage& picture, int x, int y, double amount)
{
    // Pixels outside the picture are ignored, so rings and bands may reach past the edge.
    if (!picture.rect().contains(x, y))
        return;
    const QRgb target = amount > 0 ? qRgb(0xff, 0xff, 0xff) : qRgb(0x18, 0x18, 0x18);
    // The absolute value of `amount` is the mix fraction toward white or near-black; 0 leaves the
    // pixel unchanged.
    picture.setPixel(x, y, mix(picture.pixel(x, y), target, std::abs(amount)));
}

// Lights the top and left edges and darkens the bottom and right, one ring per unit of depth. The
// outermost ring uses 0.8 and each inner ring 0.45.
void raisedEdges(QImage& picture, int x, int y, int width, int height, int depth)
{
    for (int ring = 0; ring < depth; ++ring) {
        const double strength = ring == 0 ? 0.8 : 0.45;
        for (int i = x + ring; i < x + width - ring; ++i) {
            shade(picture, i, y + ring, strength);
            shade(picture, i, y + height - 1 - ring, -strength);
        }
        // The side loops skip the top and bottom rows of each ring, so corner pixels are shaded
        // only once.
        for (int j = y + ring + 1; j < y + height - 1 - ring; ++j) {
            shade(picture, x + ring, j, strength);
            shade(picture, x + width - 1 - ring, j, -strength);
        }
    }
}

// Shades the opposite way to raisedEdges: top and left dark, bottom and right light. The inside is
// darkened by 8%.
void sunkenBand(QImage& picture, int x, int y, int width, int height)
{
    for (int j = y + 1; j < y + height - 1; ++j)
        for (int i = x + 1; i < x + width - 1; ++i)
            shade(picture, i, j, -0.08);
    for (int i = x; i < x + width; ++i) {
        shade(picture, i, y, -0.55);
        shade(picture, i, y + height - 1, 0.7);
    }
    for (int j = y + 1; j < y + height - 1; ++j) {
        shade(picture, x, j, -0.55);
        shade(picture, x + width - 1, j, 0.7);
    }
}

// Text cut into the stone: a light edge below and right of dark letters.
void engravedText(QImage& picture, const QRect& box, const QString& text, int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 200));
    // The light copy, one pixel down and right, is drawn first. The dark text then covers most of
    // it, leaving only a light rim on the lower right.
    painter.drawText(box.translated(1, 1), Qt::AlignCenter, text);
    painter.setPen(QColor(0x30, 0x30, 0x34));
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QImage marbleWindowBackground()
{
    // The size and seed are fixed, so every run gives the same background.
    QImage picture = marble(617, 411, 1701);
    // The groove that divides the play area from the button row. The window
    // shows this picture 13 pixels higher, so the groove sits just above the
    // picture buttons.
    for (int x = 0; x < picture.width(); ++x) {
        // Three darkening rows above three lightening rows make a groove: shadow on its upper
        // side, highlight on its lower side.
        shade(picture, x, 325, -0.2);
        shade(picture, x, 326, -0.6);
        shade(picture, x, 327, -0.35);
        shade(picture, x, 328, 0.75);
        shade(picture, x, 329, 0.4);
        shade(picture, x, 330, 0.1);
    }
    return picture;
}

QImage weaponsPanel()
{
    QImage picture = marble(99, 130, 2903);
    // The bands leave 5-pixel margins all round. The rows run 5–33, 38–85 and 90–124 of the 130,
    // and the columns 5–93 of the 99.
    raisedEdges(picture, 0, 0, 99, 130, 2);
    sunkenBand(picture, 5, 5, 89, 29);  // heading
    sunkenBand(picture, 5, 38, 89, 48); // bomb icon and bomb count
    sunkenBand(picture, 5, 90, 89, 35); // level clock
    // The heading is centred in the same rectangle as the first band.
    engravedText(picture, QRect(5, 5, 89, 29), QStringLiteral("Weapons"), 16);
    return picture;
}

QImage marblePanel()
{
    QImage picture = marble(99, 37, 3307);
    raisedEdges(picture, 0, 0, 99, 37, 2);
    return picture;
}

QImage parchment()
{
    // The specks come from `specks`, drawn once per pixel in row order, so the seed and the
    // picture size fix where they fall.
    const ValueNoise blotches(51);
    const ValueNoise fibres(52);
    Dice specks(53);
    const QRgb paper = qRgb(0xf2, 0xe4, 0xbc);
    const QRgb stain = qRgb(0xc8, 0xa8, 0x6c);
    QImage picture = canvas(165, 304);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double blotch = blotches.fractal(x / 38.0, y / 38.0, 5);
            // Dividing y by 1.6 but x by 26 makes the noise change fast downward and slowly
            // sideways, giving horizontal fibres.
            const double fibre = fibres.fractal(x / 26.0, y / 1.6, 2);
            const double edge = std::min({x, y, picture.width() - 1 - x, picture.height() - 1 - y});
            // The edge darkening fades over 14 pixels and is squared in the next line. A border
            // pixel gets 0.55 extra darkness, and one 7 pixels in gets 0.1375.
            const double burn = std::clamp(1.0 - edge / 14.0, 0.0, 1.0);
            double darkness = std::clamp((blotch - 0.42) * 0.9, 0.0, 0.5) + (fibre - 0.5) * 0.12 + burn * burn * 0.55;
            // A draw below 0.004 adds a dark speck.
            if (specks.real() < 0.004)
                darkness += 0.35;
            picture.setPixel(x, y, mix(paper, stain, std::clamp(darkness, 0.0, 1.0)));
        }
    }
    return picture;
}

QImage titleColourField()
{
    const QRgb topLeft = qRgb(0x1c, 0xa0, 0x38);
    const QRgb topRight = qRgb(0x08, 0x08, 0x0c);
    const QRgb bottomLeft = qRgb(0xcc, 0x14, 0x1c);
    const QRgb bottomRight = qRgb(0x18, 0x2c, 0xd4);
    QImage picture = canvas(480, 290);
    for (int y = 0; y < picture.height(); ++y) {
        // The colour is interpolated between the four corners. Each row mixes the two left corners
        // and the two right corners by height, then mixes across. For example, y = 0 and x = 479
        // give exactly topRight.
        const double down = y / double(picture.height() - 1);
        const QRgb left = mix(topLeft, bottomLeft, down);
        const QRgb right = mix(topRight, bottomRight, down);
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, mix(left, right, x / double(picture.width() - 1)));
    }

    // The maker's name runs up the left edge, large and faint, clear of the
    // title in the middle and the name label at the top right.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(30);
    font.setBold(true);
    font.setItalic(true);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    // Moving the origin to (27,274) and then rotating by -90 degrees makes the text run upward
    // from near the bottom left.
    painter.translate(27, 274);
    painter.rotate(-90);
    // A faint dark copy, offset by 1.5 pixels, is drawn under the faint light text as its shadow.
    painter.setPen(QColor(0, 0, 0, 60));
    painter.drawText(QPointF(1.5, 1.5), QStringLiteral("Osmara Software"));
    painter.setPen(QColor(255, 255, 255, 70));
    painter.drawText(QPointF(0, 0), QStringLiteral("Osmara Software"));
    // Painting ends before the image is returned.
    painter.end();
    return picture;
}

} // namespace picturegen
