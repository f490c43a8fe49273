// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large picture held at one byte a pixel instead of four. It is cut into bands of whole rows,
// each with at most 256 colours, and every band is an indexed image with its own colour table.
// The marble behind the main window has over a thousand colours in all, but only a few hundred
// in any few rows, so it is drawn exactly as its PNG in a third of the memory the decoded 32-bit
// picture would hold for the whole game (a quarter for the pixels, the rest colour tables). A
// row with more than 256 colours of its own stays a 32-bit band, so any picture is drawn exactly.

#include <QImage>
#include <QWidget>

#include <vector>

class QPainter;

namespace virelda {

class BandedPicture {
public:
    BandedPicture() = default;
    explicit BandedPicture(const QImage& picture);

    QSize size() const { return m_size; }
    bool isNull() const { return m_bands.empty(); }

    // Draws the part of the picture inside `area` (in picture coordinates) at the same place.
    void draw(QPainter& painter, const QRect& area) const;

    // What the bands hold: their pixels and colour tables.
    qsizetype byteCount() const;

    struct Band {
        int top = 0;
        QImage image;
    };
    const std::vector<Band>& bands() const { return m_bands; }

private:
    QSize m_size;
    std::vector<Band> m_bands;
};

// A background picture on a window, held as a BandedPicture and drawn at its own size.
class BackgroundPicture : public QWidget {
public:
    BackgroundPicture(QWidget* parent, const QString& objectName, int x, int y, BandedPicture picture);

    const BandedPicture& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BandedPicture m_picture;
};

} // namespace virelda
