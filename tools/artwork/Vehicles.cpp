/*
 * Paints small side-view figures, one per function, straight onto the caller's QPainter in fixed
 * coordinates, about 30 units across with y growing downwards and the ground near y = 27. The
 * palette supplies the main, dark, light and accent colours, so one figure can serve several
 * houses, while steel, fire and sand keep their own colours. Shapes go down from back to front and
 * later ones cover earlier ones, so the order of calls is part of each drawing. Nothing here saves
 * or restores the painter, so code that draws on it directly sets the pen and brush it needs
 * first.
 */
#include <QPainterPath>
#include <QtMath>

#include "Kinds.h"
#include "Shapes.h"

// Ground vehicles, seen from the side and facing right.
namespace artwork {

namespace {

// tracks along the bottom and a sloped hull over them; returns the hull's top middle.
QPointF trackedHull(QPainter& p, const Palette& pal, qreal left, qreal right) {
    // The track band is 5.5 high and ends at y = 27. The hull comes after it and reaches down to y
    // = 22, hiding the upper half unit of the tracks.
    tracks(p, QRectF(left, 21.5, right - left, 5.5));
    poly(p, {{left - 1, 22}, {left + 1, 17}, {right - 2, 17}, {right + 1, 22}}, pal.main);
    return {(left + right) / 2, 17};
}

// Draws the same line twice, first in the outline colour and 1.2 wider, then in metal. That leaves
// a rim of 0.6 on each side: a width of 2.0 gives a dark line of 3.2 under a metal one of 2.0.
// Swapping the strokes would bury the metal.
void barrel(QPainter& p, const QPointF& from, const QPointF& to, qreal width) {
    stroke(p, from, to, outline(), width + 1.2);
    stroke(p, from, to, metal(), width);
}

}  // namespace

void sandBike(QPainter& p, const Palette& pal) {
    wheel(p, QPointF(8, 23), 4);
    wheel(p, QPointF(24, 23), 4);
    // Painted after the wheels, so the frame lies over any part of them that it meets.
    poly(p, {{7, 19}, {12, 16}, {22, 16}, {27, 20}, {20, 21}, {11, 21}}, pal.main);
    stroke(p, QPointF(22, 16), QPointF(25, 12), metal(), 1.4);
    // The rider leaning into the wind.
    stroke(p, QPointF(14, 16), QPointF(18, 10), pal.dark, 2.6);
    disc(p, QPointF(19, 8.5), 2.2, pal.accent);
}

void missileBuggy(QPainter& p, const Palette& pal) {
    wheel(p, QPointF(9, 23.5), 3.5);
    wheel(p, QPointF(23, 23.5), 3.5);
    poly(p, {{4, 22}, {6, 17}, {22, 17}, {28, 20}, {28, 22}}, pal.main);
    // Twin missile pod on the back.
    block(p, QRectF(6, 12, 9, 5), pal.dark, 1);
    // Both rockets run 11 to the right and 6 up, which keeps them parallel. The second starts 2
    // further right and 2.5 lower and is painted last, so it looks nearer.
    rocket(p, QPointF(8, 12.5), QPointF(19, 6.5), pal.accent);
    rocket(p, QPointF(10, 15), QPointF(21, 9), pal.accent);
}

void sonicTank(QPainter& p, const Palette& pal) {
    trackedHull(p, pal, 4, 22);
    block(p, QRectF(9, 12, 9, 5), pal.dark, 1);
    // The emitter dish is centred on (19, 14), the same point the arcs below are built around.
    // Move one and the other has to follow.
    ellipse(p, QRectF(17, 9, 4, 10), pal.light);
    // Sound waves leaving the emitter.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(pal.accent, 1.2));
        // The radii are 3.5, 6.1 and 8.7, so the outermost wave reaches x = 27.7.
        const qreal r = 3.5 + i * 2.6;
        // Qt counts arc angles in sixteenths of a degree, from three o'clock and anticlockwise.
        // Starting at -45 and spanning 90 degrees gives a quarter circle that bulges to the right,
        // away from the tank.
        p.drawArc(QRectF(19 - r, 14 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

void heavyArtilleryTank(QPainter& p, const Palette& pal) {
    tracks(p, QRectF(3, 21, 26, 6));
    poly(p, {{2, 21}, {4, 14}, {24, 14}, {29, 21}}, pal.main);
    block(p, QRectF(7, 9, 12, 6), pal.dark, 1);
    // Three barrels, the minotaur's horns.
    for (qreal dy : {-2.0, 0.5, 3.0}) {
        // The halved dy at the turret makes the barrels fan out: they start at y = 10, 11.25 and
        // 12.5, 1.25 apart, and end at y = 4, 6.5 and 9, 2.5 apart.
        barrel(p, QPointF(17, 11 + dy * 0.5), QPointF(29, 6 + dy), 1.2);
    }
    disc(p, QPointF(12, 11.5), 1.5, pal.accent);
}

void repairVehicle(QPainter& p, const Palette& pal) {
    wheel(p, QPointF(8, 24), 3);
    wheel(p, QPointF(16, 24), 3);
    wheel(p, QPointF(24, 24), 3);
    block(p, QRectF(4, 13, 16, 9), pal.main, 1);
    poly(p, {{20, 22}, {20, 15}, {25, 15}, {28, 19}, {28, 22}}, pal.dark);
    // A white cross on the box says what it does.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    // Both bars are centred on (12, 17.5), the middle of the box drawn above. They overlap, and
    // having no pen keeps an edge from showing across the join.
    p.drawRect(QRectF(10.5, 14.5, 3, 6));
    p.drawRect(QRectF(9, 16, 6, 3));
    // The crane is a boom rising from the top of the box to (11, 5), with a thinner cable hanging
    // 4 units straight down from that same point.
    stroke(p, QPointF(6, 13), QPointF(11, 5), pal.accent, 1.6);
    stroke(p, QPointF(11, 5), QPointF(11, 9), metal(), 0.9);
}

void assaultTank(QPainter& p, const Palette& pal) {
    trackedHull(p, pal, 4, 25);
    poly(p, {{8, 17}, {10, 11}, {19, 11}, {21, 17}}, pal.dark);
    barrel(p, QPointF(19, 13.5), QPointF(30, 13.5), 2.6);
    // The muzzle brake covers the last 3 units of the barrel and is centred on its line, y = 13.5,
    // so it has to be painted after it.
    block(p, QRectF(27, 12, 3, 3), metal());
}

void buzzsaw(QPainter& p, const Palette& pal) {
    trackedHull(p, pal, 3, 19);
    block(p, QRectF(6, 12, 9, 5), pal.dark, 1);
    // The arm ends inside the blade's circle, and the blade is painted over it, so the two appear
    // joined.
    stroke(p, QPointF(15, 15), QPointF(21, 16), metal(), 1.8);
    // A toothed saw blade at the front.
    QPainterPath blade;
    const QPointF c(23.5, 17);
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees make one full turn.
        const qreal a = i * M_PI / 8;
        // Even points lie on the outer radius and odd ones on the inner, which gives eight teeth.
        // Point 0 is the tip at (30, 17); point 1 drops back to about (27.9, 18.8).
        const qreal r = (i % 2 == 0) ? 6.5 : 4.8;
        const QPointF pt = c + QPointF(r * qCos(a), r * qSin(a));
        // The first point must open the path with moveTo; a lineTo there would draw a line from
        // the path's default origin at (0, 0).
        i == 0 ? blade.moveTo(pt) : blade.lineTo(pt);
    }
    blade.closeSubpath();
    p.setPen(QPen(outline(), 0.6));
    p.setBrush(metal());
    p.drawPath(blade);
    disc(p, c, 1.8, pal.accent);
}

void flameTank(QPainter& p, const Palette& pal) {
    trackedHull(p, pal, 3, 19);
    block(p, QRectF(5, 11, 10, 6), pal.dark, 1);
    disc(p, QPointF(8.5, 14), 2.0, pal.accent);
    barrel(p, QPointF(14, 13), QPointF(19, 13), 2.0);
    // The flame starts exactly where the barrel ends, at (19, 13), so the two points must be
    // changed together.
    flame(p, QPointF(19, 13), 11, 5);
}

void catapult(QPainter& p, const Palette& pal) {
    wheel(p, QPointF(9, 24), 3);
    wheel(p, QPointF(22, 24), 3);
    block(p, QRectF(4, 18, 24, 4), pal.main, 1);
    poly(p, {{11, 18}, {14, 12}, {17, 18}}, pal.dark);
    // The throwing arm, cocked back with its load of vine poison.
    stroke(p, QPointF(14, 13), QPointF(25, 6), QColor(140, 95, 50), 2.2);
    ellipse(p, QRectF(3, 7, 7, 6), pal.accent);
    stroke(p, QPointF(14, 13), QPointF(8, 10), QColor(140, 95, 50), 2.2);
    disc(p, QPointF(26, 5.5), 2.4, QColor(40, 40, 60));
}

void missileTank(QPainter& p, const Palette& pal) {
    trackedHull(p, pal, 4, 24);
    poly(p, {{7, 17}, {9, 9}, {21, 5}, {21, 17}}, pal.dark);
    // The rack of missiles, noses showing.
    for (qreal y : {7.5, 10.5, 13.5}) {
        // Each rocket climbs 3 units over 10: for y = 7.5 it runs from (15, 9) to (25, 6). The
        // rack's right edge is at x = 21, so the last 4 units stick out beyond it.
        rocket(p, QPointF(15, y + 1.5), QPointF(25, y - 1.5), pal.light);
    }
}

void devastator(QPainter& p, const Palette& pal) {
    // A walking fortress on two heavy legs.
    stroke(p, QPointF(11, 17), QPointF(8, 27), pal.dark, 3.4);
    stroke(p, QPointF(21, 17), QPointF(24, 27), pal.dark, 3.4);
    block(p, QRectF(5, 26, 7, 2), metal());
    block(p, QRectF(20, 26, 7, 2), metal());
    // The body comes after the legs and hides their tops, which start at y = 17 while the body
    // reaches down to y = 19.
    block(p, QRectF(6, 7, 20, 12), pal.main, 2);
    block(p, QRectF(10, 9, 8, 4), pal.accent, 1);
    barrel(p, QPointF(22, 10), QPointF(30, 10), 2.0);
    barrel(p, QPointF(22, 15), QPointF(30, 15), 2.0);
}

void dustScout(QPainter& p, const Palette& pal) {
    // A low, fast hover scout trailing dust.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(200, 170, 120), 1.1, Qt::SolidLine, Qt::RoundCap));
        // Each streak is 8 long and shifted 2 right and 3 down from the last, giving y = 17, 20
        // and 23. The hull is painted afterwards and covers their right ends, so they seem to come
        // from behind it.
        p.drawLine(QPointF(3 + i * 2, 17 + i * 3), QPointF(11 + i * 2, 17 + i * 3));
    }
    poly(p, {{8, 20}, {13, 14}, {22, 14}, {29, 20}, {24, 23}, {10, 23}}, pal.main);
    poly(p, {{15, 14}, {17, 10}, {21, 10}, {23, 14}}, pal.light);
    stroke(p, QPointF(10, 24.5), QPointF(25, 24.5), pal.accent, 1.2);
}

void laserTank(QPainter& p, const Palette& pal) {
    trackedHull(p, pal, 3, 19);
    ellipse(p, QRectF(6, 10, 10, 7), pal.dark);
    barrel(p, QPointF(14, 13), QPointF(19, 13), 1.4);
    // The beam, a bright thin line ending in a flash.
    stroke(p, QPointF(19, 13), QPointF(28, 13), QColor(255, 60, 60), 1.6);
    // The pale core lies on top of the red stroke and is 1.0 narrower, leaving 0.5 of red showing
    // on each side.
    stroke(p, QPointF(19, 13), QPointF(28, 13), QColor(255, 230, 230), 0.6);
    disc(p, QPointF(28, 13), 1.8, pal.accent);
}

void apc(QPainter& p, const Palette& pal) {
    for (qreal x : {8.0, 16.0, 24.0}) {
        wheel(p, QPointF(x, 24), 3);
    }
    // The body ends at y = 22 and is painted over the wheels, hiding the tops that reach into it.
    poly(p, {{3, 22}, {3, 12}, {22, 12}, {29, 17}, {29, 22}}, pal.main);
    // A row of troop windows.
    for (qreal x : {5.5, 10.0, 14.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 210, 255));
        p.drawRect(QRectF(x, 14, 3, 3));
    }
    stroke(p, QPointF(4, 19), QPointF(28, 19), pal.accent, 1.0);
}

void kobra(QPainter& p, const Palette& pal) {
    // Deployed artillery: legs braced on the ground, very long gun raised.
    stroke(p, QPointF(8, 20), QPointF(3, 27), pal.dark, 1.8);
    stroke(p, QPointF(22, 20), QPointF(27, 27), pal.dark, 1.8);
    // The hull covers the upper ends of both legs, which begin at y = 20, inside it.
    poly(p, {{5, 22}, {7, 16}, {23, 16}, {25, 22}}, pal.main);
    block(p, QRectF(9, 12, 9, 5), pal.dark, 1);
    barrel(p, QPointF(16, 13), QPointF(29, 3), 1.8);
    disc(p, QPointF(13, 14), 1.4, pal.accent);
}

void deviator(QPainter& p, const Palette& pal) {
    trackedHull(p, pal, 4, 22);
    block(p, QRectF(7, 13, 10, 4), pal.dark, 1);
    rocket(p, QPointF(8, 14), QPointF(22, 5), pal.light);
    // The nerve gas that turns the enemy's own units.
    gasCloud(p, QPointF(25, 6), 3.6, QColor(190, 110, 230));
}

void niabTank(QPainter& p, const Palette& pal) {
    // A hovering tank with the Guild's glowing orb.
    ellipse(p, QRectF(6, 24, 20, 3), QColor(255, 200, 120, 160));
    poly(p, {{3, 20}, {7, 15}, {25, 15}, {29, 20}, {25, 23}, {7, 23}}, pal.main);
    dome(p, QPointF(15, 15), 5, pal.dark);
    barrel(p, QPointF(18, 12), QPointF(29, 10), 1.4);
    disc(p, QPointF(15, 12.5), 2.0, pal.accent);
}

void projector(QPainter& p, const Palette& pal) {
    tracks(p, QRectF(4, 22, 18, 5));
    block(p, QRectF(5, 15, 16, 7), pal.main, 1);
    disc(p, QPointF(20, 14), 3, pal.light);
    // The light cone of the hologram it throws.
    QColor beam = pal.accent;
    // Changes a copy of the accent colour, so the palette itself stays opaque for the other
    // shapes.
    beam.setAlpha(150);
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    p.drawPolygon(QPolygonF({QPointF(21, 14), QPointF(30, 4), QPointF(30, 22)}));
    // The white spot comes after the beam because the beam's apex at (21, 14) would otherwise tint
    // it.
    disc(p, QPointF(20, 14), 1.2, QColor(255, 255, 255));
}

void leech(QPainter& p, const Palette& pal) {
    // A segmented crawler with a sucking snout.
    for (int i = 0; i < 4; ++i) {
        // Segments are 8 wide but only 5 apart, so each overlaps the one before by 3. Odd segments
        // sit 1 higher and take the dark colour, which gives the body its ripple.
        ellipse(p, QRectF(3 + i * 5, 15 - (i % 2), 8, 10), i % 2 == 0 ? pal.main : pal.dark);
    }
    poly(p, {{22, 17}, {30, 19}, {30, 21}, {22, 23}}, pal.light);
    disc(p, QPointF(30, 20), 1.3, pal.accent);
    for (qreal x : {7.0, 12.0, 17.0, 22.0}) {
        stroke(p, QPointF(x, 24), QPointF(x - 1, 27), pal.dark, 1.2);
    }
}

void maker(QPainter& p, const Palette& pal) {
    // A sandworm breaking out of the dunes, mouth open.
    QPainterPath body;
    body.moveTo(4, 27);
    body.cubicTo(6, 14, 12, 8, 20, 8);
    body.lineTo(24, 16);
    body.cubicTo(17, 16, 14, 20, 14, 27);
    body.closeSubpath();
    p.setPen(QPen(outline(), 0.8));
    p.setBrush(pal.main);
    p.drawPath(body);
    // The rim and the throat share the centre (22, 11.5), leaving an even ring 2 wide at the sides
    // and 2.5 at top and bottom.
    ellipse(p, QRectF(17, 5, 10, 13), pal.dark);
    ellipse(p, QRectF(19, 7.5, 6, 8), QColor(60, 10, 10));
    for (int i = 0; i < 3; ++i) {
        // Each crease lies 3 right and 4 up from the last, following the body's bend: they start
        // at (8, 23), (11, 19) and (14, 15).
        stroke(p, QPointF(8 + i * 3, 23 - i * 4), QPointF(11 + i * 3, 24 - i * 4), pal.dark, 0.8);
    }
    // The dunes go on last to hide the flat cut at the body's foot. It runs from x = 4 to 14 at y
    // = 27, and this dune spans 2 to 16.
    poly(p, {{2, 27}, {9, 22}, {16, 27}}, QColor(215, 175, 110));
    poly(p, {{13, 27}, {22, 23}, {30, 27}}, QColor(215, 175, 110));
}

}  // namespace artwork
