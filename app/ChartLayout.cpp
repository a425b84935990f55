#include "ChartLayout.h"

#include "rules/Rules.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <map>

namespace app {

namespace {

// Device-independent pixels.
constexpr double kPad = 10;          // round the whole chart
constexpr double kTitleGap = 5;      // between the tick labels and the axis' title
constexpr double kLegendGap = 20;    // between the plot and the legend, at least
constexpr double kColumnGap = 14;    // between the legend's columns
constexpr double kSampleWidth = 24;  // a legend entry's colour, shape or line
constexpr double kSampleGap = 6;
// Below this the points crowd too much to tell apart.
constexpr QSizeF kMinimumPlot(200, 160);
// The cost axis has a tick label at most every this many lines of text, so labels never touch.
constexpr double kLinesPerCostTick = 1.8;
// Build time labels stand at least this many average characters apart.
constexpr double kCharsBetweenTimeLabels = 3;
// Up to nine ticks where the axis is long enough: finer than niceTicks' own default of at most
// eight, which leaves a long axis of 0 to 1500 with no more than 500, 1000 and 1500.
constexpr int kMostIntervals = 8;

struct Range {
    double low = 0;
    double high = 0;
    void take(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

double widestLabel(const AxisTicks& ticks, const QFontMetricsF& metrics) {
    double widest = 0;
    for (const double value : ticks.values) {
        widest = std::max(widest, metrics.horizontalAdvance(chartNumber(value)));
    }
    return widest;
}

QString factionName(int faction) {
    const auto factions = rules::Factions();
    if (faction < 0 || faction >= int(factions.size())) {
        return QStringLiteral("Faction %1").arg(faction);
    }
    const std::string_view name = factions[size_t(faction)].name;
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

std::vector<LegendEntry> legendEntries(const std::vector<ChartPoint>& points,
                                       const QStringList& groups,
                                       const std::vector<FactionMedian>& medians) {
    using Kind = LegendEntry::Kind;
    std::vector<LegendEntry> entries;
    if (points.empty()) {
        return entries;
    }
    std::vector<int> factions;
    for (const ChartPoint& point : points) {
        factions.push_back(point.faction);
    }
    std::sort(factions.begin(), factions.end());
    factions.erase(std::unique(factions.begin(), factions.end()), factions.end());
    entries.push_back({Kind::Heading, 0, QStringLiteral("Factions"), {}, {}});
    for (const int faction : factions) {
        entries.push_back({Kind::Faction, faction, factionName(faction), {}, {}});
    }
    entries.push_back({Kind::Heading, 0, QStringLiteral("Groups"), {}, {}});
    for (int group = 0; group < groups.size(); ++group) {
        entries.push_back({Kind::Group, group, groups[group], {}, {}});
    }
    const bool unsaved =
        std::any_of(points.begin(), points.end(), [](const ChartPoint& p) { return p.file; });
    const bool baseline =
        std::any_of(points.begin(), points.end(), [](const ChartPoint& p) { return p.baseline; });
    if (!medians.empty() || unsaved || baseline) {
        entries.push_back({Kind::Heading, 0, QStringLiteral("Lines"), {}, {}});
    }
    if (!medians.empty()) {
        entries.push_back({Kind::Median, 0, QStringLiteral("Median cost per build time"), {}, {}});
    }
    if (unsaved) {
        entries.push_back({Kind::Unsaved, 0, QStringLiteral("Unsaved, from the file"), {}, {}});
    }
    if (baseline) {
        entries.push_back({Kind::Baseline, 0, QStringLiteral("From the baseline"), {}, {}});
    }
    return entries;
}

// Above the plot: the top cost label stands centred on its top edge.
double topMargin(double line) {
    return kPad + line / 2;
}
// Below the plot: the ticks, their labels and the axis' title.
double bottomMargin(double line) {
    return kTickLength + kTickLabelGap + line + kTitleGap + line + kPad;
}

double rowHeight(const QFontMetricsF& metrics) {
    // The largest marker shape (the star) reaches 1.45 radii from its centre.
    return std::max(metrics.height(), 2.9 * kMarkerRadius) + 3;
}

// Fills columns from the top down, a new one to the right whenever the next entry would pass
// bottom; a heading never ends a column apart from its entries. Gives the legend's width.
double placeLegend(std::vector<LegendEntry>& entries, double left, double top, double bottom,
                   const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font);
    const QFontMetricsF boldMetrics(bold);
    const double row = rowHeight(metrics);
    double x = left;
    double y = top;
    double columnWidth = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        LegendEntry& entry = entries[i];
        const bool heading = entry.kind == LegendEntry::Kind::Heading;
        const double rowsNeeded = heading && i + 1 < entries.size() ? 2 : 1;
        if (y > top && y + rowsNeeded * row > bottom) {
            x += columnWidth + kColumnGap;
            y = top;
            columnWidth = 0;
        }
        if (heading) {
            const double width = boldMetrics.horizontalAdvance(entry.text);
            entry.textRect = QRectF(x, y, width, row);
            columnWidth = std::max(columnWidth, width);
        } else {
            const double width = metrics.horizontalAdvance(entry.text);
            entry.sample = QRectF(x, y, kSampleWidth, row);
            entry.textRect = QRectF(x + kSampleWidth + kSampleGap, y, width, row);
            columnWidth = std::max(columnWidth, kSampleWidth + kSampleGap + width);
        }
        y += row;
    }
    return entries.empty() ? 0 : x + columnWidth - left;
}

}  // namespace

QString chartNumber(double value) {
    return QString::number(value, 'f', 0);
}

QString describePoint(const ChartPoint& point) {
    QString text = QStringLiteral("%1: cost %2, build time %3")
                       .arg(point.name, chartNumber(point.cost), chartNumber(point.buildTime));
    if (point.file) {
        text += QStringLiteral(" (not saved; the file has cost %1, build time %2)")
                    .arg(chartNumber(point.file->y()), chartNumber(point.file->x()));
    }
    if (point.baseline && *point.baseline != QPointF(point.buildTime, point.cost)) {
        text += QStringLiteral(" (the baseline has cost %1, build time %2)")
                    .arg(chartNumber(point.baseline->y()), chartNumber(point.baseline->x()));
    }
    return text;
}

std::vector<FactionMedian> factionMedians(const std::vector<ChartPoint>& points) {
    std::map<int, std::vector<double>> ratios;
    for (const ChartPoint& point : points) {
        if (point.buildTime > 0) {
            ratios[point.faction].push_back(point.cost / point.buildTime);
        }
    }
    std::vector<FactionMedian> medians;
    for (auto& [faction, values] : ratios) {
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        const double median =
            values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
        medians.push_back({faction, median});
    }
    return medians;
}

QPointF ChartLayout::toScreen(double buildTime, double cost) const {
    return {plot.left() + (buildTime - x.low()) / (x.high() - x.low()) * plot.width(),
            plot.bottom() - (cost - y.low()) / (y.high() - y.low()) * plot.height()};
}

ChartLayout layOutChart(const std::vector<ChartPoint>& points, QSizeF size, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    ChartLayout layout;
    layout.size = size;

    Range times;
    Range costs;
    for (const ChartPoint& point : points) {
        times.take(point.buildTime);
        costs.take(point.cost);
        for (const std::optional<QPointF>& other : {point.file, point.baseline}) {
            if (other) {
                times.take(other->x());
                costs.take(other->y());
            }
        }
        const qsizetype group = layout.groups.indexOf(point.group);
        if (group < 0) {
            layout.groups.append(point.group);
        }
        layout.groupOf.push_back(int(group < 0 ? layout.groups.size() - 1 : group));
    }
    layout.medians = factionMedians(points);

    const double top = topMargin(line);
    const double below = bottomMargin(line);
    const double plotHeight = std::max(size.height() - top - below, 1.0);
    const int costIntervals =
        std::clamp(int(plotHeight / (line * kLinesPerCostTick)), 1, kMostIntervals);
    layout.y = niceTicks(costs.low, costs.high, costIntervals);
    const double left =
        kPad + line + kTitleGap + widestLabel(layout.y, metrics) + kTickLabelGap + kTickLength;

    layout.legend = legendEntries(points, layout.groups, layout.medians);
    const double legendWidth = placeLegend(layout.legend, 0, top, size.height() - kPad, font);

    // As many build time ticks as fit with room between their labels.
    const double legendLeft = size.width() - kPad - legendWidth;
    double plotWidth = 1;
    for (int intervals = kMostIntervals; intervals >= 1; --intervals) {
        layout.x = niceTicks(times.low, times.high, intervals);
        const double widest = widestLabel(layout.x, metrics);
        // The last label stands centred on the plot's right edge.
        const double right = layout.legend.empty()
                                 ? kPad + widest / 2
                                 : size.width() - legendLeft + std::max(kLegendGap, widest / 2 + 8);
        plotWidth = std::max(size.width() - left - right, 1.0);
        const double spacing = plotWidth / double(layout.x.values.size() - 1);
        if (spacing >= widest + kCharsBetweenTimeLabels * metrics.averageCharWidth()) {
            break;
        }
    }
    for (LegendEntry& entry : layout.legend) {
        entry.sample.translate(legendLeft, 0);
        entry.textRect.translate(legendLeft, 0);
    }

    layout.plot = QRectF(left, top, plotWidth, plotHeight);
    layout.xTitle = QRectF(layout.plot.left(), layout.plot.bottom() + below - kPad - line,
                           layout.plot.width(), line);
    layout.yTitle = QRectF(kPad, layout.plot.top(), line, layout.plot.height());
    for (const ChartPoint& point : points) {
        layout.positions.push_back(layout.toScreen(point.buildTime, point.cost));
        const auto onScreen = [&layout](const std::optional<QPointF>& values) {
            return values ? std::optional(layout.toScreen(values->x(), values->y())) : std::nullopt;
        };
        layout.filePositions.push_back(onScreen(point.file));
        layout.baselinePositions.push_back(onScreen(point.baseline));
    }
    return layout;
}

QSize minimumChartSize(const std::vector<ChartPoint>& points, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    // As low as the plot may be, and then as much higher as the legend needs to fit in two
    // columns.
    double height = topMargin(line) + kMinimumPlot.height() + bottomMargin(line);
    double beside = 0;  // the width of what stands beside the plot
    for (;;) {
        const ChartLayout layout = layOutChart(points, QSizeF(1e5, height), font);
        const auto columns =
            std::count_if(layout.legend.begin(), layout.legend.end(), [&](const LegendEntry& e) {
                return e.textRect.top() == layout.legend[0].textRect.top();
            });
        if (columns <= 2) {
            beside = layout.size.width() - layout.plot.width();
            break;
        }
        height += rowHeight(metrics);
    }
    // The build time labels, and so the room the last one takes at the plot's right, depend a
    // little on the plot's width: widen until the plot has its least width.
    double width = beside + kMinimumPlot.width();
    for (int pass = 0; pass < 3; ++pass) {
        const double plot = layOutChart(points, QSizeF(width, height), font).plot.width();
        if (plot >= kMinimumPlot.width()) {
            break;
        }
        width += kMinimumPlot.width() - plot;
    }
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

}  // namespace app
