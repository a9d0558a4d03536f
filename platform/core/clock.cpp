#include "platform/core/clock.h"

namespace zf {

void Clock::beginFrame(float realSeconds, bool gameRuns) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    realFrameTime_ = realSeconds;
    realTime_ += realSeconds;
    ++frames_;
    if (!gameRuns) {
        frameTime_ = 0.0f;
        return;
    }
    frameTime_ = realSeconds * timeScale_;
    time_ += frameTime_;
    // An exponential average over roughly the last ten frames.
    smoothed_ = frames_ == 1 ? frameTime_ : smoothed_ + (frameTime_ - smoothed_) * 0.1f;
}

}  // namespace zf
