/*
 * Paints a desert scene from back to front: sky, sun, optional moons, then three rows of dunes
 * that cover what lies behind them. Sizes and positions are fractions of the given area, so the
 * scene fits any rectangle.
 */
#include "Landscape.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace artwork {

namespace {

// One row of dunes: a wave of crests across the area, from `top` down to the bottom.
void duneRow(QPainter& p, const QRectF& area, qreal top, qreal swell, qreal phase,
             const QColor& lit, const QColor& shade) {
    const qreal w = area.width();
    QPainterPath row;
    row.moveTo(area.left(), area.bottom());
    row.lineTo(area.left(), top);
    constexpr int kCrests = 3;
    for (int i = 0; i < kCrests; ++i) {
        const qreal x0 = area.left() + w * i / kCrests;
        const qreal x1 = x0 + w / kCrests;
        // Both control points sit at the same height, so a crest rises three quarters of its lift:
        // a swell of 8 gives 6, and 3.6 for the lower middle crest.
        const qreal lift = swell * (i % 2 == 0 ? 1.0 : 0.6);
        // The phase shifts the control points but not the ends. At 0.12 the second lies at 0.34 of
        // the width, past the first crest's end at 0.333, so the crest leans right.
        row.cubicTo(QPointF(x0 + w * (0.15 + phase), top - lift),
                    QPointF(x0 + w * (0.22 + phase), top - lift), QPointF(x1, top));
    }
    row.lineTo(area.right(), area.bottom());
    row.closeSubpath();
    QLinearGradient g(area.left(), top - swell, area.right(), area.bottom());
    g.setColorAt(0.0, lit);
    g.setColorAt(1.0, shade);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(row);
}

}  // namespace

void drawDunes(QPainter& p, const QRectF& area, bool moons) {
    const qreal h = area.height();
    const qreal w = area.width();
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(30, 20, 60));
    sky.setColorAt(0.45, QColor(150, 60, 70));
    sky.setColorAt(0.7, QColor(245, 150, 60));
    p.fillRect(area, sky);

    QRadialGradient sun(area.topLeft() + QPointF(w * 0.72, h * 0.55), h * 0.3);
    sun.setColorAt(0.0, QColor(255, 240, 190));
    sun.setColorAt(0.5, QColor(255, 200, 110));
    // Zero alpha at the rim lets the glow fade into the sky without an edge.
    sun.setColorAt(1.0, QColor(255, 170, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(area.topLeft() + QPointF(w * 0.72, h * 0.55), h * 0.3, h * 0.3);
    if (moons) {
        p.setBrush(QColor(235, 225, 215));
        p.drawEllipse(area.topLeft() + QPointF(w * 0.9, h * 0.2), h * 0.06, h * 0.06);
        p.setBrush(QColor(200, 190, 200));
        p.drawEllipse(area.topLeft() + QPointF(w * 0.96, h * 0.11), h * 0.03, h * 0.03);
    }

    // Far to near: a row is filled down to the bottom, so a farther one painted later would hide
    // the nearer ones.
    duneRow(p, area, area.top() + h * 0.62, h * 0.10, 0.05, QColor(170, 90, 60),
            QColor(110, 50, 45));
    duneRow(p, area, area.top() + h * 0.75, h * 0.12, 0.12, QColor(220, 150, 80),
            QColor(140, 75, 40));
    duneRow(p, area, area.top() + h * 0.88, h * 0.10, 0.0, QColor(245, 195, 120),
            QColor(185, 115, 55));
}

}  // namespace artwork
