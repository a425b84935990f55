// The balance chart on its own: clicks and keys report the units a user points at, the axes get
// round ticks, and what it draws (on screen and exported) fits its size.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <vector>

#include "app/BalanceChart.h"
#include "app/ChartAxis.h"
#include "app/ChartLayout.h"
#include "app/ChartMarkers.h"

using app::BalanceChart;
using app::ChartPoint;

namespace {

// Five units of three factions. By build time (then cost): 21, 10, 20, 30, 11; by cost: 21, 10,
// 20, 11, 30. Ornithopter has unsaved values.
std::vector<ChartPoint> FivePoints() {
    return {
        {10, 0, "Vehicles", "Atreides/Scout", 100, 200, {}},
        {11, 0, "Structures", "Atreides/Windtrap", 300, 600, {}},
        {20, 1, "Vehicles", "Harkonnen/Scout", 150, 300, {}},
        {21, 1, "Infantry", "Harkonnen/Light infantry", 80, 200, {}},
        {30, 2, "Air", "Ordos/Ornithopter", 600, 450, QPointF(400, 500)},
    };
}

double Distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Counts what reaches the chart's paintEvent.
class Paints : public QObject {
  public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

void Settle() {
    // What a change sets off is posted, and done within a few passes of the event loop.
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

class BalanceChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        chart.setPoints(FivePoints());
        chart.resize(640, 420);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));
        QObject::connect(&chart, &BalanceChart::unitActivated,
                         [this](int unit) { activated.push_back(unit); });
    }

    QPoint At(int unit) const {
        const auto at = chart.positionOf(unit);
        EXPECT_TRUE(at) << "unit " << unit << " not on the chart";
        return at ? at->toPoint() : QPoint();
    }
    void Click(QPoint at) { QTest::mouseClick(&chart, Qt::LeftButton, {}, at); }

    BalanceChart chart;
    std::vector<int> activated;
};

// Where positionOf says a unit is drawn, a click reports that unit; and a few pixels off it too.
TEST_F(BalanceChartTest, AClickOnAPointReportsItsUnit) {
    for (const ChartPoint& point : FivePoints()) {
        for (const QPoint offset : {QPoint(0, 0), QPoint(3, -2)}) {
            SCOPED_TRACE(point.unit);
            activated.clear();
            Click(At(point.unit) + offset);
            EXPECT_EQ(activated, std::vector<int>{point.unit});
            // The click also gives the chart the focus and makes the point the keyboard's.
            EXPECT_TRUE(chart.hasFocus());
            EXPECT_EQ(chart.currentUnit(), point.unit);
        }
    }
}

TEST_F(BalanceChartTest, AClickAwayFromEveryPointReportsNothing) {
    const QPoint scout = At(20);
    Click(QPoint(chart.width() / 2, 3));  // above the plot
    Click(scout + QPoint(0, 25));         // under a point, well clear of its marker
    // Pressed on a point but let go elsewhere: no click, as on a button.
    QTest::mousePress(&chart, Qt::LeftButton, {}, scout);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, scout + QPoint(40, 0));
    EXPECT_TRUE(activated.empty());
}

TEST_F(BalanceChartTest, OfTwoClosePointsTheNearerWins) {
    // Two build times a marker and a half apart, so that a click between the two markers lies
    // within reach of both; how many pixels a build time takes depends on the fonts the
    // legend and the labels are drawn in, so it is measured first.
    const auto place = [this](double second) {
        chart.setPoints({{1, 0, "Vehicles", "Atreides/Trike", 500, 500, {}},
                         {2, 1, "Vehicles", "Harkonnen/Trike", 500, second, {}},
                         {3, 2, "Air", "Ordos/Carryall", 900, 1000, {}}});
    };
    place(600);
    const double perBuildTime = Distance(*chart.positionOf(1), *chart.positionOf(2)) / 100;
    place(500 + std::round(1.5 * app::kMarkerRadius / perBuildTime));
    const QPointF a = *chart.positionOf(1);
    const QPointF b = *chart.positionOf(2);
    ASSERT_GT(Distance(a, b), 5);
    ASSERT_LT(Distance(a, b), 2 * app::kMarkerRadius);
    struct Case {
        double share;  // of the way from Atreides' point to Harkonnen's
        int expected;
    };
    for (const Case c : {Case{0.2, 1}, Case{0.4, 1}, Case{0.6, 2}, Case{0.8, 2}}) {
        SCOPED_TRACE(c.share);
        activated.clear();
        const QPointF between = a + (b - a) * c.share;
        // Whole pixels, as the mouse gives them; the click lies still nearer one point.
        ASSERT_NE(Distance(between.toPoint(), a) < Distance(between.toPoint(), b), c.share > 0.5);
        Click(between.toPoint());
        EXPECT_EQ(activated, std::vector<int>{c.expected});
    }
}

TEST_F(BalanceChartTest, TabAndClickGiveTheChartTheFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* chart = new BalanceChart(&window);
    layout->addWidget(field);
    layout->addWidget(chart);
    chart->setPoints(FivePoints());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(chart->hasFocus());
    field->setFocus();
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(chart->hasFocus());
}

// The focus starts on the first unit by build time; each row's keys go from there.
TEST_F(BalanceChartTest, KeysMoveTheCurrentPoint) {
    struct Case {
        std::vector<Qt::Key> keys;
        int expected;
    };
    const Case cases[] = {
        {{}, 21},
        {{Qt::Key_Right}, 10},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 30},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 11},
        {{Qt::Key_End}, 11},
        {{Qt::Key_End, Qt::Key_Left}, 30},
        {{Qt::Key_Home, Qt::Key_Left}, 21},  // past the first stays there
        {{Qt::Key_End, Qt::Key_Right}, 11},  // and past the last
        {{Qt::Key_Up}, 10},
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 11},
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 30},
        {{Qt::Key_End, Qt::Key_Up}, 30},    // Windtrap costs 300, Ornithopter 600
        {{Qt::Key_End, Qt::Key_Down}, 20},  // and below it Harkonnen's scout's 150
        {{Qt::Key_Down}, 21},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        chart.setPoints({});  // forgets the current point
        chart.setPoints(FivePoints());
        chart.clearFocus();
        chart.setFocus(Qt::TabFocusReason);
        for (const Qt::Key key : c.keys) {
            QTest::keyClick(&chart, key);
        }
        EXPECT_EQ(chart.currentUnit(), c.expected);
    }
    EXPECT_TRUE(activated.empty());
}

// Tab brings the keyboard to the selected unit; coming back otherwise, it is where it was.
TEST_F(BalanceChartTest, TabStartsOnTheSelectedUnit) {
    chart.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&chart, Qt::Key_End);
    chart.setSelectedUnit(20);
    // Selecting is the owner's: it moves no current point and reports nothing.
    EXPECT_EQ(chart.currentUnit(), 11);
    chart.clearFocus();
    chart.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chart.currentUnit(), 20);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.currentUnit(), 30);
    chart.clearFocus();
    chart.setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(chart.currentUnit(), 30);
    EXPECT_TRUE(activated.empty());
}

TEST_F(BalanceChartTest, EnterAndSpaceReportTheCurrentUnit) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, {}}};
    chart.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&chart, Qt::Key_End);
    for (const Case& c : cases) {
        activated.clear();
        QTest::keyClick(&chart, c.key, c.modifiers);
        EXPECT_EQ(activated, std::vector<int>{11}) << c.key;
    }
    // Other keys go on to the window: Escape reports nothing and moves nothing.
    activated.clear();
    QTest::keyClick(&chart, Qt::Key_Escape);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(chart.currentUnit(), 11);
}

TEST_F(BalanceChartTest, ThePointUnderTheMouseTellsItsNameAndValues) {
    auto rest = [this](QPoint at) {
        QTest::mouseMove(&chart, at);
        QHelpEvent help(QEvent::ToolTip, at, chart.mapToGlobal(at));
        QCoreApplication::sendEvent(&chart, &help);
    };
    struct Case {
        int unit;
        QString tip;
    };
    const Case cases[] = {
        {20, "Harkonnen/Scout: cost 150, build time 300"},
        {30,
         "Ordos/Ornithopter: cost 600, build time 450 (not saved; the file has cost 500, "
         "build time 400)"},
    };
    for (const Case& c : cases) {
        rest(At(c.unit) + QPoint(2, 1));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), c.tip);
    }
    // Resting away from every point, the tip goes (after Qt's own short delay).
    rest(QPoint(chart.width() / 2, 3));
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) {
        QTest::qWait(20);
    }
    EXPECT_FALSE(QToolTip::isVisible());
}

// Each mark changes what is drawn round its point: the selection, the keyboard's frame, the
// hover, the ring of unsaved values.
TEST_F(BalanceChartTest, MarksAreDrawnRoundTheirPoints) {
    auto around = [this](int unit) {
        const qreal ratio = chart.devicePixelRatioF();
        const QPointF at = *chart.positionOf(unit);
        const QPointF reach(3 * app::kMarkerRadius, 3 * app::kMarkerRadius);
        return chart.grab().toImage().copy(
            QRectF((at - reach) * ratio, (at + reach) * ratio).toAlignedRect());
    };
    std::vector<ChartPoint> withoutFile = FivePoints();
    withoutFile[4].file.reset();
    struct Case {
        const char* mark;
        int unit;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"selected", 20, [this] { chart.setSelectedUnit(20); }},
        {"current", 21, [this] { chart.setFocus(Qt::TabFocusReason); }},
        {"hovered", 10, [this] { QTest::mouseMove(&chart, At(10)); }},
        {"unsaved", 30, [this] { chart.setPoints(FivePoints()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        chart.setPoints(withoutFile);
        chart.setSelectedUnit(-1);
        chart.clearFocus();
        QTest::mouseMove(&chart, QPoint(chart.width() / 2, 3));
        const QImage before = around(c.unit);
        c.make();
        EXPECT_NE(around(c.unit), before);
    }
    EXPECT_TRUE(activated.empty());
}

// An idle chart paints nothing; a change paints once, and the mouse only as it comes onto a
// point or leaves it.
TEST_F(BalanceChartTest, TheChartPaintsOnlyWhatChanges) {
    Settle();
    Paints paints(&chart);
    Settle();
    EXPECT_EQ(paints.count, 0) << "while idle";
    chart.setPoints(FivePoints());
    chart.setSelectedUnit(10);
    Settle();
    EXPECT_EQ(paints.count, 1) << "after new points and a selection";
    paints.count = 0;
    chart.setSelectedUnit(10);
    QTest::mouseMove(&chart, QPoint(chart.width() / 2, 3));
    QTest::mouseMove(&chart, QPoint(chart.width() / 2 + 5, 3));
    Settle();
    EXPECT_EQ(paints.count, 0) << "the same selection, the mouse over no point";
    QTest::mouseMove(&chart, At(20));
    QTest::mouseMove(&chart, At(20) + QPoint(1, 1));
    Settle();
    EXPECT_EQ(paints.count, 1) << "the mouse onto a point and about on it";
}

// Ranges to their ticks: steps of 1, 2 or 5 times a power of ten, 0 always among them.
TEST(ChartAxisTest, TicksAreRoundAndCoverTheRange) {
    struct Case {
        double low;
        double high;
        int maxIntervals;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {0, 0, 7, {0, 1}},  // nothing to show still gets an axis
        {0, 1, 7, {0, 1}},  // no step below 1: the values are whole numbers
        {0, 3, 7, {0, 1, 2, 3}},
        {0, 7, 7, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 8, 7, {0, 2, 4, 6, 8}},
        {0, 14.5, 7, {0, 5, 10, 15}},
        {0, 1500, 7, {0, 500, 1000, 1500}},
        {0, 1480, 7, {0, 500, 1000, 1500}},
        {0, 3000, 7, {0, 500, 1000, 1500, 2000, 2500, 3000}},
        {0, 3001, 7, {0, 500, 1000, 1500, 2000, 2500, 3000, 3500}},
        {50, 3000, 7, {0, 500, 1000, 1500, 2000, 2500, 3000}},  // from 0 whatever the lowest
        {-120, 480, 7, {-200, -100, 0, 100, 200, 300, 400, 500}},
        {0, 1000, 3, {0, 500, 1000}},  // fewer ticks where the axis is short
        {0, 1000, 1, {0, 1000}},
        {-5, 5, 1, {-5, 0, 5}},  // a step on each side of 0 at least
        {0, 1e12, 7, {0, 2e11, 4e11, 6e11, 8e11, 1e12}},
    };
    for (const Case& c : cases) {
        const app::AxisTicks ticks = app::niceTicks(c.low, c.high, c.maxIntervals);
        EXPECT_EQ(ticks.values, c.ticks) << c.low << ".." << c.high << " in " << c.maxIntervals;
    }
}

TEST(ChartMediansTest, EachFactionsMiddleCostPerBuildTime) {
    auto point = [](int faction, double cost, double buildTime) {
        return ChartPoint{0, faction, "Vehicles", "", cost, buildTime, {}};
    };
    const std::vector<ChartPoint> points = {
        point(0, 100, 100), point(0, 300, 100), point(0, 200, 100),  // 1, 3, 2: the middle is 2
        point(1, 100, 100), point(1, 200, 50),                       // 1, 4: their mean
        point(2, 500, 0),   point(2, 300, 200),  // without build time, no ratio: only 1.5
        point(3, 400, 0),                        // none at all
    };
    const std::vector<app::FactionMedian> medians = app::factionMedians(points);
    ASSERT_EQ(medians.size(), 3u);
    const double expected[] = {2, 2.5, 1.5};
    for (size_t i = 0; i < medians.size(); ++i) {
        EXPECT_EQ(medians[i].faction, int(i));
        EXPECT_DOUBLE_EQ(medians[i].costPerTime, expected[i]) << "faction " << i;
    }
}

// The image has as many pixels as the widget shows on the screen, and each point's marker
// in its faction's colour where positionOf says.
TEST_F(BalanceChartTest, TheExportIsTheChartAtTheScreensPixelRatio) {
    const QImage image = chart.exportImage();
    const qreal ratio = chart.devicePixelRatioF();
    EXPECT_EQ(image.size(), (QSizeF(chart.size()) * ratio).toSize());
    EXPECT_EQ(image.devicePixelRatio(), ratio);
    for (const ChartPoint& point : FivePoints()) {
        const QPoint pixel = (*chart.positionOf(point.unit) * ratio).toPoint();
        EXPECT_EQ(image.pixelColor(pixel), app::factionColour(point.faction)) << point.unit;
    }
}

TEST_F(BalanceChartTest, AnEmptyChartSaysSoInItsMiddle) {
    chart.setPoints({});
    const QImage image = chart.exportImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = image.pixelColor(0, 0);
    const int w = image.width();
    const int h = image.height();
    const QRect middle(w / 4, h / 3, w / 2, h / 3);
    const QRect topRight(w * 3 / 4, 0, w / 4, h / 3);  // where the legend would begin
    int written = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QColor colour = image.pixelColor(x, y);
            for (int faction = 0; faction < 4; ++faction) {
                ASSERT_NE(colour, app::factionColour(faction)) << x << "," << y;
            }
            ASSERT_FALSE(topRight.contains(x, y) && colour != background) << x << "," << y;
            written += middle.contains(x, y) && colour != background;
        }
    }
    EXPECT_GT(written, 100) << "no note in the middle";
    // Nothing to click or move to.
    Click(middle.center() / chart.devicePixelRatioF());
    chart.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&chart, Qt::Key_Home);
    QTest::keyClick(&chart, Qt::Key_Return);
    EXPECT_EQ(chart.currentUnit(), -1);
    EXPECT_TRUE(activated.empty());
}

TEST_F(BalanceChartTest, AssistiveToolsHearWhatTheChartIs) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Balance chart"));
    EXPECT_TRUE(accessible->text(QAccessible::Description).contains(QLatin1String("build time")));
    chart.setAccessibleName(QStringLiteral("Units of this mod"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Units of this mod"));
}

// At the smallest size it asks for, at its preferred size and larger, with every group of the
// game's sidebars: the legend lies whole inside the chart and clear of the plot, and the tick
// labels have room between them.
TEST(ChartLayoutTest, AxesAndLegendFitFromTheMinimumSizeUp) {
    const QStringList groups = {"Structures", "Vehicles",  "Infantry", "Air",     "Fremen",
                                "Ix",         "Sardauker", "Guild",    "Theilaxu"};
    std::vector<ChartPoint> points;
    for (int i = 0; i < 80; ++i) {
        points.push_back({i, i % 4, groups[i % groups.size()], "", 50.0 + 37 * i, 100.0 + 17 * i,
                          i % 10 == 0 ? std::optional(QPointF(90, 40)) : std::nullopt});
    }
    BalanceChart chart;
    chart.setPoints(points);
    const QFont font = chart.font();
    const QFontMetricsF metrics(font);
    const QSize minimum = chart.minimumSizeHint();
    EXPECT_LE(minimum.width(), chart.sizeHint().width());
    EXPECT_LE(minimum.height(), chart.sizeHint().height());
    for (const QSize size : {minimum, chart.sizeHint(), QSize(1400, 900)}) {
        SCOPED_TRACE(testing::PrintToString(std::pair(size.width(), size.height())));
        const app::ChartLayout layout = app::layOutChart(points, QSizeF(size), font);
        const QRectF whole(QPointF(0, 0), QSizeF(size));
        ASSERT_FALSE(layout.legend.empty());
        for (const app::LegendEntry& entry : layout.legend) {
            EXPECT_TRUE(whole.contains(entry.textRect)) << entry.text.toStdString();
            EXPECT_GT(entry.textRect.left(), layout.plot.right()) << entry.text.toStdString();
            if (!entry.sample.isNull()) {
                EXPECT_GT(entry.sample.left(), layout.plot.right()) << entry.text.toStdString();
            }
        }
        EXPECT_GE(layout.plot.width(), 200);
        EXPECT_GE(layout.plot.height(), 160);
        EXPECT_GE(layout.x.values.size(), 3u);
        EXPECT_GE(layout.y.values.size(), 3u);
        double widest = 0;
        for (const double value : layout.x.values) {
            widest = std::max(widest, metrics.horizontalAdvance(app::chartNumber(value)));
        }
        EXPECT_GT(layout.plot.width() / double(layout.x.values.size() - 1), widest);
        EXPECT_GT(layout.plot.height() / double(layout.y.values.size() - 1), metrics.height());
        // Every point and its file position in the plot.
        const QRectF plot = layout.plot.adjusted(-0.01, -0.01, 0.01, 0.01);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_TRUE(plot.contains(layout.positions[i])) << i;
            if (layout.filePositions[i]) {
                EXPECT_TRUE(plot.contains(*layout.filePositions[i])) << i;
            }
        }
    }
}
