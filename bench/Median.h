// The median of a benchmark's rounds: a round that the machine slowed now and then moves it
// less than it moves a mean.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rules::bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace rules::bench
