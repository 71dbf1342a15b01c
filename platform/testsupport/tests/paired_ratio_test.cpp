/*
 * Checks that medianPairedRatio divides each round's measured time by the same round's baseline
 * and takes the median of those ratios. Rounds in which either side is zero or absent are expected
 * to drop out, and the answer to be 0 when no round remains.
 */
#include "platform/testsupport/paired_ratio.h"

#include <gtest/gtest.h>

#include <vector>

namespace gv::bench {
namespace {

TEST(MedianPairedRatio, ComparesEachRoundsTwoRunsAndLeavesOutRoundsMissingOne) {
    struct Case {
        const char* what;
        std::vector<double> measured;
        std::vector<double> baseline;
        double ratio;
    };
    // With noise in one round the ratios are 2, 2 and 4: the median stays 2 where a mean would
    // give about 2.67.
    const Case cases[] = {
        // A slow spell over the first two rounds lengthens both sides alike.
        {"a spell", {3.0, 3.0, 2.0, 2.0, 2.0}, {1.5, 1.5, 1.0, 1.0, 1.0}, 2.0},
        {"noise in one round", {2.0, 2.0, 4.0}, {1.0, 1.0, 1.0}, 2.0},
        {"an even count of rounds", {2.0, 3.0, 4.0, 5.0}, {1.0, 1.0, 1.0, 1.0}, 3.5},
        {"a round where one failed", {2.0, 0.0, 9.0}, {1.0, 1.0, 1.0}, 5.5},
        {"fewer rounds of the baseline", {2.0, 2.0, 8.0}, {1.0, 1.0}, 2.0},
        {"no round ran both", {0.0, 2.0}, {1.0, 0.0}, 0.0},
        {"nothing ran", {}, {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(medianPairedRatio(c.measured, c.baseline), c.ratio);
    }
}

}  // namespace
}  // namespace gv::bench
