// Round tick values for a chart axis: steps of 1, 2 or 5 times a power of ten, never below 1,
// since only whole numbers are plotted.
#pragma once

#include <vector>

namespace app {

struct AxisTicks {
    double step = 1;
    // From the lowest tick to the highest, step apart; the first is at or below both 0 and the
    // range's low end, the last at or above its high end.
    std::vector<double> values;

    double low() const { return values.front(); }
    double high() const { return values.back(); }
};

// The ticks of an axis that shows low..high and 0, in at most maxIntervals steps (at least 1).
// The smallest round step that fits is taken, so a range gets as many ticks as it may have:
// with the default of 7 steps, 4 to 8 ticks. A range of nothing but 0 gets the ticks 0 and 1.
AxisTicks niceTicks(double low, double high, int maxIntervals = 7);

}  // namespace app
