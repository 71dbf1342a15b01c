// How two benchmarks' times, taken side by side in rounds, compare: the median over the rounds
// of the one's time over the other's. A round where either did not run (0) is left out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gv::bench {

inline double medianPairedRatio(const std::vector<double>& measured, const std::vector<double>& baseline) {
    std::vector<double> ratios;
    for (std::size_t r = 0; r < std::min(measured.size(), baseline.size()); ++r) {
        if (measured[r] > 0 && baseline[r] > 0) {
            ratios.push_back(measured[r] / baseline[r]);
        }
    }
    if (ratios.empty()) {
        return 0;
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    return n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
}

}  // namespace gv::bench
