/*
 * Paints the About box's picture in layers on one image: dunes first, then the worm's back, then
 * the title. Later layers cover earlier ones, so the order of the calls is part of the picture.
 * The worm and the title set the pens and brushes they need themselves and rely on the caller only
 * for antialiasing.
 */
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "Artwork.h"
#include "Landscape.h"

namespace artwork {

namespace {

// The arched back of a sandworm crossing the middle dunes.
void worm(QPainter& p) {
    QPainterPath back;
    back.moveTo(60, 92);
    back.cubicTo(72, 62, 104, 60, 116, 90);
    back.lineTo(108, 92);
    back.cubicTo(100, 72, 78, 72, 70, 92);
    back.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 45, 40));
    p.drawPath(back);
    p.setPen(QPen(QColor(60, 30, 30), 1.2));
    for (int i = 0; i < 5; ++i) {
        // The ridges stand at x = 74, 81, 88, 95 and 102. The outer two start at y = 80 instead of
        // 74, because the arch is lower there.
        const qreal x = 74 + i * 7;
        p.drawLine(QPointF(x, 74 + (i == 0 || i == 4 ? 6 : 0)), QPointF(x + 2, 82));
    }
}

void title(QPainter& p) {
    QFont font("DejaVu Sans");
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    const QString title = QStringLiteral("Korvane - Ini Editor");
    const QRectF box(0, 14, 400, 34);
    // The dark, translucent copy goes first, two pixels right and down, so that the light text
    // lands on top of its own shadow.
    p.setPen(QColor(0, 0, 0, 170));
    p.drawText(box.translated(2, 2), Qt::AlignHCenter | Qt::AlignVCenter, title);
    p.setPen(QColor(255, 236, 200));
    p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, title);
}

}  // namespace

QImage aboutPicture() {
    QImage image(400, 115, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawDunes(p, QRectF(0, 0, 400, 115), true);
    worm(p);
    title(p);
    return image;
}

}  // namespace artwork
