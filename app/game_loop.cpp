#include "app/game_loop.h"

#include <chrono>

#include "app/game_runtime.h"
#include "app/timeline_player.h"

namespace app {

void runFrames(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
               const std::function<bool()>& keepGoing) {
    zf::Engine& engine = runtime.engine();
    const long long startFrame = engine.clock().frameCount();
    const double startTime = engine.clock().time();
    for (;;) {
        if (limits.frames && engine.clock().frameCount() - startFrame >= *limits.frames) break;
        if (limits.seconds && engine.clock().time() - startTime >= *limits.seconds - 1e-9) break;
        if (keepGoing && !keepGoing()) break;
        if (engine.hasFailedLoad()) break;
        if (timeline) timeline->runDue(engine.clock().realTime());
        auto t0 = std::chrono::steady_clock::now();
        engine.frame(static_cast<float>(limits.frameTime));
        auto t1 = std::chrono::steady_clock::now();
        stats.add(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
}

}  // namespace app
