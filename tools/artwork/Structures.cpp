/*
 * Paints the buildings in front view on the 32 x 32 icon grid, mostly from fixed coordinates.
 * Walls and bases go down first, and doors, windows, weapons and flags are layered over them, so
 * reordering calls changes what is visible. Four turrets start from a common base and differ in
 * the weapon put on top. Shapes the helpers cannot make, such as the dish and the water drop, are
 * painted as paths with their own pen and brush.
 */
#include <QPainterPath>

#include "Kinds.h"
#include "Shapes.h"

// Buildings stand on a ground line at y 27 and are seen from the front.
namespace artwork {

namespace {

// Only the hangar's domes and the palace gate read this. Elsewhere the ground is written into the
// numbers, as in a top of 18 plus a height of 9, so changing it alone would not move the other
// buildings.
constexpr qreal kGround = 27.0;

// The low plinth every turret stands on.
void turretBase(QPainter& p, const Palette& pal) {
    // The dome rises to y 15.5, so weapons start around y 13 to 20 to look mounted on it; they are
    // painted afterwards.
    block(p, QRectF(7, 22, 18, 5), pal.dark, 1);
    dome(p, QPointF(16, 22), 6.5, pal.main);
}

void window(QPainter& p, const QRectF& r) {
    // Without a pen the pane keeps its exact size; an edge would swallow much of a window 2 units
    // high.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 120));
    p.drawRect(r);
}

}  // namespace

void constructionYard(QPainter& p, const Palette& pal) {
    block(p, QRectF(4, 18, 24, 9), pal.main, 1);
    window(p, QRectF(7, 21, 3, 3));
    block(p, QRectF(13, 21, 6, 6), pal.dark);
    // Crane: mast, jib and a hanging hook.
    stroke(p, QPointF(23, 18), QPointF(23, 6), pal.accent, 2.0);
    stroke(p, QPointF(23, 6), QPointF(9, 6), pal.accent, 2.0);
    // A brace from the mast to the jib.
    stroke(p, QPointF(23, 10), QPointF(17, 6), pal.accent, 1.0);
    stroke(p, QPointF(11, 6), QPointF(11, 12), metal(), 0.8);
    // Centred on the cable at x 11.
    block(p, QRectF(9.5, 12, 3, 3), metal());
}

void windtrap(QPainter& p, const Palette& pal) {
    block(p, QRectF(10, 9, 12, 18), pal.main, 2);
    // Cooling fins down the tower.
    for (qreal x : {13.0, 16.0, 19.0}) {
        stroke(p, QPointF(x, 11), QPointF(x, 25), pal.dark, 1.0);
    }
    // The cap overhangs the tower by 3 units on both sides at its lower edge.
    poly(p, {{7, 9}, {25, 9}, {22, 5}, {10, 5}}, pal.light);
    // A drop of the water it wins from the air.
    QPainterPath drop;
    drop.moveTo(26, 15);
    // Two curves, down the right side to (26, 22) and back up the left to the starting point, so
    // the outline closes by itself.
    drop.cubicTo(28.5, 19, 29, 22, 26, 22);
    drop.cubicTo(23, 22, 23.5, 19, 26, 15);
    p.setPen(QPen(outline(), 0.6));
    p.setBrush(QColor(110, 200, 255));
    p.drawPath(drop);
}

void refinery(QPainter& p, const Palette& pal) {
    block(p, QRectF(4, 17, 15, 10), pal.main, 1);
    dome(p, QPointF(23, 27), 6, pal.light);
    // The pipe is three strokes sharing their ends, where the round caps form the elbows. It comes
    // down at y 21, the top of the tank's dome.
    stroke(p, QPointF(16, 17), QPointF(16, 9), metal(), 2.0);
    stroke(p, QPointF(16, 9), QPointF(22, 9), metal(), 2.0);
    stroke(p, QPointF(22, 9), QPointF(22, 21), metal(), 2.0);
    // A heap of spice at the door.
    dome(p, QPointF(9, 27), 4, QColor(230, 120, 30));
    window(p, QRectF(6, 19, 8, 2));
}

void barracks(QPainter& p, const Palette& pal) {
    poly(p, {{5, 27}, {16, 13}, {27, 27}}, pal.main);
    // The near-black outline colour stands for the dark entrance.
    poly(p, {{13, 27}, {16, 21}, {19, 27}}, outline());
    // A flag on a pole above the tent.
    stroke(p, QPointF(16, 13), QPointF(16, 4), metal(), 1.0);
    poly(p, {{16, 4}, {23, 6}, {16, 8.5}}, pal.accent);
}

void factory(QPainter& p, const Palette& pal) {
    // Saw-tooth roof of a workshop hall.
    poly(p, {{4, 27}, {4, 15}, {10, 11}, {10, 15}, {16, 11}, {16, 15}, {22, 11}, {22, 27}},
         pal.main);
    // The chimney adjoins the hall's right edge at x 22; the puff of smoke below rests on its top
    // at y 5.
    block(p, QRectF(22, 5, 4, 22), pal.dark);
    block(p, QRectF(8, 20, 10, 7), outline());
    // Two thin lines turn the dark opening into a slatted door.
    stroke(p, QPointF(8, 22.5), QPointF(18, 22.5), metal(), 0.6);
    stroke(p, QPointF(8, 24.5), QPointF(18, 24.5), metal(), 0.6);
    disc(p, QPointF(25, 3.5), 1.5, QColor(150, 150, 150));
}

void outpost(QPainter& p, const Palette& pal) {
    block(p, QRectF(6, 19, 20, 8), pal.main, 1);
    stroke(p, QPointF(16, 19), QPointF(16, 11), metal(), 1.6);
    // The radar dish, tilted to the sky.
    QPainterPath dish;
    dish.moveTo(8, 6);
    // The curve sags to about (14, 12) and covers the mast's top at (16, 11). Closing the path
    // draws the straight rim from (24, 10) back to (8, 6).
    dish.quadTo(12, 16, 24, 10);
    dish.closeSubpath();
    p.setPen(QPen(outline(), 0.8));
    p.setBrush(pal.light);
    p.drawPath(dish);
    stroke(p, QPointF(16, 11), QPointF(13, 6), pal.accent, 1.0);
    window(p, QRectF(9, 22, 3, 2));
    window(p, QRectF(20, 22, 3, 2));
}

void rocketTurret(QPainter& p, const Palette& pal) {
    turretBase(p, pal);
    rocket(p, QPointF(11, 19), QPointF(20, 6), pal.light);
    // Painted second, so it lies in front of the first rocket wherever they touch.
    rocket(p, QPointF(15, 20), QPointF(25, 8), pal.light);
}

void gunTurret(QPainter& p, const Palette& pal) {
    turretBase(p, pal);
    stroke(p, QPointF(16, 17), QPointF(29, 13), outline(), 3.6);
    stroke(p, QPointF(16, 17), QPointF(29, 13), metal(), 2.4);
    // Comes after the barrel to hide its inner end.
    disc(p, QPointF(16, 17.5), 3.5, pal.light);
}

void flameTurret(QPainter& p, const Palette& pal) {
    turretBase(p, pal);
    block(p, QRectF(14, 13, 8, 4), metal(), 1);
    // Starts 1 unit inside the nozzle, which ends at x 22, so flame and metal join without a gap.
    flame(p, QPointF(21, 15), 9, 5);
    disc(p, QPointF(11, 14), 2.2, pal.accent);
}

void gasTurret(QPainter& p, const Palette& pal) {
    turretBase(p, pal);
    block(p, QRectF(13, 14, 6, 4), metal(), 1);
    stroke(p, QPointF(18, 16), QPointF(21, 16), metal(), 2.4);
    // A spreading cloud of poison gas.
    gasCloud(p, QPointF(25, 12), 4.5, pal.accent);
    // The second puff is higher, smaller and a little lighter. Both take the accent, so the gas
    // changes with the house.
    gasCloud(p, QPointF(20, 6), 3.5, pal.accent.lighter(115));
}

void popupTurret(QPainter& p, const Palette& pal) {
    // The hatch opens, the gun rises out of the ground.
    block(p, QRectF(4, 23, 24, 4), pal.dark, 1);
    // The two hatch leaves mirror each other about x 16: 5, 10 and 6 become 27, 22 and 26.
    poly(p, {{5, 23}, {10, 23}, {6, 18}}, pal.main);
    poly(p, {{27, 23}, {22, 23}, {26, 18}}, pal.main);
    block(p, QRectF(12, 16, 8, 7), pal.light, 1);
    stroke(p, QPointF(16, 16), QPointF(16, 8), metal(), 2.2);
    // Two pairs of strokes form arrowheads that point inwards at the barrel from both sides.
    stroke(p, QPointF(11, 9), QPointF(8, 12), pal.accent, 1.2);
    stroke(p, QPointF(11, 9), QPointF(8, 6), pal.accent, 1.2);
    stroke(p, QPointF(21, 9), QPointF(24, 12), pal.accent, 1.2);
    stroke(p, QPointF(21, 9), QPointF(24, 6), pal.accent, 1.2);
}

void hangar(QPainter& p, const Palette& pal) {
    dome(p, QPointF(16, kGround), 12, pal.main);
    for (qreal x : {10.0, 16.0, 22.0}) {
        stroke(p, QPointF(x, 17), QPointF(x, 15.5), pal.dark, 0.8);
    }
    // The dark doorway shares the hall's centre, so both stand on the same ground line.
    dome(p, QPointF(16, kGround), 6, outline());
    stroke(p, QPointF(4, 17.5), QPointF(28, 17.5), pal.light, 0.6);
}

void landingPad(QPainter& p, const Palette& pal) {
    ellipse(p, QRectF(3, 15, 26, 12), pal.dark);
    // Both ellipses are centred at (16, 21), leaving a ring where the lights at x 4.5 and 27.5
    // sit.
    ellipse(p, QRectF(7, 17, 18, 8), pal.main);
    // Landing lights and a chevron pointing down onto the pad.
    for (qreal x : {4.5, 27.5}) {
        disc(p, QPointF(x, 21), 1.2, pal.accent);
    }
    stroke(p, QPointF(11, 6), QPointF(16, 11), pal.accent, 2.0);
    stroke(p, QPointF(21, 6), QPointF(16, 11), pal.accent, 2.0);
    // The arrow's shaft; its end at y 9 stops short of the tip at y 11.
    stroke(p, QPointF(16, 2.5), QPointF(16, 9), pal.accent, 1.2);
}

void helipad(QPainter& p, const Palette& pal) {
    block(p, QRectF(4, 6, 24, 21), pal.dark, 3);
    block(p, QRectF(6.5, 8.5, 19, 16), pal.main, 2);
    // The painted "H" of a helicopter pad, drawn as bars.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.accent);
    // The bars overlap where they meet, so they are drawn without a pen to show no seams. The
    // letter is centred on the pad at (16, 16.5).
    p.drawRect(QRectF(11, 11, 2.5, 11));
    p.drawRect(QRectF(18.5, 11, 2.5, 11));
    p.drawRect(QRectF(11, 15.5, 10, 2));
}

void starport(QPainter& p, const Palette& pal) {
    block(p, QRectF(3, 20, 26, 7), pal.main, 1);
    dome(p, QPointF(11, 20), 6, pal.light);
    block(p, QRectF(20, 9, 5, 11), pal.dark);
    // The mast stands in the middle of the tower, which spans x 20 to 25.
    stroke(p, QPointF(22.5, 9), QPointF(22.5, 3), metal(), 1.0);
    disc(p, QPointF(22.5, 3), 1.2, pal.accent);
    // A freighter coming down.
    poly(p, {{3, 6}, {10, 4}, {14, 6}, {10, 8}}, metal());
    window(p, QRectF(6, 22, 3, 2));
    window(p, QRectF(14, 22, 3, 2));
}

void palace(QPainter& p, const Palette& pal) {
    block(p, QRectF(8, 16, 16, 11), pal.main);
    dome(p, QPointF(16, 16), 6, pal.light);
    stroke(p, QPointF(16, 10), QPointF(16, 5), pal.accent, 1.2);
    disc(p, QPointF(16, 5), 1.3, pal.accent);
    // Two towers with pointed roofs.
    for (qreal x : {4.0, 24.0}) {
        block(p, QRectF(x, 12, 4, 15), pal.dark);
        // The roof is worked out from the tower's left edge: for x 4 it runs from 3.5 to 8.5 with
        // its peak at (6, 6), half a unit of eaves on both sides.
        poly(p, {{x - 0.5, 12}, {x + 2, 6}, {x + 4.5, 12}}, pal.accent);
    }
    dome(p, QPointF(16, kGround), 2.5, outline());
}

}  // namespace artwork
