#include <QPainterPath>
#include <QRadialGradient>

#include "Artwork.h"
#include "Kinds.h"

namespace artwork {

namespace {

// The sidebar's grey, so the rounded tile's corners melt into it and the icon stays opaque:
// the sidebar's image lists keep no partial transparency.
const QColor kSidebarGrey(128, 128, 128);
const QRectF kTile(0.75, 0.75, 30.5, 30.5);
constexpr qreal kTileRadius = 5.0;

void drawTile(QPainter& p, const Palette& pal) {
    QRadialGradient glow(QPointF(16, 10), 24);
    glow.setColorAt(0.0, pal.ground.lighter(220));
    glow.setColorAt(1.0, pal.ground);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
}

void drawRim(QPainter& p, const Palette& pal) {
    p.setPen(QPen(pal.main, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
}

}  // namespace

QImage itemIcon(DrawKind draw, int house) {
    const Palette pal = housePalette(house);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(kSidebarGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawTile(p, pal);
    QPainterPath inside;
    inside.addRoundedRect(kTile.adjusted(1, 1, -1, -1), kTileRadius - 1, kTileRadius - 1);
    p.setClipPath(inside);
    draw(p, pal);
    p.setClipping(false);
    drawRim(p, pal);
    return image;
}

}  // namespace artwork
