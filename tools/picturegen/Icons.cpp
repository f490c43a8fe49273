// SPDX-License-Identifier: GPL-3.0-or-later
#include "Icons.h"

#include "Noise.h"
#include "PixelArt.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

// Runs `paint` on a transparent square of `size` pixels whose coordinates
// run from 0 to 32, with antialiasing.
template <typename Paint> QImage drawIcon(int size, Paint paint)
{
    // Painting into a premultiplied image is the form QPainter handles fastest. The result is
    // converted to plain ARGB32 at the end, so callers get unpremultiplied pixels.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter lets every paint function use coordinates from 0 to 32 whatever the
    // output size. For example, size 48 gives a factor of 1.5, so a 10-unit line becomes 15 pixels
    // long.
    painter.scale(size / 32.0, size / 32.0);
    paint(painter);
    painter.end();
    // The painter is ended above, before the image is copied out by the conversion.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Turns an opaque QRgb into a QColor with the given alpha, from 0 to 255. QColor::fromRgb ignores
// the alpha inside the QRgb, so the alpha comes only from the argument.
QColor colour(QRgb rgb, int alpha = 255)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlpha(alpha);
    return c;
}

// ---- Lamp ------------------------------------------------------------------

void lampCapAndHook(QPainter& p)
{
    // The hook is an unfilled ring above the cap. It is drawn first, so the cap, which starts at y
    // = 4, covers the ring's lower edge.
    p.setPen(QPen(colour(qRgb(0x30, 0x30, 0x30)), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(14, 0.8, 4, 3.4));
    // A horizontal gradient across the cap's span from 11 to 21, brightest about a third of the
    // way in, gives it a rounded metal look.
    QLinearGradient metal(11, 0, 21, 0);
    metal.setColorAt(0.0, colour(qRgb(0x50, 0x50, 0x50)));
    metal.setColorAt(0.35, colour(qRgb(0xd8, 0xd8, 0xd0)));
    metal.setColorAt(1.0, colour(qRgb(0x40, 0x40, 0x40)));
    p.setPen(QPen(colour(qRgb(0x20, 0x20, 0x20)), 0.8));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(11, 4, 10, 4.5), 1.2, 1.2);
}

// A glowing patch inside the bowl, clipped to it.
void lampLight(QPainter& p, const QPainterPath& bowl, QPointF centre, double rx, double ry, QRgb core, QRgb rim)
{
    // save and restore undo the clip and the scaling, so the rest of paintLamp draws unclipped and
    // unscaled.
    p.save();
    p.setClipPath(bowl);
    // A gradient of radius 1 is drawn as a unit circle. The painter's scale then stretches both
    // into an ellipse with radii rx and ry, and the translate pair makes that scaling happen about
    // centre instead of the origin.
    QRadialGradient glow(centre, 1.0);
    glow.setColorAt(0.0, colour(core));
    glow.setColorAt(0.45, colour(rim, 200));
    // The outer stop is fully transparent, so the glow fades into the bowl's colour.
    glow.setColorAt(1.0, colour(rim, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.translate(centre);
    p.scale(rx, ry);
    p.translate(-centre);
    p.drawEllipse(centre, 1.0, 1.0);
    p.restore();
}

void paintLamp(QPainter& p, int frame)
{
    // The bowl is a circle 22 across, centred at (16, 18.5), which is also where the body gradient
    // is centred.
    QPainterPath bowl;
    bowl.addEllipse(QRectF(5, 7.5, 22, 22));
    const QPointF middle(16, 18.5);

    // The bowl's own colour: bright when the flame faces us, dull when it turns away.
    QRadialGradient body(middle, 11);
    // Frame 0 is bright and frame 2 is dark. Any other value, including 1, 3 and numbers outside 0
    // to 3, gets the middling default.
    switch (frame) {
    case 0:
        body.setColorAt(0.0, colour(qRgb(0xff, 0xff, 0xe8)));
        body.setColorAt(0.22, colour(qRgb(0xff, 0xee, 0x50)));
        body.setColorAt(0.55, colour(qRgb(0xff, 0x94, 0x1c)));
        body.setColorAt(0.85, colour(qRgb(0xe0, 0x40, 0x0c)));
        body.setColorAt(1.0, colour(qRgb(0xa0, 0x20, 0x04)));
        break;
    case 2:
        body.setColorAt(0.0, colour(qRgb(0x4c, 0x18, 0x08)));
        body.setColorAt(1.0, colour(qRgb(0x1c, 0x06, 0x02)));
        break;
    default:
        body.setColorAt(0.0, colour(qRgb(0xa0, 0x3c, 0x10)));
        body.setColorAt(0.7, colour(qRgb(0x70, 0x20, 0x08)));
        body.setColorAt(1.0, colour(qRgb(0x40, 0x0c, 0x02)));
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(bowl);

    // Frames 1 and 3 place a tall, narrow glow at x = 10.5 and x = 21.5, mirrored about x = 16.
    // Frame 2 gets a small, dim glow in the middle, and frame 0 gets none.
    if (frame == 1)
        lampLight(p, bowl, QPointF(10.5, 18.5), 3.6, 10.5, qRgb(0xff, 0xf4, 0x90), qRgb(0xff, 0x80, 0x18));
    if (frame == 3)
        lampLight(p, bowl, QPointF(21.5, 18.5), 3.6, 10.5, qRgb(0xff, 0xf4, 0x90), qRgb(0xff, 0x80, 0x18));
    if (frame == 2)
        lampLight(p, bowl, QPointF(16, 19), 3, 3, qRgb(0x90, 0x34, 0x10), qRgb(0x60, 0x18, 0x04));

    // A glint on the glass, and the bowl's rim.
    p.setBrush(colour(qRgb(0xff, 0xff, 0xff), frame == 2 ? 60 : 150));
    p.drawEllipse(QRectF(9, 11, 4, 3));
    p.setBrush(Qt::NoBrush);
    // The rim is stroked after the fill and the glows, so it stays on top of them. The cap and
    // hook come last, over the bowl's top.
    p.setPen(QPen(colour(qRgb(0x3c, 0x14, 0x04)), 1.2));
    p.drawPath(bowl);
    lampCapAndHook(p);
}

// ---- Key ---------------------------------------------------------------------

struct KeyTones {
    QRgb light;
    QRgb face;
    QRgb dark;
    QRgb outline;
    int alpha;
};

// Indexed by keySlot's argument, which must be 0 to 3. Only the first entry is partly transparent,
// with alpha 150.
const KeyTones keyTones[4] = {
    {qRgb(0xf4, 0xf4, 0xf4), qRgb(0xc4, 0xc4, 0xc4), qRgb(0x8c, 0x8c, 0x8c), qRgb(0x60, 0x60, 0x60), 150},
    {qRgb(0xa8, 0xff, 0x98), qRgb(0x20, 0xb4, 0x30), qRgb(0x0a, 0x68, 0x16), qRgb(0x04, 0x30, 0x08), 255},
    {qRgb(0xe8, 0x78, 0x68), qRgb(0xa0, 0x14, 0x14), qRgb(0x5c, 0x06, 0x06), qRgb(0x2c, 0x00, 0x00), 255},
    {qRgb(0xe0, 0xb4, 0xff), qRgb(0x8c, 0x30, 0xe0), qRgb(0x52, 0x14, 0x8c), qRgb(0x28, 0x06, 0x48), 255},
};

void paintKeyLyingHorizontally(QPainter& p, const KeyTones& tones)
{
    QPainterPath bow;
    bow.addEllipse(QPointF(9, 15.5), 6.5, 6.5);
    QPainterPath hole;
    hole.addEllipse(QPointF(9, 15.5), 2.6, 2.6);
    QPainterPath blade;
    blade.addRoundedRect(QRectF(14, 13, 16, 5), 1.2, 1.2);
    blade.addRect(QRectF(20, 17, 3, 5));
    blade.addRect(QRectF(25, 17, 4, 7));
    // The bow and the blade with its two teeth are merged into one outline, and then the hole is
    // cut out. The gradient and the outline therefore treat the whole key as a single shape.
    const QPainterPath key = bow.united(blade).subtracted(hole);

    // The gradient runs from y = 9 to y = 23, the height of the bow (15.5 ± 6.5) plus a little
    // more, so it spans the whole key.
    QLinearGradient shine(0, 9, 0, 23);
    shine.setColorAt(0.0, colour(tones.light, tones.alpha));
    shine.setColorAt(0.45, colour(tones.face, tones.alpha));
    shine.setColorAt(1.0, colour(tones.dark, tones.alpha));
    p.setBrush(shine);
    p.setPen(QPen(colour(tones.outline, tones.alpha), 1.1));
    p.drawPath(key);
}

// ---- Clock -------------------------------------------------------------------

void paintClock(QPainter& p)
{
    // Two discs: a blue rim of radius 14.5, then a white face of radius 11.5 over it.
    const QPointF centre(16, 16);
    QRadialGradient rim(QPointF(12, 11), 17);
    rim.setColorAt(0.0, colour(qRgb(0x90, 0xb0, 0xf0)));
    rim.setColorAt(0.6, colour(qRgb(0x30, 0x50, 0xa8)));
    rim.setColorAt(1.0, colour(qRgb(0x10, 0x20, 0x58)));
    p.setPen(QPen(colour(qRgb(0x0c, 0x14, 0x38)), 1.0));
    p.setBrush(rim);
    p.drawEllipse(centre, 14.5, 14.5);

    QRadialGradient face(QPointF(14, 13), 12);
    face.setColorAt(0.0, colour(qRgb(0xff, 0xff, 0xff)));
    face.setColorAt(1.0, colour(qRgb(0xe4, 0xe0, 0xd0)));
    p.setPen(QPen(colour(qRgb(0x18, 0x24, 0x50)), 0.8));
    p.setBrush(face);
    p.drawEllipse(centre, 11.5, 11.5);

    // Each tick sits at hour × 30°, measured clockwise from 12 o'clock, because sin gives x and
    // −cos gives y with y pointing down. Hours 0, 3, 6 and 9 get thicker ticks that start at
    // radius 8 instead of 9.2 and reach out to 10.6.
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * M_PI / 6.0;
        const bool quarter = hour % 3 == 0;
        const double inner = quarter ? 8.0 : 9.2;
        p.setPen(QPen(colour(qRgb(0x20, 0x20, 0x20)), quarter ? 1.6 : 1.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(centre + QPointF(std::sin(angle) * inner, -std::cos(angle) * inner),
                   centre + QPointF(std::sin(angle) * 10.6, -std::cos(angle) * 10.6));
    }
    // Uses the same angle rule as the ticks, counted in hours. For example, 10.2 hours gives 306°.
    auto hand = [&](double hours, double length, double width, QRgb rgb) {
        const double angle = hours * M_PI / 6.0;
        p.setPen(QPen(colour(rgb), width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + QPointF(std::sin(angle) * length, -std::cos(angle) * length));
    };
    // A short, thick hour hand, a longer minute hand at 2 o'clock and a thin red third hand. The
    // centre dot is drawn last and covers the point where they meet.
    hand(10.2, 6.0, 2.2, qRgb(0x10, 0x10, 0x10));
    hand(2.0, 8.8, 1.5, qRgb(0x10, 0x10, 0x10));
    hand(6.6, 9.0, 0.8, qRgb(0xd0, 0x10, 0x10));
    p.setPen(Qt::NoPen);
    p.setBrush(colour(qRgb(0x10, 0x10, 0x10)));
    p.drawEllipse(centre, 1.5, 1.5);
}

// ---- Eye ---------------------------------------------------------------------

void paintEye(QPainter& p)
{
    QPainterPath almond;
    // The almond runs from (2, 16) to (30, 16) along two mirrored curves. The lid path below
    // repeats the upper curve, so that curve can be stroked again with a heavier pen.
    almond.moveTo(2, 16);
    almond.cubicTo(8, 5, 24, 5, 30, 16);
    almond.cubicTo(24, 27, 8, 27, 2, 16);
    almond.closeSubpath();

    QLinearGradient white(0, 8, 0, 25);
    white.setColorAt(0.0, colour(qRgb(0xd8, 0xd8, 0xe0)));
    white.setColorAt(0.35, colour(qRgb(0xff, 0xff, 0xff)));
    white.setColorAt(1.0, colour(qRgb(0xe0, 0xe0, 0xe8)));
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPath(almond);

    p.save();
    // The clip keeps the iris, pupil and catchlight inside the almond's outline.
    p.setClipPath(almond);
    QRadialGradient iris(QPointF(16, 16), 7);
    iris.setColorAt(0.0, colour(qRgb(0x80, 0xc8, 0xff)));
    iris.setColorAt(0.7, colour(qRgb(0x20, 0x70, 0xd0)));
    iris.setColorAt(1.0, colour(qRgb(0x0c, 0x30, 0x78)));
    p.setBrush(iris);
    p.setPen(QPen(colour(qRgb(0x0c, 0x20, 0x50)), 0.8));
    p.drawEllipse(QPointF(16, 16), 6.8, 6.8);
    p.setPen(Qt::NoPen);
    p.setBrush(colour(qRgb(0, 0, 0)));
    p.drawEllipse(QPointF(16, 16), 3.0, 3.0);
    p.setBrush(colour(qRgb(0xff, 0xff, 0xff), 230));
    // The catchlight sits up and to the left of the pupil.
    p.drawEllipse(QPointF(13.8, 13.6), 1.6, 1.6);
    p.restore();

    // The outline is stroked after the clip is restored, so its pen shows on both sides of the
    // almond's edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour(qRgb(0x20, 0x14, 0x10)), 1.2));
    p.drawPath(almond);
    // The upper lid is heavier and carries three lashes.
    QPainterPath lid;
    lid.moveTo(2, 16);
    lid.cubicTo(8, 5, 24, 5, 30, 16);
    p.setPen(QPen(colour(qRgb(0x20, 0x14, 0x10)), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(lid);
    p.setPen(QPen(colour(qRgb(0x20, 0x14, 0x10)), 1.2, Qt::SolidLine, Qt::RoundCap));
    // The two outer lashes lean away from the centre, and the middle one points straight up.
    p.drawLine(QPointF(10, 9.6), QPointF(8.5, 6.5));
    p.drawLine(QPointF(16, 7.8), QPointF(16, 4.2));
    p.drawLine(QPointF(22, 9.6), QPointF(23.5, 6.5));
}

// ---- Bombs -----------------------------------------------------------------

// A fuse from `from` curling up to the spark at `spark`, and the spark itself:
// a star of red and orange rays round a yellow-white core.
void burningFuse(QPainter& p, QPointF from, QPointF bend, QPointF spark)
{
    // The fuse is stroked twice along one curve, first with a wide dark pen and then with a narrow
    // light one, so it shows a light core with dark edges.
    QPainterPath fuse;
    fuse.moveTo(from);
    fuse.quadTo(bend, spark);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour(qRgb(0x5a, 0x40, 0x20)), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    p.setPen(QPen(colour(qRgb(0xd8, 0xb8, 0x80)), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);

    QPolygonF star;
    // Sixteen star points, 22.5° apart and turned by 0.2 radians. Even points are ray tips,
    // alternating 4.6 and 3.6 long, and odd points sit at radius 1.6 between them. For example,
    // point 0 is a long ray, point 1 a notch and point 2 a short ray.
    for (int point = 0; point < 16; ++point) {
        const double angle = point * M_PI / 8.0 + 0.2;
        const double radius = point % 2 == 0 ? (point % 4 == 0 ? 4.6 : 3.6) : 1.6;
        star << spark + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    p.setPen(QPen(colour(qRgb(0xd0, 0x20, 0x00)), 0.6));
    p.setBrush(colour(qRgb(0xff, 0x90, 0x10)));
    p.drawPolygon(star);
    // The core fades to transparent at its edge, so it blends into the star.
    QRadialGradient core(spark, 2.2);
    core.setColorAt(0.0, colour(qRgb(0xff, 0xff, 0xff)));
    core.setColorAt(0.5, colour(qRgb(0xff, 0xf0, 0x60)));
    core.setColorAt(1.0, colour(qRgb(0xff, 0xc0, 0x20), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(spark, 2.2, 2.2);
}

void blackBall(QPainter& p, QPointF centre, double radius)
{
    // The highlight's centre is shifted up and left by about a third of the radius. The gradient
    // reaches 1.2 radii, so the far side ends in black.
    QRadialGradient shine(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.2);
    shine.setColorAt(0.0, colour(qRgb(0x88, 0x88, 0x90)));
    shine.setColorAt(0.3, colour(qRgb(0x30, 0x30, 0x34)));
    shine.setColorAt(1.0, colour(qRgb(0x00, 0x00, 0x00)));
    p.setPen(QPen(colour(qRgb(0, 0, 0)), 0.8));
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
}

void paintSpikedBall(QPainter& p)
{
    const QPointF centre(14, 18.5);
    QPolygonF spikes;
    constexpr int count = 12;
    // Twelve spikes, 30° apart, starting at 0.26 radians. Each is a triangle whose base, 0.44
    // radians wide, lies on a circle of radius 7.5 and whose tip reaches 12.8. The ball of radius
    // 8.6 is drawn afterwards and covers the bases.
    for (int spike = 0; spike < count; ++spike) {
        const double angle = spike * 2.0 * M_PI / count + 0.26;
        const double half = 0.22;
        spikes.clear();
        spikes << centre + QPointF(std::cos(angle - half) * 7.5, std::sin(angle - half) * 7.5)
               << centre + QPointF(std::cos(angle) * 12.8, std::sin(angle) * 12.8)
               << centre + QPointF(std::cos(angle + half) * 7.5, std::sin(angle + half) * 7.5);
        // Each spike's gradient runs across its base, light on one side and dark on the other.
        QLinearGradient edge(spikes[0], spikes[2]);
        edge.setColorAt(0.0, colour(qRgb(0x70, 0x70, 0x78)));
        edge.setColorAt(1.0, colour(qRgb(0x10, 0x10, 0x10)));
        p.setPen(QPen(colour(qRgb(0, 0, 0)), 0.6));
        p.setBrush(edge);
        p.drawPolygon(spikes);
    }
    blackBall(p, centre, 8.6);
    // The fuse starts near the ball's upper right edge, about 8.9 from its centre.
    burningFuse(p, QPointF(19.5, 11.5), QPointF(21, 5), QPointF(26, 5.5));
}

void paintRoundBomb(QPainter& p)
{
    blackBall(p, QPointF(14, 19), 10.5);
    // The neck the fuse comes out of, turned towards the top right.
    p.save();
    // Translating and then rotating by 45° places the neck rectangle, drawn around the origin, at
    // (21.2, 11.2), tilted towards the top right.
    p.translate(21.2, 11.2);
    p.rotate(45);
    QLinearGradient metal(-3, 0, 3, 0);
    metal.setColorAt(0.0, colour(qRgb(0x60, 0x60, 0x60)));
    metal.setColorAt(0.4, colour(qRgb(0xb8, 0xb8, 0xb8)));
    metal.setColorAt(1.0, colour(qRgb(0x30, 0x30, 0x30)));
    p.setPen(QPen(colour(qRgb(0, 0, 0)), 0.7));
    p.setBrush(metal);
    p.drawRect(QRectF(-3, -2.5, 6, 4));
    p.restore();
    // The fuse starts near the outer end of the neck.
    burningFuse(p, QPointF(22.5, 9.5), QPointF(23, 4), QPointF(26.5, 5));
}

// ---- Main-window buttons -------------------------------------------------------

void paintCartoonHead(QPainter& p)
{
    const QRgb outline = qRgb(0x4a, 0x28, 0x0c);
    QRadialGradient skin(QPointF(13, 13), 15);
    skin.setColorAt(0.0, colour(qRgb(0xff, 0xe4, 0xc4)));
    skin.setColorAt(0.7, colour(qRgb(0xf8, 0xc0, 0x8c)));
    skin.setColorAt(1.0, colour(qRgb(0xd8, 0x94, 0x60)));
    p.setPen(QPen(colour(outline), 1.0));
    p.setBrush(skin);
    // The ears are drawn before the face, so the face covers their inner halves.
    p.drawEllipse(QRectF(2.5, 13, 5, 7)); // ears
    p.drawEllipse(QRectF(24.5, 13, 5, 7));
    p.drawEllipse(QRectF(5, 4, 22, 26)); // face

    // A brown mop of hair with three tufts sticking up.
    QPainterPath hair;
    // The outline goes up the left side, across three pointed tufts and down the right side, then
    // back along a curved hairline. It closes into one filled shape over the top of the face.
    hair.moveTo(5.5, 14);
    hair.cubicTo(4, 6, 9, 2.5, 12, 3.5);
    hair.lineTo(13.5, 0.8);
    hair.lineTo(16, 3);
    hair.lineTo(19, 0.5);
    hair.lineTo(20, 3.6);
    hair.cubicTo(24, 3.5, 28, 7, 26.5, 14);
    hair.cubicTo(24, 9, 20, 8.5, 16, 9.5);
    hair.cubicTo(12, 8.5, 8, 9, 5.5, 14);
    hair.closeSubpath();
    QLinearGradient brown(0, 0, 0, 14);
    brown.setColorAt(0.0, colour(qRgb(0xa0, 0x60, 0x20)));
    brown.setColorAt(1.0, colour(qRgb(0x5c, 0x30, 0x0c)));
    p.setBrush(brown);
    p.drawPath(hair);

    // Eyes with pupils looking a little to the side.
    p.setBrush(colour(qRgb(0xff, 0xff, 0xff)));
    p.setPen(QPen(colour(outline), 0.8));
    p.drawEllipse(QRectF(9.5, 12, 5, 6));
    p.drawEllipse(QRectF(17.5, 12, 5, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(colour(qRgb(0, 0, 0)));
    // The pupils sit right of each eye's centre: the eyes are centred at 12 and 20, the pupils at
    // 12.6 and 20.6.
    p.drawEllipse(QPointF(12.6, 15.4), 1.4, 1.6);
    p.drawEllipse(QPointF(20.6, 15.4), 1.4, 1.6);

    p.setBrush(colour(qRgb(0xe8, 0x88, 0x60))); // nose
    p.drawEllipse(QPointF(16, 20), 1.8, 1.5);
    p.setBrush(colour(qRgb(0xff, 0x70, 0x70), 90)); // cheeks
    p.drawEllipse(QPointF(9.5, 21.5), 2.2, 1.6);
    p.drawEllipse(QPointF(22.5, 21.5), 2.2, 1.6);

    // The mouth is a crescent made of two quadratic curves between the same corners. The first
    // dips deeper, and the shape between them is filled red.
    QPainterPath smile;
    smile.moveTo(11, 23);
    smile.quadTo(16, 28.5, 21, 23);
    smile.quadTo(16, 25.5, 11, 23);
    p.setPen(QPen(colour(qRgb(0x80, 0x10, 0x10)), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour(qRgb(0xd0, 0x20, 0x20)));
    p.drawPath(smile);
}

void paintSpeechBubble(QPainter& p)
{
    QPainterPath bubble;
    // The tail triangle is united with the ellipse, so one outline runs round both with no seam.
    bubble.addEllipse(QRectF(1.5, 1.5, 29, 23));
    QPainterPath tail;
    tail.moveTo(7, 19);
    tail.lineTo(4, 30.5);
    tail.lineTo(15, 23);
    tail.closeSubpath();
    const QPainterPath shape = bubble.united(tail);

    QLinearGradient white(0, 2, 0, 30);
    white.setColorAt(0.0, colour(qRgb(0xff, 0xff, 0xff)));
    white.setColorAt(1.0, colour(qRgb(0xdc, 0xe0, 0xe8)));
    p.setPen(QPen(colour(qRgb(0x28, 0x28, 0x30)), 1.2));
    p.setBrush(white);
    p.drawPath(shape);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF bounds = mark.boundingRect();
    // The glyph's path is centred by its bounding box on (16, 13.2), so it lands in the middle of
    // the bubble's round part whatever the font's metrics.
    mark.translate(QPointF(16, 13.2) - bounds.center());
    p.setPen(QPen(colour(qRgb(0x08, 0x18, 0x70)), 0.8));
    p.setBrush(colour(qRgb(0x1c, 0x48, 0xf0)));
    p.drawPath(mark);
}

// One long double-edged blade lying along the x axis, point to the right.
void cyanBlade(QPainter& p, double angleDegrees)
{
    // The rotation is about the icon's centre (16, 16). Each blade runs from −15.5 to 15.5 along
    // its axis, so it crosses the centre.
    p.save();
    p.translate(16, 16);
    p.rotate(angleDegrees);
    QPainterPath blade;
    blade.moveTo(-15.5, -2.8);
    blade.lineTo(8, -3.4);
    blade.lineTo(15.5, 0);
    blade.lineTo(8, 3.4);
    blade.lineTo(-15.5, 2.8);
    blade.closeSubpath();
    QLinearGradient steel(0, -3.4, 0, 3.4);
    steel.setColorAt(0.0, colour(qRgb(0x00, 0x9c, 0xc0)));
    steel.setColorAt(0.42, colour(qRgb(0xc8, 0xff, 0xff)));
    steel.setColorAt(0.55, colour(qRgb(0x30, 0xe0, 0xf4)));
    steel.setColorAt(1.0, colour(qRgb(0x00, 0x70, 0x90)));
    // MiterJoin keeps the point sharp instead of rounding or cutting it.
    p.setPen(QPen(colour(qRgb(0x00, 0x3c, 0x50)), 0.9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(steel);
    p.drawPath(blade);
    p.restore();
}

void paintCrossedBlades(QPainter& p)
{
    // The angles +45° and −45° form an X, with the second blade drawn over the first.
    cyanBlade(p, 45);
    cyanBlade(p, -45);
}

void paintRainbowRing(QPainter& p)
{
    const QPointF centre(16, 16);
    QPainterPath ring;
    ring.addEllipse(centre, 14.5, 14.5);
    QPainterPath hole;
    hole.addEllipse(centre, 8.0, 8.0);
    // Subtracting the inner circle leaves a ring 6.5 wide, with a transparent hole.
    ring = ring.subtracted(hole);

    // The conical gradient starts at 90°, the top, with seven hues at equal steps. The first hue
    // is repeated at 1.0, so the colour returns from violet to red where the gradient ends.
    QConicalGradient rainbow(centre, 90);
    const QRgb hues[] = {qRgb(0xff, 0x10, 0x10), qRgb(0xff, 0x90, 0x00), qRgb(0xff, 0xf0, 0x00), qRgb(0x20, 0xd0, 0x20),
                         qRgb(0x00, 0xc8, 0xff), qRgb(0x20, 0x40, 0xff), qRgb(0xa0, 0x20, 0xe0)};
    for (int i = 0; i < 7; ++i)
        rainbow.setColorAt(i / 7.0, colour(hues[i]));
    rainbow.setColorAt(1.0, colour(hues[0]));
    p.setPen(QPen(colour(qRgb(0x20, 0x20, 0x20)), 0.9));
    p.setBrush(rainbow);
    p.drawPath(ring);

    // A soft sheen across the upper left makes the ring look rounded.
    QRadialGradient sheen(QPointF(11, 10), 12);
    sheen.setColorAt(0.0, colour(qRgb(0xff, 0xff, 0xff), 140));
    sheen.setColorAt(1.0, colour(qRgb(0xff, 0xff, 0xff), 0));
    p.setPen(Qt::NoPen);
    // The sheen is painted through the ring path only, so the hole stays transparent.
    p.setBrush(sheen);
    p.drawPath(ring);
}

// ---- Globe -------------------------------------------------------------------

// Drawn four times larger pixel by pixel and scaled down, which smooths its edge.
QImage globeAtFourTimes()
{
    // Works at 128 pixels with a radius of 55 and is shrunk later to 32, so the globe's radius
    // ends up about 13.75 pixels.
    constexpr int size = 128;
    constexpr double radius = 55.0;
    const double centre = size / 2.0;
    const ValueNoise land(4242);
    QImage picture = canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Each pixel's centre is mapped onto the unit disc. Pixels with rr > 1 lie outside the
            // globe and are left as canvas made them.
            const double nx = (x + 0.5 - centre) / radius;
            const double ny = (y + 0.5 - centre) / radius;
            const double rr = nx * nx + ny * ny;
            if (rr > 1.0)
                continue;
            // nz is the depth of the sphere's surface towards the viewer. atan2(nx, nz) plus 0.6
            // turns the land sideways, and latitude uses −ny because y grows downward.
            const double nz = std::sqrt(1.0 - rr);
            const double longitude = std::atan2(nx, nz) + 0.6;
            const double latitude = std::asin(-ny);
            // Values of the noise above 0.54 count as land, and everything else is sea.
            const bool isLand = land.fractal(longitude * 1.6 + 5.0, latitude * 2.2 + 5.0, 4) > 0.54;
            // A dot product with a light direction from the upper left front, offset by 0.35 and
            // clamped to 0.25..1.15. At the disc's centre (0, 0, 1) it gives 0.35 + 0.75 × 0.7 =
            // 0.875.
            const double light = std::clamp(0.35 + 0.75 * (-0.45 * nx - 0.55 * ny + 0.7 * nz), 0.25, 1.15);
            QRgb base = isLand ? qRgb(0x44, 0xa8, 0x38) : qRgb(0x28, 0x68, 0xd8);
            // Beyond 1.05 radians of latitude, land turns to ice. Sea keeps its blue there.
            if (isLand && std::abs(latitude) > 1.05)
                base = qRgb(0xf0, 0xf4, 0xff); // ice at the poles
            picture.setPixel(x, y, scaled(base, light));
        }
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // A meridian and the equator, faintly.
    p.setPen(QPen(colour(qRgb(0xff, 0xff, 0xff), 60), 2.5));
    // The meridian is an ellipse half as wide as the globe, so it reads as a line of longitude
    // seen at an angle.
    p.drawEllipse(QPointF(centre, centre), radius * 0.5, radius);
    p.drawLine(QPointF(centre - radius, centre), QPointF(centre + radius, centre));
    // This outline is 4 pixels wide here and about 1 pixel after the shrink to 32.
    p.setPen(QPen(colour(qRgb(0x08, 0x1c, 0x48)), 4.0));
    p.drawEllipse(QPointF(centre, centre), radius, radius);
    p.end();
    return picture;
}

} // namespace

// frame chooses the lamp's look as paintLamp does: 0 is bright, 2 is dark, and 1 and 3 are lit on
// one side.
QImage lampFrame(int frame)
{
    return drawIcon(32, [frame](QPainter& p) { paintLamp(p, frame); });
}

QImage keySlot(int slot)
{
    // slot indexes keyTones directly, so it must be 0 to 3.
    return drawIcon(32, [slot](QPainter& p) { paintKeyLyingHorizontally(p, keyTones[slot]); });
}

QImage clockIcon()
{
    return drawIcon(32, paintClock);
}

QImage eyeIcon()
{
    return drawIcon(32, paintEye);
}

// The only icon whose size the caller chooses. paintSpikedBall's coordinates from 0 to 32 are
// scaled to fit it.
QImage spikedBallWithFuse(int size)
{
    return drawIcon(size, paintSpikedBall);
}

QImage cartoonHead()
{
    return drawIcon(32, paintCartoonHead);
}

QImage speechBubbleWithQuestionMark()
{
    return drawIcon(32, paintSpeechBubble);
}

QImage crossedCyanBlades()
{
    return drawIcon(32, paintCrossedBlades);
}

QImage roundBombWithBurningFuse()
{
    return drawIcon(32, paintRoundBomb);
}

QImage rainbowRing()
{
    return drawIcon(32, paintRainbowRing);
}

QImage globeIcon()
{
    // Converting to premultiplied before the smooth shrink stops the colour of transparent pixels
    // outside the disc from bleeding into its edge. The shrink goes from 128 to 32, four times
    // smaller on each side.
    return globeAtFourTimes()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace picturegen
