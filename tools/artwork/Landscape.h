// The desert scene shared by the About box's picture and the program's icon.
#pragma once

#include <QPainter>
#include <QRectF>

namespace artwork {

// Sky, sun and three rows of dunes filling `area`; with `moons`, two moons in the sky.
void drawDunes(QPainter& p, const QRectF& area, bool moons);

}  // namespace artwork
