#include "PictureControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace virelda {

QPixmap loadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QPixmap(path);
}

PictureControl::PictureControl(QWidget* parent, const QString& objectName, int x, int y, const QPixmap& pixmap)
    : QWidget(parent), m_pixmap(pixmap)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(x, y, pixmap.width(), pixmap.height());
}

PictureControl::PictureControl(QWidget* parent, const QString& objectName, int x, int y, int w, int h,
                               const QPixmap& pixmap)
    : QWidget(parent), m_pixmap(pixmap), m_stretch(true)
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
