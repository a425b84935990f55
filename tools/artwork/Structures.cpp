#include <QPainterPath>

#include "Kinds.h"
#include "Shapes.h"

// Buildings stand on a ground line at y 27 and are seen from the front.
namespace artwork {

namespace {

constexpr qreal kGround = 27.0;

// The low plinth every turret stands on.
void TurretBase(QPainter& p, const Palette& pal) {
    Block(p, QRectF(7, 22, 18, 5), pal.dark, 1);
    Dome(p, QPointF(16, 22), 6.5, pal.main);
}

void Window(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 120));
    p.drawRect(r);
}

}  // namespace

void ConstructionYard(QPainter& p, const Palette& pal) {
    Block(p, QRectF(4, 18, 24, 9), pal.main, 1);
    Window(p, QRectF(7, 21, 3, 3));
    Block(p, QRectF(13, 21, 6, 6), pal.dark);
    // Crane: mast, jib and a hanging hook.
    Stroke(p, QPointF(23, 18), QPointF(23, 6), pal.accent, 2.0);
    Stroke(p, QPointF(23, 6), QPointF(9, 6), pal.accent, 2.0);
    Stroke(p, QPointF(23, 10), QPointF(17, 6), pal.accent, 1.0);
    Stroke(p, QPointF(11, 6), QPointF(11, 12), Metal(), 0.8);
    Block(p, QRectF(9.5, 12, 3, 3), Metal());
}

void Windtrap(QPainter& p, const Palette& pal) {
    Block(p, QRectF(10, 9, 12, 18), pal.main, 2);
    // Cooling fins down the tower.
    for (qreal x : {13.0, 16.0, 19.0}) {
        Stroke(p, QPointF(x, 11), QPointF(x, 25), pal.dark, 1.0);
    }
    Poly(p, {{7, 9}, {25, 9}, {22, 5}, {10, 5}}, pal.light);
    // A drop of the water it wins from the air.
    QPainterPath drop;
    drop.moveTo(26, 15);
    drop.cubicTo(28.5, 19, 29, 22, 26, 22);
    drop.cubicTo(23, 22, 23.5, 19, 26, 15);
    p.setPen(QPen(Outline(), 0.6));
    p.setBrush(QColor(110, 200, 255));
    p.drawPath(drop);
}

void Refinery(QPainter& p, const Palette& pal) {
    Block(p, QRectF(4, 17, 15, 10), pal.main, 1);
    Dome(p, QPointF(23, 27), 6, pal.light);
    Stroke(p, QPointF(16, 17), QPointF(16, 9), Metal(), 2.0);
    Stroke(p, QPointF(16, 9), QPointF(22, 9), Metal(), 2.0);
    Stroke(p, QPointF(22, 9), QPointF(22, 21), Metal(), 2.0);
    // A heap of spice at the door.
    Dome(p, QPointF(9, 27), 4, QColor(230, 120, 30));
    Window(p, QRectF(6, 19, 8, 2));
}

void Barracks(QPainter& p, const Palette& pal) {
    Poly(p, {{5, 27}, {16, 13}, {27, 27}}, pal.main);
    Poly(p, {{13, 27}, {16, 21}, {19, 27}}, Outline());
    // A flag on a pole above the tent.
    Stroke(p, QPointF(16, 13), QPointF(16, 4), Metal(), 1.0);
    Poly(p, {{16, 4}, {23, 6}, {16, 8.5}}, pal.accent);
}

void Factory(QPainter& p, const Palette& pal) {
    // Saw-tooth roof of a workshop hall.
    Poly(p, {{4, 27}, {4, 15}, {10, 11}, {10, 15}, {16, 11}, {16, 15}, {22, 11}, {22, 27}},
         pal.main);
    Block(p, QRectF(22, 5, 4, 22), pal.dark);
    Block(p, QRectF(8, 20, 10, 7), Outline());
    Stroke(p, QPointF(8, 22.5), QPointF(18, 22.5), Metal(), 0.6);
    Stroke(p, QPointF(8, 24.5), QPointF(18, 24.5), Metal(), 0.6);
    Disc(p, QPointF(25, 3.5), 1.5, QColor(150, 150, 150));
}

void Outpost(QPainter& p, const Palette& pal) {
    Block(p, QRectF(6, 19, 20, 8), pal.main, 1);
    Stroke(p, QPointF(16, 19), QPointF(16, 11), Metal(), 1.6);
    // The radar dish, tilted to the sky.
    QPainterPath dish;
    dish.moveTo(8, 6);
    dish.quadTo(12, 16, 24, 10);
    dish.closeSubpath();
    p.setPen(QPen(Outline(), 0.8));
    p.setBrush(pal.light);
    p.drawPath(dish);
    Stroke(p, QPointF(16, 11), QPointF(13, 6), pal.accent, 1.0);
    Window(p, QRectF(9, 22, 3, 2));
    Window(p, QRectF(20, 22, 3, 2));
}

void RocketTurret(QPainter& p, const Palette& pal) {
    TurretBase(p, pal);
    Rocket(p, QPointF(11, 19), QPointF(20, 6), pal.light);
    Rocket(p, QPointF(15, 20), QPointF(25, 8), pal.light);
}

void GunTurret(QPainter& p, const Palette& pal) {
    TurretBase(p, pal);
    Stroke(p, QPointF(16, 17), QPointF(29, 13), Outline(), 3.6);
    Stroke(p, QPointF(16, 17), QPointF(29, 13), Metal(), 2.4);
    Disc(p, QPointF(16, 17.5), 3.5, pal.light);
}

void FlameTurret(QPainter& p, const Palette& pal) {
    TurretBase(p, pal);
    Block(p, QRectF(14, 13, 8, 4), Metal(), 1);
    Flame(p, QPointF(21, 15), 9, 5);
    Disc(p, QPointF(11, 14), 2.2, pal.accent);
}

void GasTurret(QPainter& p, const Palette& pal) {
    TurretBase(p, pal);
    Block(p, QRectF(13, 14, 6, 4), Metal(), 1);
    Stroke(p, QPointF(18, 16), QPointF(21, 16), Metal(), 2.4);
    // A spreading cloud of poison gas.
    GasCloud(p, QPointF(25, 12), 4.5, pal.accent);
    GasCloud(p, QPointF(20, 6), 3.5, pal.accent.lighter(115));
}

void PopupTurret(QPainter& p, const Palette& pal) {
    // The hatch opens, the gun rises out of the ground.
    Block(p, QRectF(4, 23, 24, 4), pal.dark, 1);
    Poly(p, {{5, 23}, {10, 23}, {6, 18}}, pal.main);
    Poly(p, {{27, 23}, {22, 23}, {26, 18}}, pal.main);
    Block(p, QRectF(12, 16, 8, 7), pal.light, 1);
    Stroke(p, QPointF(16, 16), QPointF(16, 8), Metal(), 2.2);
    Stroke(p, QPointF(11, 9), QPointF(8, 12), pal.accent, 1.2);
    Stroke(p, QPointF(11, 9), QPointF(8, 6), pal.accent, 1.2);
    Stroke(p, QPointF(21, 9), QPointF(24, 12), pal.accent, 1.2);
    Stroke(p, QPointF(21, 9), QPointF(24, 6), pal.accent, 1.2);
}

void Hangar(QPainter& p, const Palette& pal) {
    Dome(p, QPointF(16, kGround), 12, pal.main);
    for (qreal x : {10.0, 16.0, 22.0}) {
        Stroke(p, QPointF(x, 17), QPointF(x, 15.5), pal.dark, 0.8);
    }
    Dome(p, QPointF(16, kGround), 6, Outline());
    Stroke(p, QPointF(4, 17.5), QPointF(28, 17.5), pal.light, 0.6);
}

void LandingPad(QPainter& p, const Palette& pal) {
    Ellipse(p, QRectF(3, 15, 26, 12), pal.dark);
    Ellipse(p, QRectF(7, 17, 18, 8), pal.main);
    // Landing lights and a chevron pointing down onto the pad.
    for (qreal x : {4.5, 27.5}) {
        Disc(p, QPointF(x, 21), 1.2, pal.accent);
    }
    Stroke(p, QPointF(11, 6), QPointF(16, 11), pal.accent, 2.0);
    Stroke(p, QPointF(21, 6), QPointF(16, 11), pal.accent, 2.0);
    Stroke(p, QPointF(16, 2.5), QPointF(16, 9), pal.accent, 1.2);
}

void Helipad(QPainter& p, const Palette& pal) {
    Block(p, QRectF(4, 6, 24, 21), pal.dark, 3);
    Block(p, QRectF(6.5, 8.5, 19, 16), pal.main, 2);
    // The painted "H" of a helicopter pad, drawn as bars.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.accent);
    p.drawRect(QRectF(11, 11, 2.5, 11));
    p.drawRect(QRectF(18.5, 11, 2.5, 11));
    p.drawRect(QRectF(11, 15.5, 10, 2));
}

void Starport(QPainter& p, const Palette& pal) {
    Block(p, QRectF(3, 20, 26, 7), pal.main, 1);
    Dome(p, QPointF(11, 20), 6, pal.light);
    Block(p, QRectF(20, 9, 5, 11), pal.dark);
    Stroke(p, QPointF(22.5, 9), QPointF(22.5, 3), Metal(), 1.0);
    Disc(p, QPointF(22.5, 3), 1.2, pal.accent);
    // A freighter coming down.
    Poly(p, {{3, 6}, {10, 4}, {14, 6}, {10, 8}}, Metal());
    Window(p, QRectF(6, 22, 3, 2));
    Window(p, QRectF(14, 22, 3, 2));
}

void Palace(QPainter& p, const Palette& pal) {
    Block(p, QRectF(8, 16, 16, 11), pal.main);
    Dome(p, QPointF(16, 16), 6, pal.light);
    Stroke(p, QPointF(16, 10), QPointF(16, 5), pal.accent, 1.2);
    Disc(p, QPointF(16, 5), 1.3, pal.accent);
    // Two towers with pointed roofs.
    for (qreal x : {4.0, 24.0}) {
        Block(p, QRectF(x, 12, 4, 15), pal.dark);
        Poly(p, {{x - 0.5, 12}, {x + 2, 6}, {x + 4.5, 12}}, pal.accent);
    }
    Dome(p, QPointF(16, kGround), 2.5, Outline());
}

}  // namespace artwork
