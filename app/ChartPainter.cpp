/*
 * Paints one frame of the balance chart from points and positions worked out beforehand.
 * paintChart() builds a Painting for the length of the call and runs its methods from back to
 * front, so the order of the calls decides what covers what. The methods share one painter and
 * leave its pen and brush as they last set them, so each has to set its own before it draws. A
 * point's index also finds its entries in the layout's positions, filePositions, baselinePositions
 * and groupOf, so the layout must have been made for the same points.
 */
#include "ChartPainter.h"

#include "ChartMarkers.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

namespace app {

namespace {

// Lines a pixel wide or less, in device-independent pixels.
constexpr double kHairline = 1;
constexpr double kMedianWidth = 1.5;
constexpr double kSelectedWidth = 2.5;
// How far the rings stand out from a marker's edge.
constexpr double kUnsavedRing = 3;
constexpr double kSelectedRing = 6;
constexpr double kFocusFrame = 10;  // half the keyboard frame's side
constexpr double kHoverScale = 1.35;
constexpr double kFileDot = 2.5;
constexpr double kBaselineWidth = 1.5;

const QString kEmpty = QStringLiteral("No unit has a whole-number cost and build time");

QColor mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// A coordinate moved to where a straight line of the given width covers whole device pixels,
// so that grid lines and ticks stay sharp at any scale instead of smearing over two pixels.
double crisp(double value, double ratio, double width) {
    // A width that is odd in device pixels is centred on a pixel, an even one on the border
    // between two. At ratio 1 a width of 1 moves 10.3 to 10.5; at ratio 2 the line is 2 device
    // pixels wide, 10.3 becomes 20.6, rounds to 21 and comes back as 10.5.
    const long deviceWidth = std::lround(width * ratio);
    const double device = value * ratio;
    const double snapped = deviceWidth % 2 == 1 ? std::floor(device) + 0.5 : std::round(device);
    return snapped / ratio;
}

// Keeps references to the painter, the points and the layout, so it must not outlive them. The
// colours and the pixel ratio are read once, at construction.
class Painting {
  public:
    Painting(QPainter& painter, const std::vector<ChartPoint>& points, const ChartLayout& layout,
             const QPalette& palette)
        : p_(painter),
          points_(points),
          layout_(layout),
          ratio_(painter.device()->devicePixelRatioF()),
          base_(palette.color(QPalette::Base)),
          text_(palette.color(QPalette::Text)),
          tipBase_(palette.color(QPalette::ToolTipBase)),
          tipText_(palette.color(QPalette::ToolTipText)),
          unsavedRing_(mixed(text_, base_, 0.6)) {}

    void background() { p_.fillRect(QRectF(QPointF(0, 0), layout_.size), base_); }

    void axes() {
        const QRectF plot = layout_.plot;
        const double line = QFontMetricsF(p_.font()).height();
        const QColor grid = mixed(text_, base_, 0.12);
        const QColor zero = mixed(text_, base_, 0.35);
        // Without points there are no values to mark.
        const bool ticks = !points_.empty();
        const double label = kTickLength + kTickLabelGap;
        for (const double value : ticks ? layout_.x.values : std::vector<double>()) {
            const double x = crisp(layout_.toScreen(value, 0).x(), ratio_, kHairline);
            hairline(QPointF(x, plot.top()), QPointF(x, plot.bottom()), value == 0 ? zero : grid);
            hairline(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTickLength), text_);
            p_.setPen(text_);
            // The box is 200 wide and centred on the tick; a wider label still shows in full
            // because of TextDontClip.
            p_.drawText(QRectF(x - 100, plot.bottom() + label, 200, line),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, chartNumber(value));
        }
        for (const double value : ticks ? layout_.y.values : std::vector<double>()) {
            const double y = crisp(layout_.toScreen(0, value).y(), ratio_, kHairline);
            hairline(QPointF(plot.left(), y), QPointF(plot.right(), y), value == 0 ? zero : grid);
            hairline(QPointF(plot.left() - kTickLength, y), QPointF(plot.left(), y), text_);
            p_.setPen(text_);
            // The box reaches 1000 to the left from the gap beside the tick, so that right-aligned
            // labels line up there whatever their length.
            p_.drawText(QRectF(plot.left() - label - 1000, y - line / 2, 1000, line),
                        Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, chartNumber(value));
        }
        const double left = crisp(plot.left(), ratio_, kHairline);
        const double bottom = crisp(plot.bottom(), ratio_, kHairline);
        hairline(QPointF(left, plot.top()), QPointF(left, bottom), text_);
        hairline(QPointF(left, bottom), QPointF(plot.right(), bottom), text_);

        p_.setPen(text_);
        p_.drawText(layout_.xTitle, Qt::AlignCenter, QStringLiteral("Build time"));
        const QRectF y = layout_.yTitle;
        p_.save();
        // The origin moves to the title's centre and the axes turn a quarter to the left, so the
        // text reads upwards and the box has width and height swapped. A title 20 wide and 300
        // high is drawn in a box from (-150, -10), 300 wide and 20 high.
        p_.translate(y.center());
        p_.rotate(-90);
        p_.drawText(QRectF(-y.height() / 2, -y.width() / 2, y.height(), y.width()), Qt::AlignCenter,
                    QStringLiteral("Cost"));
        p_.restore();
    }

    void medians() {
        const QRectF plot = layout_.plot;
        p_.save();
        p_.setClipRect(plot);
        for (const FactionMedian& median : layout_.medians) {
            // Out to where the line leaves the plot, at its right edge or its top.
            double time = layout_.x.high();
            double cost = median.costPerTime * time;
            // With a cost of 2 per unit of time and axes up to 1000 in time and 1500 in cost, the
            // line would end at cost 2000, above the plot, so it stops at cost 1500 and time 750.
            if (cost > layout_.y.high()) {
                cost = layout_.y.high();
                time = cost / median.costPerTime;
            }
            p_.setPen(QPen(withAlpha(factionColour(median.faction), 140), kMedianWidth));
            p_.drawLine(layout_.toScreen(0, 0), layout_.toScreen(time, cost));
        }
        p_.restore();
    }

    void fileLines() {
        const QColor line = withAlpha(text_, 150);
        for (size_t i = 0; i < points_.size(); ++i) {
            if (const auto& file = layout_.filePositions[i]) {
                p_.setPen(QPen(line, kHairline));
                p_.setBrush(Qt::NoBrush);
                p_.drawLine(*file, layout_.positions[i]);
                // Filled with the background, so that the dot hides the end of the line drawn just
                // before it.
                p_.setBrush(base_);
                p_.drawEllipse(*file, kFileDot, kFileDot);
            }
        }
    }

    // Hollow, in the faction's colour, under the point when it has the baseline's values.
    void baselinePoints() {
        for (size_t i = 0; i < points_.size(); ++i) {
            const auto& base = layout_.baselinePositions[i];
            if (!base) {
                continue;
            }
            const QColor colour = factionColour(points_[i].faction);
            // A point that has not moved from its baseline gets the ring alone, without a
            // connecting line.
            if (*base != layout_.positions[i]) {
                p_.setPen(QPen(withAlpha(colour.darker(130), 170), kHairline, Qt::DashLine));
                p_.drawLine(*base, layout_.positions[i]);
            }
            p_.setPen(QPen(colour.darker(130), kBaselineWidth));
            p_.setBrush(Qt::NoBrush);
            p_.drawEllipse(*base, kMarkerRadius - 1, kMarkerRadius - 1);
        }
    }

    // A scale above 1 also means that the point is singled out: it gets a thicker outline in the
    // text colour instead of a darker shade of its own.
    void marker(size_t i, double scale = 1) {
        const QColor colour = factionColour(points_[i].faction);
        const QPointF at = layout_.positions[i];
        if (points_[i].file) {
            // Thin and grey, so that it never passes for the selected point's ring.
            p_.setPen(QPen(unsavedRing_, kHairline));
            p_.setBrush(Qt::NoBrush);
            // The ring grows with the marker, which keeps the gap between them the same at every
            // scale.
            const double ring = kMarkerRadius * scale + kUnsavedRing;
            p_.drawEllipse(at, ring, ring);
        }
        p_.setPen(QPen(scale > 1 ? text_ : colour.darker(170), scale > 1 ? 1.5 : kHairline));
        p_.setBrush(colour);
        p_.drawPath(markerPath(layout_.groupOf[i], at, kMarkerRadius * scale));
    }

    // From the selected point to both axes, to read its values off them.
    void dropLines(size_t i) {
        const QPointF at = layout_.positions[i];
        p_.setPen(QPen(withAlpha(text_, 150), kHairline, Qt::DashLine));
        p_.drawLine(at, QPointF(at.x(), layout_.plot.bottom()));
        p_.drawLine(at, QPointF(layout_.plot.left(), at.y()));
    }

    void selected(size_t i) {
        const QPointF at = layout_.positions[i];
        p_.setPen(Qt::NoPen);
        // The tinted disc goes under the marker and the strong ring over it. marker() changes pen
        // and brush, so both are set again before the ring is drawn.
        p_.setBrush(withAlpha(text_, 40));
        // With a marker radius of R the unsaved ring lies at 1.2 R + 3 and this one at R + 6, so
        // the two stay apart as long as R is well below 15.
        const double ring = kMarkerRadius + kSelectedRing;
        p_.drawEllipse(at, ring, ring);
        marker(i, 1.2);
        p_.setPen(QPen(text_, kSelectedWidth));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(at, ring, ring);
    }

    void current(size_t i) {
        const QPointF at = layout_.positions[i];
        p_.setPen(QPen(text_, 1.5, Qt::DotLine));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(
            QRectF(at - QPointF(kFocusFrame, kFocusFrame), at + QPointF(kFocusFrame, kFocusFrame)));
        // What a tooltip tells the mouse, for the keyboard: up and to the right of the point,
        // turned to the other side where the chart ends.
        const QFontMetricsF metrics(p_.font());
        const QString text = describePoint(points_[i]);
        const QSizeF box(metrics.horizontalAdvance(text) + 10, metrics.height() + 6);
        QPointF corner(at.x() + kFocusFrame + 4, at.y() - kFocusFrame - 4 - box.height());
        // In a chart 800 wide, a point at x 700 with a box 120 wide would reach 834, past the
        // limit of 798, so the box goes to the left of the point, to 566.
        if (corner.x() + box.width() > layout_.size.width() - 2) {
            corner.setX(at.x() - kFocusFrame - 4 - box.width());
        }
        if (corner.y() < 2) {
            corner.setY(at.y() + kFocusFrame + 4);
        }
        // Clear of the legend where the plot's side of the chart is wide enough.
        double right = layout_.size.width() - 2;
        for (const LegendEntry& entry : layout_.legend) {
            right = std::min(right, entry.textRect.united(entry.sample).left() - 4);
        }
        // A box that does not fit between the left margin and the legend ignores the legend, and
        // only the chart's edge limits it.
        if (box.width() > right - 2) {
            right = layout_.size.width() - 2;
        }
        // std::clamp needs an upper bound that is not below the lower one, hence the inner max: a
        // box too wide for the chart starts at 2 and runs out on the right. With a limit of 636
        // from the legend, a box 120 wide at 566 is pulled back to 516.
        corner.setX(std::clamp(corner.x(), 2.0, std::max(2.0, right - box.width())));
        const QRectF rect(corner, box);
        p_.setPen(QPen(withAlpha(tipText_, 160), kHairline));
        p_.setBrush(tipBase_);
        p_.drawRect(rect);
        p_.setPen(tipText_);
        p_.drawText(rect, Qt::AlignCenter, text);
    }

    void legend() {
        QFont bold = p_.font();
        bold.setBold(true);
        const QFont normal = p_.font();
        const QColor neutral(150, 150, 150);
        // The switch draws the sample, which a heading does not have, and the text after it is
        // common to all kinds but for the font. An entry's index is a faction or a group,
        // depending on its kind.
        for (const LegendEntry& entry : layout_.legend) {
            const QRectF s = entry.sample;
            const QPointF centre = s.center();
            switch (entry.kind) {
                case LegendEntry::Kind::Heading:
                    break;
                case LegendEntry::Kind::Faction: {
                    const QColor colour = factionColour(entry.index);
                    p_.setPen(QPen(colour.darker(170), kHairline));
                    p_.setBrush(colour);
                    p_.drawRoundedRect(QRectF(s.left() + 2, centre.y() - 4.5, s.width() - 4, 9), 2,
                                       2);
                    break;
                }
                case LegendEntry::Kind::Group:
                    p_.setPen(QPen(neutral.darker(170), kHairline));
                    p_.setBrush(neutral);
                    p_.drawPath(markerPath(entry.index, centre, kMarkerRadius));
                    break;
                case LegendEntry::Kind::Median:
                    p_.setPen(QPen(withAlpha(text_, 140), kMedianWidth));
                    p_.drawLine(QPointF(s.left() + 1, s.bottom() - 3),
                                QPointF(s.right() - 1, s.top() + 3));
                    break;
                case LegendEntry::Kind::Baseline: {
                    const QPointF from(s.left() + kMarkerRadius, centre.y());
                    const QPointF to(s.right() - kMarkerRadius, centre.y());
                    p_.setPen(QPen(neutral.darker(130), kHairline, Qt::DashLine));
                    p_.drawLine(from, to);
                    p_.setPen(QPen(neutral.darker(130), kBaselineWidth));
                    // The fill hides the start of the dashed line inside the ring; the solid
                    // marker covers the other end.
                    p_.setBrush(base_);
                    p_.drawEllipse(from, kMarkerRadius - 1, kMarkerRadius - 1);
                    p_.setPen(QPen(neutral.darker(170), kHairline));
                    p_.setBrush(neutral);
                    p_.drawEllipse(to, kMarkerRadius, kMarkerRadius);
                    break;
                }
                case LegendEntry::Kind::Unsaved: {
                    const QPointF from(s.left() + kFileDot + 1, centre.y());
                    // Set in by the ring's radius and 1 more, so that the ring stays within the
                    // sample.
                    const QPointF to(s.right() - kMarkerRadius - kUnsavedRing - 1, centre.y());
                    p_.setPen(QPen(withAlpha(text_, 150), kHairline));
                    p_.drawLine(from, to);
                    p_.setBrush(base_);
                    p_.drawEllipse(from, kFileDot, kFileDot);
                    p_.setPen(QPen(unsavedRing_, kHairline));
                    p_.setBrush(Qt::NoBrush);
                    const double ring = kMarkerRadius + kUnsavedRing;
                    p_.drawEllipse(to, ring, ring);
                    p_.setPen(QPen(neutral.darker(170), kHairline));
                    p_.setBrush(neutral);
                    p_.drawEllipse(to, kMarkerRadius, kMarkerRadius);
                    break;
                }
            }
            p_.setFont(entry.kind == LegendEntry::Kind::Heading ? bold : normal);
            p_.setPen(text_);
            p_.drawText(entry.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                        entry.text);
        }
        // current() measures and writes with the painter's font after this, so a heading's bold
        // must not stay set.
        p_.setFont(normal);
    }

    void emptyNote() {
        p_.setPen(text_);
        p_.drawText(layout_.plot, Qt::AlignCenter | Qt::TextWordWrap, kEmpty);
    }

  private:
    void hairline(QPointF from, QPointF to, const QColor& colour) {
        // The flat cap ends the line exactly at its end points; QPen's default square cap would
        // add half a width at each end and make the ticks too long.
        p_.setPen(QPen(colour, kHairline, Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(from, to);
    }

    QPainter& p_;
    const std::vector<ChartPoint>& points_;
    const ChartLayout& layout_;
    const double ratio_;
    const QColor base_;
    const QColor text_;
    const QColor tipBase_;
    const QColor tipText_;
    // Mixed from text_ and base_, so it has to be declared after them: members are initialised in
    // the order of their declaration.
    const QColor unsavedRing_;
};

}  // namespace

// A mark that is not negative must be a valid index into points, as none is checked against the
// size. The painter keeps the render hints, pen and brush set here; a caller that needs its old
// ones has to save and restore them.
void paintChart(QPainter& painter, const std::vector<ChartPoint>& points, const ChartLayout& layout,
                const ChartMarks& marks, const QPalette& palette) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Painting paint(painter, points, layout, palette);
    paint.background();
    paint.axes();
    // Without points the marks are not looked at and the legend is left out, so only the bare axes
    // and the note appear.
    if (points.empty()) {
        paint.emptyNote();
        return;
    }
    paint.medians();
    paint.baselinePoints();
    paint.fileLines();
    // Drawn before the markers, so that the dashed lines pass under them.
    if (marks.selected >= 0) {
        paint.dropLines(size_t(marks.selected));
    }
    // The selected point lies on top of all, the hovered one over the rest.
    for (size_t i = 0; i < points.size(); ++i) {
        if (int(i) != marks.selected && int(i) != marks.hovered) {
            paint.marker(i);
        }
    }
    // A point both hovered and selected is drawn once, as selected.
    if (marks.hovered >= 0 && marks.hovered != marks.selected) {
        paint.marker(size_t(marks.hovered), kHoverScale);
    }
    if (marks.selected >= 0) {
        paint.selected(size_t(marks.selected));
    }
    paint.legend();
    // Comes last, so that its box lies over markers and legend alike.
    if (marks.current >= 0) {
        paint.current(size_t(marks.current));
    }
}

}  // namespace app
