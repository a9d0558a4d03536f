#include "app/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace app {

std::size_t FrameStats::binOf(double milliseconds) {
    // NaN and anything at or below the lowest edge land in bin 0; the top bin takes all above.
    if (!(milliseconds > kLowestMs)) return 0;
    const double bin = std::log(milliseconds / kLowestMs) / std::log(kBinRatio);
    return std::min(static_cast<std::size_t>(bin), kBins - 1);
}

void FrameStats::add(double milliseconds) {
    if (std::isnan(milliseconds)) return;
    ++bins_[binOf(milliseconds)];
    min_ = count_ == 0 ? milliseconds : std::min(min_, milliseconds);
    max_ = count_ == 0 ? milliseconds : std::max(max_, milliseconds);
    ++count_;
}

double FrameStats::percentile(double p) const {
    if (count_ == 0) return 0.0;
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(count_));
    const std::uint64_t wanted = rank < 1 ? 1 : static_cast<std::uint64_t>(rank);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        if (seen >= wanted) {
            if (i == kBins - 1) return max_;  // the open top bin has no middle
            if (i == 0) return min_;          // nor the bottom one, which reaches down to 0
            // The bin's geometric middle, kept within the samples actually seen.
            const double middle = kLowestMs * std::pow(kBinRatio, static_cast<double>(i) + 0.5);
            return std::clamp(middle, min_, max_);
        }
    }
    return max_;
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace app
