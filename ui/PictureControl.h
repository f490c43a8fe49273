// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture on a window: shows a bitmap at its own size, or stretched to the control's size,
// with whole-pixel scaling so that pixel art stays crisp on high-density displays. It can be
// clicked like a button.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace virelda {

// Loads a picture of the game; a path that names no picture gives an empty pixmap.
QPixmap loadPicture(const QString& path);
// The same as an image, for pictures the game holds in a form of its own.
QImage loadImage(const QString& path);

// The spiked ball with its burning fuse, 32 x 32: the icon of the main, help and victory windows.
// Built from the decoded picture, so that no image-format plugin is asked about the file.
QIcon gameWindowIcon();

class PictureControl : public QWidget {
public:
    // Takes the picture's own size.
    PictureControl(QWidget* parent, const QString& objectName, int x, int y, const QPixmap& pixmap);
    // Stretches the picture to w x h.
    PictureControl(QWidget* parent, const QString& objectName, int x, int y, int w, int h, const QPixmap& pixmap);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_pixmap; }

    // Runs on a left click released over the picture.
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_pixmap;
    bool m_stretch = false;
};

} // namespace virelda
