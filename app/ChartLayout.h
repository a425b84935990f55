// Where everything of the balance chart goes at a given size and font: the plot, the axes'
// ticks, each point on the screen and the legend beside the plot. Worked out once per change
// of points, size or font; painting, hit tests and the keyboard read it.
#pragma once

#include "ChartAxis.h"
#include "ChartPoint.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace app {

// In device-independent pixels: the radius of a point's marker, the ticks out of the axes and
// the gap between a tick and its label.
inline constexpr double kMarkerRadius = 5;
inline constexpr double kTickLength = 4;
inline constexpr double kTickLabelGap = 3;

struct LegendEntry {
    enum class Kind { Heading, Faction, Group, Median, Unsaved, Baseline };
    Kind kind;
    int index = 0;  // the faction, or the group's number in ChartLayout::groups
    QString text;
    QRectF sample;  // where its colour, shape or line is drawn
    QRectF textRect;
};

// The cost per build time that half of a faction's points lie above, half below: the middle
// one's, or the mean of the two middle ones. Points without build time have no such ratio and
// are left out, and a faction none of whose points has one has no median.
struct FactionMedian {
    int faction;
    double costPerTime;
};
std::vector<FactionMedian> factionMedians(const std::vector<ChartPoint>& points);

struct ChartLayout {
    QSizeF size;
    QRectF plot;  // the value ranges below map onto it
    AxisTicks x;  // build time
    AxisTicks y;  // cost
    QRectF xTitle;
    QRectF yTitle;  // tall and narrow: the cost title is turned to read upwards
    // For each point, in the order given: where it is drawn, and where its file and baseline
    // values are.
    std::vector<QPointF> positions;
    std::vector<std::optional<QPointF>> filePositions;
    std::vector<std::optional<QPointF>> baselinePositions;
    QStringList groups;        // in the order they first appear among the points
    std::vector<int> groupOf;  // each point's group, as an index into groups
    std::vector<FactionMedian> medians;
    std::vector<LegendEntry> legend;

    QPointF toScreen(double buildTime, double cost) const;
};

ChartLayout layOutChart(const std::vector<ChartPoint>& points, QSizeF size, const QFont& font);

// The smallest size at which the axes, their ticks and the legend still fit, the legend in at
// most two columns.
QSize minimumChartSize(const std::vector<ChartPoint>& points, const QFont& font);

// How a value reads on the chart: whole numbers, as the rules file writes them.
QString chartNumber(double value);
// "Harkonnen/Scout: cost 150, build time 300", and the file's and the baseline's values when
// they differ.
QString describePoint(const ChartPoint& point);

}  // namespace app
