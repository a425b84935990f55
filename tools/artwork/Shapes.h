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
void Block(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 0.0);
void Poly(QPainter& p, std::initializer_list<QPointF> points, const QColor& fill);
void Disc(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill);
void Ellipse(QPainter& p, const QRectF& r, const QColor& fill);
void Stroke(QPainter& p, const QPointF& a, const QPointF& b, const QColor& colour, qreal width);
// Half a disc standing on the chord from (centre.x - r, centre.y) to (centre.x + r, centre.y).
void Dome(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill);

// Vehicle pieces, facing right.
void Tracks(QPainter& p, const QRectF& r);
void Wheel(QPainter& p, const QPointF& centre, qreal radius);
// A flame leaving `from` towards the right, `length` long.
void Flame(QPainter& p, const QPointF& from, qreal length, qreal height);
void GasCloud(QPainter& p, const QPointF& centre, qreal size, const QColor& colour);
// A rocket lying from `tail` to `tip`.
void Rocket(QPainter& p, const QPointF& tail, const QPointF& tip, const QColor& body);

// A standing soldier whose feet are at `feet`, about 15 units tall. The returned point is
// his hand at chest height, where a weapon goes.
enum class Headgear { Bare, Helmet, Hood, HardHat, Plume };
QPointF Soldier(QPainter& p, const QPointF& feet, const Palette& pal, Headgear head);
// The same soldier on one knee, about 11 units tall.
QPointF KneelingSoldier(QPainter& p, const QPointF& feet, const Palette& pal, Headgear head);

}  // namespace artwork
