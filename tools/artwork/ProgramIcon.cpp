#include <QPainter>
#include <QPainterPath>

#include "Artwork.h"
#include "Landscape.h"

// Drawn on a 64 x 64 grid and scaled, so every size shows the same picture: the desert at
// dusk in a rounded square, with a bold "K" built from bars rather than a font.
namespace artwork {

namespace {

constexpr qreal kGrid = 64.0;

void letter(QPainter& p) {
    QPainterPath stem;
    stem.addRect(QRectF(16, 12, 8, 36));
    QPainterPath upper;
    upper.addPolygon(
        QPolygonF({QPointF(22, 34), QPointF(39, 12), QPointF(49, 12), QPointF(26, 40)}));
    QPainterPath lower;
    lower.addPolygon(
        QPolygonF({QPointF(28, 28), QPointF(50, 48), QPointF(40, 48), QPointF(23, 33)}));
    const QPainterPath k = stem.united(upper).united(lower);
    p.setPen(QPen(QColor(40, 20, 20), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(255, 240, 210));
    p.drawPath(k);
}

}  // namespace

QImage programIcon(int size) {
    const int side = qMax(1, size);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / kGrid, side / kGrid);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
    p.setClipPath(frame);
    drawDunes(p, QRectF(1, 1, 62, 62), false);
    letter(p);
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 30, 25), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    return image;
}

}  // namespace artwork
