#include "ChartAxis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

// Doubles hold every whole number up to 2^53; past this a rules file's value is no longer a
// count anyone balances, and the bound keeps the search below short and finite.
constexpr double kLargestValue = 1e15;

double bounded(double value, double lowest, double highest) {
    return std::isnan(value) ? 0.0 : std::clamp(value, lowest, highest);
}

}  // namespace

AxisTicks niceTicks(double low, double high, int maxIntervals) {
    low = bounded(low, -kLargestValue, 0.0);
    high = bounded(high, 0.0, kLargestValue);
    // A range on both sides of 0 needs a step on each side whatever the step.
    maxIntervals = std::max(maxIntervals, low < 0 && high > 0 ? 2 : 1);
    for (double power = 1;; power *= 10) {
        for (const double mantissa : std::array{1.0, 2.0, 5.0}) {
            const double step = mantissa * power;
            const double first = std::floor(low / step);
            const double last = std::max(std::ceil(high / step), first + 1);
            if (last - first <= maxIntervals) {
                AxisTicks ticks;
                ticks.step = step;
                for (double i = first; i <= last; ++i) {
                    ticks.values.push_back(i * step);
                }
                return ticks;
            }
        }
    }
}

}  // namespace app
