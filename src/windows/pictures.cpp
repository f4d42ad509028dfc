#include "windows/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <utility>

namespace {

QPixmap arrowPixmap(bool pointsRight, const QColor &colour)
{
    QPixmap pixmap(17, 17);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath triangle;
    if (pointsRight) {
        triangle.moveTo(5, 3);
        triangle.lineTo(13, 8.5);
        triangle.lineTo(5, 14);
    } else {
        triangle.moveTo(12, 3);
        triangle.lineTo(4, 8.5);
        triangle.lineTo(12, 14);
    }
    triangle.closeSubpath();
    p.drawPath(triangle);
    return pixmap;
}

} // namespace

QIcon ArrowPicture(bool pointsRight)
{
    // Qt's style does not grey a plain pixmap reliably, so the disabled arrow is drawn too.
    QIcon icon;
    for (const auto &[colour, mode] : {std::pair{NavyColour(), QIcon::Normal},
                                       std::pair{QColor(160, 160, 160), QIcon::Disabled}}) {
        icon.addPixmap(arrowPixmap(pointsRight, colour), mode);
    }
    return icon;
}

QIcon MasterItemPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(NavyColour(), 1.5));
    p.setBrush(HintBlue());
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.setBrush(NavyColour());
    p.drawEllipse(QRectF(6, 6, 4, 4));
    return QIcon(pixmap);
}

QIcon SizePicture()
{
    const QColor navy = NavyColour();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(navy);
    p.setBrush(HintBlue());
    p.drawRect(1, 1, 9, 8);
    p.fillRect(2, 2, 8, 2, navy); // title bar
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(navy, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8.5, 8.5), QPointF(14, 14));
    p.drawPolyline(QPolygonF({QPointF(9.5, 14), QPointF(14, 14), QPointF(14, 9.5)}));
    return QIcon(pixmap);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 16.0;
        // An open book: two pages in the light blue of the hints, bound in navy.
        p.setPen(QPen(NavyColour(), s));
        p.setBrush(HintBlue());
        QPainterPath left;
        left.moveTo(8 * s, 4 * s);
        left.cubicTo(6 * s, 2.5 * s, 3 * s, 2.5 * s, 1 * s, 3.5 * s);
        left.lineTo(1 * s, 13 * s);
        left.cubicTo(3 * s, 12 * s, 6 * s, 12 * s, 8 * s, 13.5 * s);
        left.closeSubpath();
        p.drawPath(left);
        p.drawPath(QTransform(-1, 0, 0, 1, 16 * s, 0).map(left));
        icon.addPixmap(pixmap);
    }
    return icon;
}
