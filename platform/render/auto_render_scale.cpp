#include "platform/render/auto_render_scale.h"

#include <algorithm>
#include <cmath>

namespace zf {
namespace {

constexpr int kWindowFrames = 30;
constexpr double kHeadroom = 0.85;     // aim under the budget: frames vary
constexpr double kGrowBelow = 0.65;    // grow only when this far under it
constexpr float kGrowStep = 0.05f;
constexpr float kShrinkMost = 0.15f;   // one step never drops more than this

}  // namespace

AutoRenderScale::AutoRenderScale(double targetFps, float minimum, float start)
    : budgetMs_(1000.0 / std::max(targetFps, 1.0) * kHeadroom),
      minimum_(std::clamp(minimum, 0.1f, 1.0f)),
      scale_(std::clamp(start, minimum_, 1.0f)) {}

float AutoRenderScale::add(double busyMs) {
    if (!(busyMs >= 0.0)) return scale_;
    sum_ += busyMs;
    if (++count_ < kWindowFrames) return scale_;
    const double mean = sum_ / count_;
    sum_ = 0.0;
    count_ = 0;
    if (mean > budgetMs_) {
        // Pixel cost goes with the area: the side that would fit the budget, if all were pixels.
        const float fit = scale_ * static_cast<float>(std::sqrt(budgetMs_ / mean));
        scale_ = std::max({fit, scale_ - kShrinkMost, minimum_});
    } else if (mean < budgetMs_ * kGrowBelow) {
        scale_ = std::min(scale_ + kGrowStep, 1.0f);
    }
    return scale_;
}

}  // namespace zf
