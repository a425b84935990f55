/*
 * Paints the foot soldiers on the 32 x 32 icon grid. Apart from the contaminator, a drawing gets
 * its body from soldier() or kneelingSoldier() and usually hangs the weapon on the hand point they
 * return, while other props sit at fixed grid positions. Paint order is the layering: a dark
 * outline goes down before its fill, a backpack before its wearer. Pen and brush stay changed on
 * the shared painter, so code that calls the painter directly sets its own first.
 */
#include <QPainterPath>

#include "Kinds.h"
#include "Shapes.h"

// Foot soldiers, facing right; the weapon tells one kind from the next.
namespace artwork {

namespace {

// The y of the soles; y grows downwards, so a standing head centre lands at 28 - 14.2 = 13.8.
constexpr qreal kFeet = 28.0;

// The dark 2.2 stroke under the 1.2 metal one leaves a rim of 0.5 on both sides. The stock starts
// 2 units behind the hand, so a length of 6 gives a gun 8 units long before the round caps.
void gun(QPainter& p, const QPointF& hand, qreal length) {
    stroke(p, hand + QPointF(-2, 0.5), hand + QPointF(length, -0.5), outline(), 2.2);
    stroke(p, hand + QPointF(-2, 0.5), hand + QPointF(length, -0.5), metal(), 1.2);
}

// Takes the feet, not the hand, to line up with soldier()'s torso: same top and height,
// overlapping its back by 0.5. Call it before soldier() so the torso covers that overlap.
void backpack(QPainter& p, const QPointF& feet, const QColor& colour) {
    block(p, QRectF(feet.x() - 5.5, feet.y() - 12, 3.4, 6.5), colour, 1.2);
}

// Here `tip` is a point on the grid, not an offset from the hand.
void blade(QPainter& p, const QPointF& hand, const QPointF& tip) {
    stroke(p, hand, tip, outline(), 2.2);
    stroke(p, hand, tip, QColor(235, 235, 245), 1.2);
}

}  // namespace

void scout(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(12, kFeet), pal, Headgear::Bare);
    // Binoculars held to the eyes, and the line of sight they follow.
    stroke(p, hand, QPointF(14.5, 15), pal.main, 1.6);
    // The head is centred at (12, 13.8), so this box covers its front and must come after
    // soldier().
    block(p, QRectF(13, 12, 4.5, 3.2), outline(), 1);
    disc(p, QPointF(17.5, 13.6), 1.2, pal.light);
    // stroke() always sets a solid pen, so the dotted line needs its own.
    p.setPen(QPen(pal.accent, 1.0, Qt::DotLine));
    p.drawLine(QPointF(19.5, 13.6), QPointF(29, 11));
    stroke(p, QPointF(26, 8), QPointF(29, 11), pal.accent, 1.0);
    stroke(p, QPointF(26, 14), QPointF(29, 11), pal.accent, 1.0);
}

void lightInfantry(QPainter& p, const Palette& pal) {
    for (qreal x : {10.0, 20.0}) {
        // The rear man at x 10 stands 2 units higher and is painted first, so he looks farther off
        // and the front man covers whatever overlaps.
        const QPointF hand = soldier(p, QPointF(x, kFeet - (x > 15 ? 0 : 2)), pal, Headgear::Bare);
        gun(p, hand, 6);
    }
}

void sniper(QPainter& p, const Palette& pal) {
    const QPointF hand = kneelingSoldier(p, QPointF(10, kFeet), pal, Headgear::Hood);
    gun(p, hand + QPointF(0, -2), 17);
    // Rests on the barrel: the hand is at (11.5, 20.8), so the scope ends at y 18.3, just where
    // the gun's line reaches its muzzle height.
    block(p, QRectF(hand.x() + 3, hand.y() - 4.5, 6, 2), outline(), 1);
    // The cross-hair of the scope.
    p.setPen(QPen(pal.accent, 0.9));
    // block() left a gradient brush behind; without this the ring would be filled.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(25, 8), 3.5, 3.5);
    p.drawLine(QPointF(25, 3.5), QPointF(25, 12.5));
    p.drawLine(QPointF(20.5, 8), QPointF(29.5, 8));
}

void kindjalInfantry(QPainter& p, const Palette& pal) {
    // Kneels to fire a heavy gun; a dagger at the belt.
    const QPointF hand = kneelingSoldier(p, QPointF(12, kFeet), pal, Headgear::Helmet);
    // Drawn by hand instead of with gun(), whose fixed widths are too thin for a heavy barrel.
    stroke(p, hand + QPointF(-2, 0), hand + QPointF(12, -2), outline(), 3.6);
    stroke(p, hand + QPointF(-2, 0), hand + QPointF(12, -2), metal(), 2.4);
    disc(p, hand + QPointF(13.5, -2.2), 1.6, flameInner());
    // Fixed position: it does not follow if the feet are moved.
    blade(p, QPointF(8, 21), QPointF(4, 26));
    poly(p, {{4, 4}, {9, 6}, {4, 8}}, pal.accent);
}

void engineer(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(12, kFeet), pal, Headgear::HardHat);
    // A big spanner over the shoulder.
    stroke(p, hand, hand + QPointF(10, -9), metal(), 2.0);
    p.setPen(QPen(metal(), 2.0));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From -60
    // over 240 degrees the arc ends at 180, leaving the gap at the lower left, where the shaft
    // comes in.
    p.drawArc(QRectF(hand.x() + 8.5, hand.y() - 13, 6, 6), -60 * 16, 240 * 16);
    block(p, QRectF(18, 22, 9, 6), pal.accent, 1);
    stroke(p, QPointF(20, 22), QPointF(25, 22), outline(), 1.0);
}

void trooper(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(13, kFeet), pal, Headgear::Helmet);
    // A rocket launcher on the shoulder.
    const QPointF back = hand + QPointF(-9, -1);
    // Both ends hang on the hand at (14.5, 18.5), so the tube runs from (5.5, 17.5) to (24.5,
    // 13.5) and crosses the man at shoulder height.
    const QPointF front = hand + QPointF(10, -5);
    stroke(p, back, front, outline(), 4.0);
    stroke(p, back, front, pal.accent, 2.8);
    disc(p, front + QPointF(1.2, -0.3), 1.6, QColor(220, 40, 30));
}

void flameInfantry(QPainter& p, const Palette& pal) {
    const QPointF feet(10, kFeet);
    backpack(p, feet, pal.dark);
    const QPointF hand = soldier(p, feet, pal, Headgear::Helmet);
    gun(p, hand, 4);
    // Starts at the muzzle: the offset (4, -0.5) matches the gun length of 4 above, so change the
    // two together.
    flame(p, hand + QPointF(4, -0.5), 13, 5);
}

void chemicalTrooper(QPainter& p, const Palette& pal) {
    const QPointF feet(10, kFeet);
    backpack(p, feet, pal.accent);
    const QPointF hand = soldier(p, feet, pal, Headgear::Helmet);
    gun(p, hand, 4);
    // A fixed green, so the gas looks the same for all houses while the pack takes the accent.
    gasCloud(p, hand + QPointF(10, -2), 5.0, QColor(170, 230, 60));
}

void aaTrooper(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(11, kFeet), pal, Headgear::Helmet);
    // Launcher aimed straight at the sky, a missile already on its way.
    stroke(p, hand + QPointF(-3, 3), hand + QPointF(5, -11), outline(), 3.6);
    stroke(p, hand + QPointF(-3, 3), hand + QPointF(5, -11), pal.accent, 2.4);
    // Nearly parallel to the launcher: it climbs 9 over 5 units, the tube 14 over 8.
    rocket(p, QPointF(21, 12), QPointF(26, 3), metal());
}

void mortarInfantry(QPainter& p, const Palette& pal) {
    // The hand point is dropped because the mortar stands on the ground at fixed positions.
    soldier(p, QPointF(9, kFeet), pal, Headgear::Helmet);
    // The mortar tube on its bipod, and the shell's arc.
    stroke(p, QPointF(16, 27), QPointF(22, 17), outline(), 3.6);
    stroke(p, QPointF(16, 27), QPointF(22, 17), metal(), 2.4);
    stroke(p, QPointF(20, 21), QPointF(23, 27), metal(), 1.0);
    p.setPen(QPen(pal.accent, 1.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // A quarter of an ellipse centred at (27, 16), from its top at (27, 4) round to (22, 16), just
    // above the tube's mouth at (22, 17).
    p.drawArc(QRectF(22, 4, 10, 24), 90 * 16, 90 * 16);
    disc(p, QPointF(26.5, 4.5), 1.5, pal.accent);
}

void saboteur(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(11, kFeet), pal, Headgear::Hood);
    // A round bomb with a burning fuse.
    disc(p, hand + QPointF(9, 4), 4.5, QColor(35, 35, 40));
    // The fuse starts about 4.5 units from the bomb's centre, which is on its rim.
    stroke(p, hand + QPointF(11, 0), hand + QPointF(13, -3), QColor(180, 150, 100), 1.0);
    disc(p, hand + QPointF(13.4, -3.6), 1.4, flameOuter());
    disc(p, hand + QPointF(13.4, -3.6), 0.6, flameInner());
}

void fremenWarrior(QPainter& p, const Palette& pal) {
    // The eyes are the accent band that drawHead() adds for a hood, so their colour comes from the
    // palette.
    const QPointF hand = soldier(p, QPointF(13, kFeet), pal, Headgear::Hood);
    gun(p, hand, 10);
    // The stillsuit's blue eyes, and the desert robe flowing behind.
    poly(p, {{10.5, 16}, {4, 27}, {9, 25}}, pal.dark);
}

void fedaykin(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(11, kFeet), pal, Headgear::Hood);
    // A raised crysknife, milky white and curved.
    QPainterPath knife;
    knife.moveTo(hand);
    // Out along one curve to the tip at hand + (14, -12), back along a flatter one that ends 2
    // units above the hand; closing the path draws the butt.
    knife.quadTo(hand + QPointF(10, -2), hand + QPointF(14, -12));
    knife.quadTo(hand + QPointF(7, -4), hand + QPointF(0, -2));
    knife.closeSubpath();
    p.setPen(QPen(outline(), 0.7));
    p.setBrush(QColor(240, 235, 215));
    p.drawPath(knife);
    // Matches the feet at x 11; moving the soldier means moving the robe too.
    poly(p, {{8.5, 16}, {3, 27}, {7, 25}}, pal.dark);
}

void infiltrator(QPainter& p, const Palette& pal) {
    // Half seen through its cloak: a faded figure inside a shimmering outline.
    p.setOpacity(0.55);
    soldier(p, QPointF(14, kFeet), pal, Headgear::Hood);
    // Must be restored: opacity stays on the painter and would also fade the outline below and the
    // rim itemIcon() draws afterwards.
    p.setOpacity(1.0);
    p.setPen(QPen(pal.light, 1.0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 9, 12, 20), 5, 5);
    disc(p, QPointF(23, 24), 3, QColor(35, 35, 40));
    disc(p, QPointF(24, 21), 1, QColor(255, 60, 60));
}

void sardaukar(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(13, kFeet), pal, Headgear::Helmet);
    gun(p, hand, 12);
    // A shoulder guard in the emperor's gold.
    disc(p, QPointF(11.5, 17.5), 2.0, pal.accent);
}

void sardaukarElite(QPainter& p, const Palette& pal) {
    const QPointF hand = soldier(p, QPointF(12, kFeet), pal, Headgear::Plume);
    blade(p, hand, hand + QPointF(12, -10));
    stroke(p, hand + QPointF(1, 2), hand + QPointF(3, -1), pal.accent, 1.2);
    // Placed 1.5 units left of the feet's x, as in sardaukar(), to sit on the rear shoulder.
    disc(p, QPointF(10.5, 17.5), 2.0, pal.accent);
    // A star for the elite.
    poly(p,
         {{25, 19},
          {26, 22},
          {29, 22},
          {26.5, 24},
          {27.5, 27},
          {25, 25},
          {22.5, 27},
          {23.5, 24},
          {21, 22},
          {24, 22}},
         pal.accent);
}

void contaminator(QPainter& p, const Palette& pal) {
    // A hunched, dripping creature.
    QPainterPath body;
    body.moveTo(6, 27);
    body.cubicTo(5, 14, 12, 8, 18, 10);
    body.cubicTo(24, 12, 26, 20, 25, 27);
    body.closeSubpath();
    p.setPen(QPen(outline(), 0.8));
    // A flat colour, since the helpers with the top-lit gradient take no free path.
    p.setBrush(pal.main);
    p.drawPath(body);
    disc(p, QPointF(19, 14), 1.5, pal.accent);
    disc(p, QPointF(14, 14), 1.2, pal.accent);
    for (qreal x : {9.0, 15.0, 21.0}) {
        stroke(p, QPointF(x, 22), QPointF(x, 27), pal.accent, 1.2);
    }
    ellipse(p, QRectF(22, 25, 8, 3), pal.accent);
}

}  // namespace artwork
