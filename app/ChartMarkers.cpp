#include "ChartMarkers.h"

#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

namespace app {

namespace {

const std::array<QColor, 4> kFactionColours = {
    QColor(45, 110, 215),  // Atreides
    QColor(205, 38, 32),   // Harkonnen
    QColor(55, 165, 60),   // Ordos
    QColor(205, 150, 85),  // Subhouses
};

// corners points on a circle of radius round centre, the first straight up; with inner > 0 a
// star whose points alternate with corners at that radius.
QPolygonF regular(QPointF centre, double radius, int corners, double inner = 0) {
    QPolygonF polygon;
    const int steps = inner > 0 ? 2 * corners : corners;
    for (int i = 0; i < steps; ++i) {
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / steps;
        const double r = inner > 0 && i % 2 == 1 ? inner : radius;
        polygon << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    polygon << polygon.front();
    return polygon;
}

// A plus sign's corners on a square of side 2 round the origin, its bars 0.76 wide.
const QPointF kCross[] = {{-0.38, -1},   {0.38, -1},   {0.38, -0.38}, {1, -0.38},
                          {1, 0.38},     {0.38, 0.38}, {0.38, 1},     {-0.38, 1},
                          {-0.38, 0.38}, {-1, 0.38},   {-1, -0.38},   {-0.38, -0.38}};

QPolygonF cross(QPointF centre, double radius) {
    QPolygonF polygon;
    for (const QPointF& corner : kCross) {
        polygon << centre + corner * radius;
    }
    polygon << polygon.front();
    return polygon;
}

}  // namespace

QColor factionColour(int faction) {
    if (faction < 0 || faction >= int(kFactionColours.size())) {
        return QColor(150, 150, 150);
    }
    return kFactionColours[size_t(faction)];
}

QPainterPath markerPath(int shape, QPointF centre, double radius) {
    QPainterPath path;
    // The factors give each shape about the area of the circle, so none looks more important.
    switch ((shape % kMarkerShapeCount + kMarkerShapeCount) % kMarkerShapeCount) {
        case 0:
            path.addEllipse(centre, radius, radius);
            break;
        case 1: {
            const double half = radius * 0.89;
            path.addRect(QRectF(centre - QPointF(half, half), centre + QPointF(half, half)));
            break;
        }
        case 2: {
            // Its centre of area lies a third of the way up from its base.
            path.addPolygon(regular(centre + QPointF(0, radius * 0.2), radius * 1.35, 3));
            break;
        }
        case 3:
            path.addPolygon(regular(centre, radius * 1.25, 4));
            break;
        case 4: {
            QPolygonF down = regular(QPointF(0, 0), radius * 1.35, 3);
            for (QPointF& p : down) {
                p = centre + QPointF(p.x(), -p.y() - radius * 0.2);
            }
            path.addPolygon(down);
            break;
        }
        case 5:
            path.addPolygon(regular(centre, radius * 1.1, 5));
            break;
        case 6:
            path.addPolygon(regular(centre, radius * 1.45, 5, radius * 0.62));
            break;
        case 7:
            path.addPolygon(cross(centre, radius * 1.15));
            break;
        case 8:
            path.addPolygon(regular(centre, radius * 1.05, 6));
            break;
    }
    path.closeSubpath();
    return path;
}

}  // namespace app
