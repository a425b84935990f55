#include <QPainterPath>

#include "Kinds.h"
#include "Shapes.h"

// Foot soldiers, facing right; the weapon tells one kind from the next.
namespace artwork {

namespace {

constexpr qreal kFeet = 28.0;

void Gun(QPainter& p, const QPointF& hand, qreal length) {
    Stroke(p, hand + QPointF(-2, 0.5), hand + QPointF(length, -0.5), Outline(), 2.2);
    Stroke(p, hand + QPointF(-2, 0.5), hand + QPointF(length, -0.5), Metal(), 1.2);
}

void Backpack(QPainter& p, const QPointF& feet, const QColor& colour) {
    Block(p, QRectF(feet.x() - 5.5, feet.y() - 12, 3.4, 6.5), colour, 1.2);
}

void Blade(QPainter& p, const QPointF& hand, const QPointF& tip) {
    Stroke(p, hand, tip, Outline(), 2.2);
    Stroke(p, hand, tip, QColor(235, 235, 245), 1.2);
}

}  // namespace

void Scout(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(12, kFeet), pal, Headgear::Bare);
    // Binoculars held to the eyes, and the line of sight they follow.
    Stroke(p, hand, QPointF(14.5, 15), pal.main, 1.6);
    Block(p, QRectF(13, 12, 4.5, 3.2), Outline(), 1);
    Disc(p, QPointF(17.5, 13.6), 1.2, pal.light);
    p.setPen(QPen(pal.accent, 1.0, Qt::DotLine));
    p.drawLine(QPointF(19.5, 13.6), QPointF(29, 11));
    Stroke(p, QPointF(26, 8), QPointF(29, 11), pal.accent, 1.0);
    Stroke(p, QPointF(26, 14), QPointF(29, 11), pal.accent, 1.0);
}

void LightInfantry(QPainter& p, const Palette& pal) {
    for (qreal x : {10.0, 20.0}) {
        const QPointF hand = Soldier(p, QPointF(x, kFeet - (x > 15 ? 0 : 2)), pal, Headgear::Bare);
        Gun(p, hand, 6);
    }
}

void Sniper(QPainter& p, const Palette& pal) {
    const QPointF hand = KneelingSoldier(p, QPointF(10, kFeet), pal, Headgear::Hood);
    Gun(p, hand + QPointF(0, -2), 17);
    Block(p, QRectF(hand.x() + 3, hand.y() - 4.5, 6, 2), Outline(), 1);
    // The cross-hair of the scope.
    p.setPen(QPen(pal.accent, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(25, 8), 3.5, 3.5);
    p.drawLine(QPointF(25, 3.5), QPointF(25, 12.5));
    p.drawLine(QPointF(20.5, 8), QPointF(29.5, 8));
}

void KindjalInfantry(QPainter& p, const Palette& pal) {
    // Kneels to fire a heavy gun; a dagger at the belt.
    const QPointF hand = KneelingSoldier(p, QPointF(12, kFeet), pal, Headgear::Helmet);
    Stroke(p, hand + QPointF(-2, 0), hand + QPointF(12, -2), Outline(), 3.6);
    Stroke(p, hand + QPointF(-2, 0), hand + QPointF(12, -2), Metal(), 2.4);
    Disc(p, hand + QPointF(13.5, -2.2), 1.6, FlameInner());
    Blade(p, QPointF(8, 21), QPointF(4, 26));
    Poly(p, {{4, 4}, {9, 6}, {4, 8}}, pal.accent);
}

void Engineer(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(12, kFeet), pal, Headgear::HardHat);
    // A big spanner over the shoulder.
    Stroke(p, hand, hand + QPointF(10, -9), Metal(), 2.0);
    p.setPen(QPen(Metal(), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(hand.x() + 8.5, hand.y() - 13, 6, 6), -60 * 16, 240 * 16);
    Block(p, QRectF(18, 22, 9, 6), pal.accent, 1);
    Stroke(p, QPointF(20, 22), QPointF(25, 22), Outline(), 1.0);
}

void Trooper(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(13, kFeet), pal, Headgear::Helmet);
    // A rocket launcher on the shoulder.
    const QPointF back = hand + QPointF(-9, -1);
    const QPointF front = hand + QPointF(10, -5);
    Stroke(p, back, front, Outline(), 4.0);
    Stroke(p, back, front, pal.accent, 2.8);
    Disc(p, front + QPointF(1.2, -0.3), 1.6, QColor(220, 40, 30));
}

void FlameInfantry(QPainter& p, const Palette& pal) {
    const QPointF feet(10, kFeet);
    Backpack(p, feet, pal.dark);
    const QPointF hand = Soldier(p, feet, pal, Headgear::Helmet);
    Gun(p, hand, 4);
    Flame(p, hand + QPointF(4, -0.5), 13, 5);
}

void ChemicalTrooper(QPainter& p, const Palette& pal) {
    const QPointF feet(10, kFeet);
    Backpack(p, feet, pal.accent);
    const QPointF hand = Soldier(p, feet, pal, Headgear::Helmet);
    Gun(p, hand, 4);
    GasCloud(p, hand + QPointF(10, -2), 5.0, QColor(170, 230, 60));
}

void AaTrooper(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(11, kFeet), pal, Headgear::Helmet);
    // Launcher aimed straight at the sky, a missile already on its way.
    Stroke(p, hand + QPointF(-3, 3), hand + QPointF(5, -11), Outline(), 3.6);
    Stroke(p, hand + QPointF(-3, 3), hand + QPointF(5, -11), pal.accent, 2.4);
    Rocket(p, QPointF(21, 12), QPointF(26, 3), Metal());
}

void MortarInfantry(QPainter& p, const Palette& pal) {
    Soldier(p, QPointF(9, kFeet), pal, Headgear::Helmet);
    // The mortar tube on its bipod, and the shell's arc.
    Stroke(p, QPointF(16, 27), QPointF(22, 17), Outline(), 3.6);
    Stroke(p, QPointF(16, 27), QPointF(22, 17), Metal(), 2.4);
    Stroke(p, QPointF(20, 21), QPointF(23, 27), Metal(), 1.0);
    p.setPen(QPen(pal.accent, 1.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(22, 4, 10, 24), 90 * 16, 90 * 16);
    Disc(p, QPointF(26.5, 4.5), 1.5, pal.accent);
}

void Saboteur(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(11, kFeet), pal, Headgear::Hood);
    // A round bomb with a burning fuse.
    Disc(p, hand + QPointF(9, 4), 4.5, QColor(35, 35, 40));
    Stroke(p, hand + QPointF(11, 0), hand + QPointF(13, -3), QColor(180, 150, 100), 1.0);
    Disc(p, hand + QPointF(13.4, -3.6), 1.4, FlameOuter());
    Disc(p, hand + QPointF(13.4, -3.6), 0.6, FlameInner());
}

void FremenWarrior(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(13, kFeet), pal, Headgear::Hood);
    Gun(p, hand, 10);
    // The stillsuit's blue eyes, and the desert robe flowing behind.
    Poly(p, {{10.5, 16}, {4, 27}, {9, 25}}, pal.dark);
}

void Fedaykin(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(11, kFeet), pal, Headgear::Hood);
    // A raised crysknife, milky white and curved.
    QPainterPath knife;
    knife.moveTo(hand);
    knife.quadTo(hand + QPointF(10, -2), hand + QPointF(14, -12));
    knife.quadTo(hand + QPointF(7, -4), hand + QPointF(0, -2));
    knife.closeSubpath();
    p.setPen(QPen(Outline(), 0.7));
    p.setBrush(QColor(240, 235, 215));
    p.drawPath(knife);
    Poly(p, {{8.5, 16}, {3, 27}, {7, 25}}, pal.dark);
}

void Infiltrator(QPainter& p, const Palette& pal) {
    // Half seen through its cloak: a faded figure inside a shimmering outline.
    p.setOpacity(0.55);
    Soldier(p, QPointF(14, kFeet), pal, Headgear::Hood);
    p.setOpacity(1.0);
    p.setPen(QPen(pal.light, 1.0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 9, 12, 20), 5, 5);
    Disc(p, QPointF(23, 24), 3, QColor(35, 35, 40));
    Disc(p, QPointF(24, 21), 1, QColor(255, 60, 60));
}

void Sardaukar(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(13, kFeet), pal, Headgear::Helmet);
    Gun(p, hand, 12);
    // A shoulder guard in the emperor's gold.
    Disc(p, QPointF(11.5, 17.5), 2.0, pal.accent);
}

void SardaukarElite(QPainter& p, const Palette& pal) {
    const QPointF hand = Soldier(p, QPointF(12, kFeet), pal, Headgear::Plume);
    Blade(p, hand, hand + QPointF(12, -10));
    Stroke(p, hand + QPointF(1, 2), hand + QPointF(3, -1), pal.accent, 1.2);
    Disc(p, QPointF(10.5, 17.5), 2.0, pal.accent);
    // A star for the elite.
    Poly(p,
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

void Contaminator(QPainter& p, const Palette& pal) {
    // A hunched, dripping creature.
    QPainterPath body;
    body.moveTo(6, 27);
    body.cubicTo(5, 14, 12, 8, 18, 10);
    body.cubicTo(24, 12, 26, 20, 25, 27);
    body.closeSubpath();
    p.setPen(QPen(Outline(), 0.8));
    p.setBrush(pal.main);
    p.drawPath(body);
    Disc(p, QPointF(19, 14), 1.5, pal.accent);
    Disc(p, QPointF(14, 14), 1.2, pal.accent);
    for (qreal x : {9.0, 15.0, 21.0}) {
        Stroke(p, QPointF(x, 22), QPointF(x, 27), pal.accent, 1.2);
    }
    Ellipse(p, QRectF(22, 25, 8, 3), pal.accent);
}

}  // namespace artwork
