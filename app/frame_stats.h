#pragma once
#include <vector>

namespace app {

// Wall-clock cost of each frame, for the report's percentiles.
class FrameStats {
public:
    void add(double milliseconds) { samples_.push_back(milliseconds); }
    // The p-th percentile (0..100) by nearest rank; 0 with no samples.
    double percentile(double p) const;
    std::size_t count() const { return samples_.size(); }

private:
    std::vector<double> samples_;
};

// The process's peak resident set size in kilobytes.
long peakRssKb();

}  // namespace app
