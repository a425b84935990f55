// Small drawing pieces the icons are built from. Coordinates are in the 32 x 32 icon grid.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <initializer_list>

#include "Palette.h"

namespace artwork {

// A filled shape with a thin dark edge and a top-lit gradient, so it reads on the dark tile.
void block(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 0.0);
void poly(QPainter& p, std::initializer_list<QPointF> points, const QColor& fill);
void disc(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill);
void ellipse(QPainter& p, const QRectF& r, const QColor& fill);
void stroke(QPainter& p, const QPointF& a, const QPointF& b, const QColor& colour, qreal width);
// Half a disc standing on the chord from (centre.x - r, centre.y) to (centre.x + r, centre.y).
void dome(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill);

// Vehicle pieces, facing right.
void tracks(QPainter& p, const QRectF& r);
void wheel(QPainter& p, const QPointF& centre, qreal radius);
// A flame leaving `from` towards the right, `length` long.
void flame(QPainter& p, const QPointF& from, qreal length, qreal height);
void gasCloud(QPainter& p, const QPointF& centre, qreal size, const QColor& colour);
// A rocket lying from `tail` to `tip`.
void rocket(QPainter& p, const QPointF& tail, const QPointF& tip, const QColor& body);

// A standing soldier whose feet are at `feet`, about 15 units tall. The returned point is
// his hand at chest height, where a weapon goes.
enum class Headgear { Bare, Helmet, Hood, HardHat, Plume };
QPointF soldier(QPainter& p, const QPointF& feet, const Palette& pal, Headgear head);
// The same soldier on one knee, about 11 units tall.
QPointF kneelingSoldier(QPainter& p, const QPointF& feet, const Palette& pal, Headgear head);

}  // namespace artwork
