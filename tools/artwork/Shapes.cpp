/*
 * Supplies the painting pieces the icon drawings are put together from. Filled shapes share one
 * thin edge and a gradient fitted to their own box; larger pieces such as tracks, rockets and
 * soldiers are built from these simpler ones. The soldier functions also return a hand point,
 * which ties weapons to the body. All of them leave their pen on the painter, and the filling ones
 * their brush.
 */
#include "Shapes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

namespace artwork {

namespace {

// Runs from the box's top to its bottom, so a small shape gets the same contrast as a large one.
QBrush topLit(const QRectF& r, const QColor& fill) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, fill.lighter(135));
    g.setColorAt(1.0, fill.darker(125));
    return g;
}

QPen edge() {
    return QPen(outline(), 0.8);
}

}  // namespace

void block(QPainter& p, const QRectF& r, const QColor& fill, qreal radius) {
    p.setPen(edge());
    p.setBrush(topLit(r, fill));
    p.drawRoundedRect(r, radius, radius);
}

void poly(QPainter& p, std::initializer_list<QPointF> points, const QColor& fill) {
    // The bounding box is needed for the gradient; drawPolygon joins the last point to the first
    // by itself.
    const QPolygonF poly(QList<QPointF>(points.begin(), points.end()));
    p.setPen(edge());
    p.setBrush(topLit(poly.boundingRect(), fill));
    p.drawPolygon(poly);
}

void disc(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill) {
    ellipse(p, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), fill);
}

void ellipse(QPainter& p, const QRectF& r, const QColor& fill) {
    p.setPen(edge());
    p.setBrush(topLit(r, fill));
    p.drawEllipse(r);
}

void stroke(QPainter& p, const QPointF& a, const QPointF& b, const QColor& colour, qreal width) {
    // Round caps add half the width at both ends: a line from y 6 to 18 at width 2 covers 5 to 19.
    // They also close the corner where two strokes share an end.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void dome(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.moveTo(centre.x() + radius, centre.y());
    // Path arcs take whole degrees, unlike drawArc. The arc starts at the right end, where moveTo
    // placed the pen, and runs over the top to the left; closing draws the chord.
    path.arcTo(box, 0, 180);
    path.closeSubpath();
    p.setPen(edge());
    // The gradient spans the full circle's box, so the half that is painted shows its lighter
    // part.
    p.setBrush(topLit(box, fill));
    p.drawPath(path);
}

void tracks(QPainter& p, const QRectF& r) {
    block(p, r, QColor(55, 55, 55), r.height() / 2);
    const qreal radius = r.height() / 2 - 1.0;
    // For a 24 x 6 track the radius is 2, giving 24 / 5 = 4 wheels at a step of 18 / 3 = 6, with a
    // margin of 1 at both ends. The minimum of two keeps the divisor below from being zero. The
    // height must be over 2 for a positive radius.
    const int wheels = qMax(2, static_cast<int>(r.width() / (2 * radius + 1)));
    const qreal step = (r.width() - 2 * radius - 2) / (wheels - 1);
    for (int i = 0; i < wheels; ++i) {
        wheel(p, QPointF(r.left() + 1 + radius + i * step, r.center().y()), radius);
    }
}

void wheel(QPainter& p, const QPointF& centre, qreal radius) {
    disc(p, centre, radius, QColor(70, 70, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(metal());
    p.drawEllipse(centre, radius * 0.4, radius * 0.4);
}

void flame(QPainter& p, const QPointF& from, qreal length, qreal height) {
    QPainterPath outer;
    outer.moveTo(from);
    // `height` places the control points; the flame itself bulges three quarters of that, so 5
    // gives 3.75 above and below.
    outer.cubicTo(from + QPointF(length * 0.3, -height), from + QPointF(length * 0.8, -height),
                  from + QPointF(length, 0));
    outer.cubicTo(from + QPointF(length * 0.8, height), from + QPointF(length * 0.3, height), from);
    p.setPen(Qt::NoPen);
    p.setBrush(flameOuter());
    p.drawPath(outer);
    p.setBrush(flameInner());
    p.drawEllipse(from + QPointF(length * 0.45, 0), length * 0.25, height * 0.35);
}

void gasCloud(QPainter& p, const QPointF& centre, qreal size, const QColor& colour) {
    p.setPen(QPen(colour.darker(160), 0.6));
    QColor fill = colour;
    // Slightly see-through, so the tile shows faintly and the three puffs look denser where they
    // overlap.
    fill.setAlpha(220);
    p.setBrush(fill);
    p.drawEllipse(centre + QPointF(-size * 0.45, size * 0.1), size * 0.45, size * 0.4);
    p.drawEllipse(centre + QPointF(size * 0.35, size * 0.15), size * 0.5, size * 0.42);
    p.drawEllipse(centre + QPointF(0, -size * 0.3), size * 0.5, size * 0.45);
}

void rocket(QPainter& p, const QPointF& tail, const QPointF& tip, const QColor& body) {
    stroke(p, tail, tip, outline(), 3.4);
    stroke(p, tail, tip, body, 2.2);
    // The last fifth becomes the red nose: from (11, 19) to (20, 6) it begins at (18.2, 8.6).
    const QPointF nose = tail + (tip - tail) * 0.8;
    stroke(p, nose, tip, QColor(220, 40, 30), 2.2);
}

namespace {

// `c` is the head's centre. The face goes first because the headgear covers its upper part.
void drawHead(QPainter& p, const QPointF& c, const Palette& pal, Headgear head) {
    disc(p, c, 2.2, QColor(225, 185, 150));
    switch (head) {
        case Headgear::Bare:
            break;
        case Headgear::Helmet:
            dome(p, c + QPointF(0, -0.2), 2.6, pal.dark);
            break;
        case Headgear::Hood:
            // Sits lower than the helmet to cover more of the face; the band is shifted right, the
            // way the soldier looks.
            dome(p, c + QPointF(0, 0.6), 2.9, pal.main.darker(115));
            stroke(p, c + QPointF(-1.0, 0.4), c + QPointF(1.6, 0.4), pal.accent, 1.0);
            break;
        case Headgear::HardHat:
            dome(p, c + QPointF(0, -0.4), 2.6, QColor(245, 200, 40));
            stroke(p, c + QPointF(-3.2, -0.4), c + QPointF(3.2, -0.4), QColor(245, 200, 40), 1.0);
            break;
        case Headgear::Plume:
            dome(p, c + QPointF(0, -0.2), 2.6, pal.dark);
            // Its base lies 0.4 below the helmet's top, so no gap shows.
            poly(p, {c + QPointF(-1.5, -2.4), c + QPointF(0, -6.0), c + QPointF(1.5, -2.4)},
                 pal.accent);
            break;
    }
}

}  // namespace

QPointF soldier(QPainter& p, const QPointF& feet, const Palette& pal, Headgear head) {
    const qreal x = feet.x();
    const qreal y = feet.y();
    stroke(p, QPointF(x - 1.2, y - 6), QPointF(x - 2.2, y), pal.main.darker(160), 2.0);
    stroke(p, QPointF(x + 1.2, y - 6), QPointF(x + 2.0, y), pal.main.darker(160), 2.0);
    // Painted after the legs to hide their upper ends.
    block(p, QRectF(x - 2.6, y - 12, 5.2, 6.5), pal.main, 1.2);
    drawHead(p, QPointF(x, y - 14.2), pal, head);
    // For feet at (12, 28) this is (13.5, 18.5). Weapons hang on it, so moving it moves them in
    // the drawings that use it.
    return {x + 1.5, y - 9.5};
}

QPointF kneelingSoldier(QPainter& p, const QPointF& feet, const Palette& pal, Headgear head) {
    const qreal x = feet.x();
    const qreal y = feet.y();
    stroke(p, QPointF(x - 1.0, y - 4), QPointF(x - 4.0, y - 0.6), pal.main.darker(160), 2.0);
    // The front leg takes two strokes, thigh to the knee and shin down to the ground; the rear leg
    // trails behind in one.
    stroke(p, QPointF(x + 0.5, y - 4), QPointF(x + 3.0, y - 3.5), pal.main.darker(160), 2.0);
    stroke(p, QPointF(x + 3.0, y - 3.5), QPointF(x + 3.0, y), pal.main.darker(160), 2.0);
    block(p, QRectF(x - 2.6, y - 9.5, 5.2, 6.0), pal.main, 1.2);
    drawHead(p, QPointF(x, y - 11.6), pal, head);
    return {x + 1.5, y - 7.2};
}

}  // namespace artwork
