// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureControl.h"

#include "Pictures.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace virelda {

// Every picture of the game is a PNG file. Naming the format and not letting the reader guess
// keeps Qt from loading all its image-format plugins just to ask them about the file, which
// the title window would otherwise wait for. The pictures are not kept in Qt's pixmap cache
// either: each window holds its own and lets go of it when it closes, the title's 480 x 290
// background among them.
QImage loadImage(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap loadPicture(const QString& path)
{
    return QPixmap::fromImage(loadImage(path));
}

// A QIcon made from a file name reads the file itself when a size is first asked for, and lets
// Qt guess its format: that loads every image-format plugin, and libjpeg with one of them.
QIcon gameWindowIcon()
{
    return QIcon(loadPicture(windowIconPath()));
}

PictureControl::PictureControl(QWidget* parent, const QString& objectName, int x, int y, const QPixmap& pixmap)
    : QWidget(parent)
    , m_pixmap(pixmap)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(x, y, pixmap.width(), pixmap.height());
}

PictureControl::PictureControl(QWidget* parent, const QString& objectName, int x, int y, int w, int h,
                               const QPixmap& pixmap)
    : QWidget(parent)
    , m_pixmap(pixmap)
    , m_stretch(true)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(x, y, w, h);
}

void PictureControl::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_stretch)
        painter.drawPixmap(rect(), m_pixmap);
    else
        painter.drawPixmap(0, 0, m_pixmap);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) {
        event->accept();
        onClick();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace virelda
