#include "platform/core/clock.h"

namespace zf {

void Clock::beginFrame(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    realFrameTime_ = realSeconds;
    frameTime_ = realSeconds * timeScale_;
    time_ += frameTime_;
    realTime_ += realSeconds;
    // An exponential average over roughly the last ten frames.
    smoothed_ = frames_ == 0 ? frameTime_ : smoothed_ + (frameTime_ - smoothed_) * 0.1f;
    ++frames_;
}

}  // namespace zf
