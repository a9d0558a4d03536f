#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace app {

// Wall-clock cost of each frame, for the report's percentiles. Memory is fixed however long the run:
// samples are counted in logarithmic bins (about 1% wide) instead of kept, so a percentile is exact to
// within one bin, and never outside the smallest and largest sample seen.
class FrameStats {
public:
    void add(double milliseconds);
    // The p-th percentile (0..100) by nearest rank, to within 1%; 0 with no samples.
    double percentile(double p) const;
    std::size_t count() const { return count_; }

    // Bin edges: 1 microsecond up to 100 s, each bin 1% wider than the one below.
    static constexpr double kLowestMs = 1e-3;
    static constexpr double kBinRatio = 1.01;
    static constexpr std::size_t kBins = 1852;  // log(1e8) / log(1.01), rounded up

private:
    static std::size_t binOf(double milliseconds);

    std::array<std::uint64_t, kBins> bins_{};
    std::size_t count_ = 0;
    double min_ = 0.0;
    double max_ = 0.0;
};

// The process's peak resident set size in kilobytes.
long peakRssKb();

}  // namespace app
