#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace app {
namespace {

// Nearest rank over all samples, as the estimator is meant to answer to within a bin.
double exactPercentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    double rank = std::ceil(p / 100.0 * static_cast<double>(samples.size()));
    std::size_t i = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return samples[std::min(i, samples.size() - 1)];
}

TEST(FrameStatsTest, PercentilesAreWithinOnePercentOfTheExactOnes) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> frameMs(0.5, 0.8);  // a long tail, like real frames
    std::vector<double> samples;
    FrameStats stats;
    for (int i = 0; i < 200'000; ++i) {
        samples.push_back(frameMs(random));
        stats.add(samples.back());
    }
    EXPECT_EQ(stats.count(), samples.size());
    for (double p : {0.0, 1.0, 50.0, 90.0, 99.0, 99.9, 100.0}) {
        const double exact = exactPercentile(samples, p);
        EXPECT_NEAR(stats.percentile(p), exact, exact * 0.01) << "p" << p;
    }
}

TEST(FrameStatsTest, EdgesStayWithinTheSamplesSeen) {
    FrameStats none;
    EXPECT_EQ(none.percentile(50), 0.0);

    FrameStats one;
    one.add(16.6);
    for (double p : {0.0, 50.0, 100.0}) EXPECT_DOUBLE_EQ(one.percentile(p), 16.6) << p;

    FrameStats extremes;
    extremes.add(0.0);      // below the lowest bin
    extremes.add(1e9);      // above the highest
    extremes.add(NAN);      // ignored
    EXPECT_EQ(extremes.count(), 2u);
    EXPECT_EQ(extremes.percentile(0), 0.0);
    EXPECT_EQ(extremes.percentile(100), 1e9);
}

TEST(FrameStatsTest, MemoryDoesNotGrowWithTheRun) {
    // The type holds its bins in place: an hour or a day of frames costs the same bytes.
    static_assert(sizeof(FrameStats) < 16 * 1024);
    FrameStats stats;
    for (int i = 0; i < 1'000'000; ++i) stats.add(16.0 + (i % 7));
    EXPECT_EQ(stats.count(), 1'000'000u);
    EXPECT_NEAR(stats.percentile(50), 19.0, 0.2);
}

}  // namespace
}  // namespace app
