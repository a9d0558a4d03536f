/*
 * Runs the engine's frames one after another until a limit, the callback, a stop signal or a
 * failed load ends the loop; the tests come before the frame, so a run may do none.
 */
#include "app/game_loop.h"

#include <chrono>

#include "app/game_runtime.h"
#include "app/run_recorder.h"
#include "app/stop_signals.h"
#include "app/timeline_player.h"

namespace app {

void runFrames(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
               const std::function<bool()>& keepGoing, RunRecorder* recorder) {
    zf::Engine& engine = runtime.engine();
    const long long startFrame = engine.clock().frameCount();
    const double startTime = engine.clock().time();
    for (;;) {
        if (limits.frames && engine.clock().frameCount() - startFrame >= *limits.frames) break;
        // The small slack absorbs rounding: if 60 steps of 1/60 s add up to a hair under 1.0, a
        // one-second run still ends there.
        if (limits.seconds && engine.clock().time() - startTime >= *limits.seconds - 1e-9) break;
        if (keepGoing && !keepGoing()) break;
        if (StopSignals::requested()) break;
        if (engine.hasFailedLoad()) break;
        // Read once before the frame, so the timeline and both recorder calls work with the same
        // time.
        const double feedTime = engine.clock().realTime();
        if (timeline) timeline->runDue(feedTime);
        if (recorder) recorder->beforeFrame(feedTime, runtime.input());
        auto t0 = std::chrono::steady_clock::now();
        engine.frame(static_cast<float>(limits.frameTime));
        if (recorder) recorder->pointerPresses(feedTime, runtime.input());
        auto t1 = std::chrono::steady_clock::now();
        stats.add(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
}

}  // namespace app
