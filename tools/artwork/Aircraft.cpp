/*
 * Draws the flying item kinds from simple shapes, in coordinates that fit a 32 x 32 icon and in
 * the colours of the palette passed in. Every function paints from back to front, so moving a call
 * changes what covers what. Code that draws on the painter directly sets its own pen and brush
 * first, since whatever ran before may have left others behind.
 */
#include <QPainterPath>
#include <QtMath>

#include <utility>

#include "Kinds.h"
#include "Shapes.h"

// Aircraft, seen from the side or from above, with a shadow on the sand below them.
namespace artwork {

namespace {

// The height is fixed at y = 26 and only the horizontal extent varies: carryall's 8 and 24 give an
// ellipse 16 wide. The black is translucent, so the ground shows through.
void shadow(QPainter& p, qreal left, qreal right) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawEllipse(QRectF(left, 26, right - left, 2.5));
}

// The span is half the blade's length, measured from the hub: gunship's 12 around x = 18 reaches
// from 6 to 30. The hub is drawn last to sit on the blade.
void rotor(QPainter& p, const QPointF& hub, qreal span) {
    stroke(p, hub + QPointF(-span, 0), hub + QPointF(span, 0), QColor(230, 230, 230), 1.0);
    disc(p, hub, 1.0, metal());
}

}  // namespace

void airDrone(QPainter& p, const Palette& pal) {
    shadow(p, 9, 23);
    stroke(p, QPointF(6, 12), QPointF(26, 12), pal.dark, 1.6);
    rotor(p, QPointF(6, 9), 4.5);
    rotor(p, QPointF(26, 9), 4.5);
    stroke(p, QPointF(6, 9), QPointF(6, 12), metal(), 1.0);
    stroke(p, QPointF(26, 9), QPointF(26, 12), metal(), 1.0);
    disc(p, QPointF(16, 14), 5, pal.main);
    disc(p, QPointF(16, 15), 2, pal.accent);
}

void carryall(QPainter& p, const Palette& pal) {
    // Broad wings, clamps below and the load it carries.
    poly(p, {{3, 10}, {13, 6}, {19, 6}, {29, 10}, {19, 12}, {13, 12}}, pal.main);
    // Painted after the wings, so the hull hides the middle where they meet.
    block(p, QRectF(12, 4, 8, 9), pal.dark, 2);
    stroke(p, QPointF(13, 13), QPointF(11, 17), metal(), 1.2);
    stroke(p, QPointF(19, 13), QPointF(21, 17), metal(), 1.2);
    block(p, QRectF(9, 17, 14, 6), pal.accent, 1);
    wheel(p, QPointF(12, 23.5), 1.6);
    wheel(p, QPointF(20, 23.5), 1.6);
    shadow(p, 8, 24);
}

void ornithopter(QPainter& p, const Palette& pal) {
    shadow(p, 7, 25);
    // Four beating wings, like a dragonfly's, raised in the stroke.
    QColor wing = pal.light;
    // Slightly transparent, so that wings which overlap near their roots remain visible through
    // each other.
    wing.setAlpha(210);
    // Only the first element spells out std::pair; the list's type is deduced from it and the
    // other braces convert to it.
    for (const auto& [root, angle] : {std::pair{QPointF(11, 13), -115.0},
                                      {QPointF(13, 13), -140.0},
                                      {QPointF(17, 13), -65.0},
                                      {QPointF(19, 13), -40.0}}) {
        // Each wing is drawn along its own x axis from its root, then turned; y points down, so
        // negative angles raise it. At -65 degrees the tip, 11 units out from (17, 13), lands near
        // (21.6, 3). Without save and restore, each wing would start from the previous one's
        // position and angle.
        p.save();
        p.translate(root);
        p.rotate(angle);
        p.setPen(QPen(outline(), 0.6));
        p.setBrush(wing);
        p.drawEllipse(QRectF(0, -1.8, 11, 3.6));
        p.restore();
    }
    // The body follows the wings to cover their roots.
    poly(p, {{3, 15}, {8, 13}, {24, 13}, {29, 15.5}, {24, 18}, {8, 17}}, pal.main);
    ellipse(p, QRectF(21, 13.5, 5, 3), pal.accent);
}

void defensePlatform(QPainter& p, const Palette& pal) {
    // A hovering disc bristling with guns pointed up.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 190, 90, 170));
    p.drawPolygon(QPolygonF({QPointF(10, 22), QPointF(22, 22), QPointF(19, 27), QPointF(13, 27)}));
    ellipse(p, QRectF(4, 16, 24, 7), pal.main);
    dome(p, QPointF(16, 17), 5, pal.dark);
    // The offset is multiplied by 2.5 at the muzzle, which fans the guns out: for x = -3 a barrel
    // runs from 13 at the base to 8.5 at the tip, while the middle one stays upright.
    for (qreal x : {-3.0, 0.0, 3.0}) {
        // The wide dark stroke under the narrower metal one leaves a rim of about 0.55 on each
        // side.
        stroke(p, QPointF(16 + x, 14), QPointF(16 + x * 2.5, 4), outline(), 2.4);
        stroke(p, QPointF(16 + x, 14), QPointF(16 + x * 2.5, 4), metal(), 1.3);
    }
    disc(p, QPointF(7, 19.5), 1.2, pal.accent);
    disc(p, QPointF(25, 19.5), 1.2, pal.accent);
}

void gunship(QPainter& p, const Palette& pal) {
    shadow(p, 6, 24);
    stroke(p, QPointF(3, 12), QPointF(14, 14), pal.dark, 2.0);
    poly(p, {{2, 8}, {5, 12}, {3, 13}}, pal.dark);
    poly(p, {{10, 15}, {14, 10}, {24, 10}, {29, 15}, {24, 19}, {12, 19}}, pal.main);
    ellipse(p, QRectF(21, 11, 6, 4), QColor(150, 210, 255));
    stroke(p, QPointF(18, 10), QPointF(18, 6), metal(), 1.2);
    rotor(p, QPointF(18, 6), 12);
    // Stub wing with its guns.
    stroke(p, QPointF(14, 19), QPointF(26, 21), outline(), 2.2);
    stroke(p, QPointF(14, 19), QPointF(26, 21), metal(), 1.2);
    disc(p, QPointF(14, 19), 1.8, pal.accent);
}

void eyeInTheSky(QPainter& p, const Palette& pal) {
    // A watching satellite: an eye between two solar panels.
    for (qreal x : {3.0, 23.0}) {
        block(p, QRectF(x, 11, 6, 10), pal.dark);
        stroke(p, QPointF(x + 3, 11), QPointF(x + 3, 21), pal.light, 0.6);
    }
    stroke(p, QPointF(9, 16), QPointF(23, 16), metal(), 1.2);
    QPainterPath eye;
    eye.moveTo(8, 16);
    // A quadratic curve goes only halfway towards its control point, so the controls at y = 6 and
    // 26 give lids that reach 11 and 21.
    eye.quadTo(16, 6, 24, 16);
    eye.quadTo(16, 26, 8, 16);
    p.setPen(QPen(outline(), 0.8));
    p.setBrush(QColor(240, 240, 230));
    p.drawPath(eye);
    disc(p, QPointF(16, 16), 3.6, pal.main);
    disc(p, QPointF(16, 16), 1.6, outline());
    disc(p, QPointF(15, 15), 0.7, QColor(255, 255, 255));
    stroke(p, QPointF(16, 6), QPointF(16, 3), pal.accent, 1.2);
}

void aaMine(QPainter& p, const Palette& pal) {
    // A floating spiked ball.
    const QPointF c(16, 14);
    // Spikes stand 45 degrees apart; the one for i = 1 ends near (23.1, 21.1). They start at the
    // centre, and the ball of radius 6.5 drawn afterwards hides all but their outer 3.5 units.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        stroke(p, c, c + QPointF(10 * qCos(a), 10 * qSin(a)), metal(), 1.6);
        disc(p, c + QPointF(10 * qCos(a), 10 * qSin(a)), 1.2, pal.accent);
    }
    disc(p, c, 6.5, pal.main);
    disc(p, c + QPointF(-2, -2), 1.6, pal.light);
    shadow(p, 10, 22);
}

}  // namespace artwork
