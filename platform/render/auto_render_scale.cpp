#include "platform/render/auto_render_scale.h"

#include <algorithm>
#include <cmath>

namespace zf {
namespace {

constexpr double kHeadroom = 0.85;     // aim under the budget: frames vary
constexpr double kGrowBelow = 0.65;    // grow only when this far under it
constexpr float kGrowStep = 0.05f;

}  // namespace

AutoRenderScale::AutoRenderScale(double targetFps, float minimum, float start)
    : budgetMs_(1000.0 / std::max(targetFps, 1.0) * kHeadroom),
      minimum_(std::clamp(minimum, 0.1f, 1.0f)),
      scale_(std::clamp(start, minimum_, 1.0f)) {}

float AutoRenderScale::add(double busyMs) {
    if (!(busyMs >= 0.0)) return scale_;
    window_[static_cast<std::size_t>(count_)] = busyMs;
    if (++count_ < static_cast<int>(window_.size())) return scale_;
    count_ = 0;
    const auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
    std::nth_element(window_.begin(), middle, window_.end());
    const double median = *middle;
    if (median > budgetMs_) {
        // Pixel cost goes with the area: the side that would fit the budget, if all were pixels.
        // Not all is, so a frame far over it comes down over a few windows.
        const float fit = scale_ * static_cast<float>(std::sqrt(budgetMs_ / median));
        scale_ = std::max(fit, minimum_);
    } else if (median < budgetMs_ * kGrowBelow) {
        scale_ = std::min(scale_ + kGrowStep, 1.0f);
    }
    return scale_;
}

}  // namespace zf
