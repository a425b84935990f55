// Draws the balance chart as laid out, on a widget or an image alike.
#pragma once

#include "ChartLayout.h"
#include "ChartPoint.h"

#include <vector>

class QPainter;
class QPalette;

namespace app {

// Points singled out, each an index into the points or -1.
struct ChartMarks {
    int selected = -1;  // ringed, with dashed lines to both axes
    int hovered = -1;   // drawn larger
    int current = -1;   // the keyboard's: framed, its values written beside it
};

// The painter's font is the chart's; its device's pixel ratio keeps the lines crisp.
void paintChart(QPainter& painter, const std::vector<ChartPoint>& points, const ChartLayout& layout,
                const ChartMarks& marks, const QPalette& palette);

}  // namespace app
