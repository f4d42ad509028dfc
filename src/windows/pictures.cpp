/*
 * Paints small icons in code on transparent pixmaps and assembles the program icon from resource
 * files. Each pixmap is cleared first, because a new QPixmap has undefined contents. Coordinates
 * are pixels in the fixed picture size, so changing a size means recomputing the shapes.
 */
#include "windows/pictures.h"

#include "windows/window_style.h"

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
    // The two triangles mirror each other about the middle of the 17 pixels: x becomes 17 - x, so
    // 5 turns into 12 and the tip at 13 into 4. The tip's height, 8.5, is half the picture.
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
    // Both circles share the centre (8, 8): 2 + 12 / 2 and 6 + 4 / 2.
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
    // Drawn before antialiasing is turned on, so the edges stay crisp. The one-pixel outline
    // covers columns 1 to 10, and the bar below fills columns 2 to 9, just inside it.
    p.drawRect(1, 1, 9, 8);
    p.fillRect(2, 2, 8, 2, navy); // title bar
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(navy, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8.5, 8.5), QPointF(14, 14));
    // The middle point is the end of the diagonal, so the two strokes form its arrowhead.
    p.drawPolyline(QPolygonF({QPointF(9.5, 14), QPointF(14, 14), QPointF(14, 9.5)}));
    return QIcon(pixmap);
}

QIcon ProgramIcon()
{
    // The icon the desktop entry names, in the sizes installed with it (packaging/icons).
    QIcon icon;
    // Each size needs a resource of the matching name: 16 gives orvik-16.png.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/orvik-%1.png").arg(size), QSize(size, size));
    return icon;
}
