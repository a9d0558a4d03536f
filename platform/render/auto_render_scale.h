#pragma once
#include <array>

namespace zf {

// Picks the render scale that holds a frame rate, as phone games do: every half second of
// frames it compares the median busy time of a frame (its work, not the wait for the display)
// with the budget, goes down at once to the scale that would fit it when over it and back up
// slowly when well under it, within [minimum, 1]. The pixels drawn go with the square of the
// scale. The median, not the mean: one hitch (a load, a stall of the machine) moves nothing.
class AutoRenderScale {
public:
    explicit AutoRenderScale(double targetFps = 60.0, float minimum = 0.5f, float start = 1.0f);

    // One frame's busy milliseconds; returns the scale to draw the next frame at.
    float add(double busyMs);
    float scale() const { return scale_; }

private:
    double budgetMs_;
    float minimum_;
    float scale_;
    std::array<double, 30> window_{};  // the busy times of the frames since the last decision
    int count_ = 0;
};

}  // namespace zf
