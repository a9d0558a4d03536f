#include "platform/core/routine.h"

namespace zf {

bool Routine::promise_type::ready() const {
    // Never resume in the same frame's turn in which the routine went to sleep.
    if (clock->frameCount() <= suspendFrame && wakeFrame < 0) return false;
    if (until) return until();
    if (wakeFrame >= 0) return clock->frameCount() >= wakeFrame;
    return clock->now(waitClock) >= wakeAt;
}

}  // namespace zf
