// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandedPicture.h"

#include <QPaintEvent>
#include <QPainter>

#include <unordered_map>

namespace virelda {

namespace {

// An 8-bit index addresses at most 256 colour table entries.
constexpr std::size_t MaxBandColours = 256;

using Palette = std::unordered_map<QRgb, int>; // colour -> index in the band's colour table

const QRgb* row(const QImage& picture, int y)
{
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

// Builds an 8-bit band of rows top up to bottom, not including bottom. The palette must hold every
// colour in those rows, or at() throws. Table entry i is the colour that was given index i.
QImage indexedBand(const QImage& picture, int top, int bottom, const Palette& palette)
{
    QImage band(picture.width(), bottom - top, QImage::Format_Indexed8);
    QList<QRgb> colours(qsizetype(palette.size()));
    for (const auto& [colour, index] : palette)
        colours[index] = colour;
    band.setColorTable(colours);
    for (int y = top; y < bottom; ++y) {
        const QRgb* pixels = row(picture, y);
        uchar* indices = band.scanLine(y - top);
        for (int x = 0; x < picture.width(); ++x)
            indices[x] = uchar(palette.at(pixels[x]));
    }
    return band;
}

} // namespace

BandedPicture::BandedPicture(const QImage& source)
{
    // A null source leaves no bands, so isNull() is true and size() is empty.
    if (source.isNull())
        return;
    // Converting to 32 bits lets each scan line be read as QRgb values; alpha is kept only where
    // the source has it.
    const QImage picture =
        source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    m_size = picture.size();
    int top = 0;
    while (top < picture.height()) {
        // Rows join the band as long as the colours of all of them fit one colour table.
        Palette palette;
        int bottom = top;
        for (; bottom < picture.height(); ++bottom) {
            // Works on a copy, so a row that overflows leaves the band's palette as it was.
            Palette grown = palette;
            const QRgb* pixels = row(picture, bottom);
            // Stops scanning the row as soon as it passes 256 colours, since the row is rejected
            // anyway.
            for (int x = 0; x < picture.width() && grown.size() <= MaxBandColours; ++x)
                grown.try_emplace(pixels[x], int(grown.size()));
            if (grown.size() > MaxBandColours)
                break;
            palette = std::move(grown);
        }
        // For example, a row with 300 colours of its own, met as a band's first row, becomes a
        // one-row 32-bit band.
        if (bottom == top) { // this row alone has too many colours
            m_bands.push_back({top, picture.copy(0, top, picture.width(), 1)});
            ++top;
            continue;
        }
        // For example, rows 0 to 9 share 200 colours and row 10 adds 80 more, so the band holds
        // rows 0 to 9 and the next band starts at row 10.
        m_bands.push_back({top, indexedBand(picture, top, bottom, palette)});
        top = bottom;
    }
}

void BandedPicture::draw(QPainter& painter, const QRect& area) const
{
    for (const Band& band : m_bands) {
        // The band's place in picture coordinates; the overlap is shifted by -top into the band's
        // own coordinates for drawing.
        const QRect bandArea(0, band.top, band.image.width(), band.image.height());
        const QRect part = area & bandArea;
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), band.image, part.translated(0, -band.top));
    }
}

qsizetype BandedPicture::byteCount() const
{
    qsizetype bytes = 0;
    for (const Band& band : m_bands)
        bytes += band.image.sizeInBytes() + band.image.colorCount() * qsizetype(sizeof(QRgb));
    return bytes;
}

BackgroundPicture::BackgroundPicture(QWidget* parent, const QString& objectName, int x, int y, BandedPicture picture)
    : QWidget(parent)
    , m_picture(std::move(picture))
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect(QPoint(x, y), m_picture.size()));
}

void BackgroundPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_picture.draw(painter, event->rect());
}

} // namespace virelda
