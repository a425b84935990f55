// What tells the balance chart's points apart: a colour per faction and a shape per group.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

namespace app {

// The house colours of the artwork (tools/artwork/Palette.cpp), so that a faction looks on the
// chart as it does on its page; a test holds the two together. Grey for an index past the
// faction table.
QColor factionColour(int faction);

// The distinct shapes: circle, square, triangle, diamond, triangle pointing down, pentagon,
// star, cross, hexagon. A group past the last takes the shapes again from the first.
inline constexpr int kMarkerShapeCount = 9;

// The outline of shape number shape (taken modulo kMarkerShapeCount) round centre, sized so
// that every shape looks about as large as a circle of the given radius.
QPainterPath markerPath(int shape, QPointF centre, double radius);

}  // namespace app
