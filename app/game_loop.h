#pragma once
#include <functional>
#include <optional>

#include "app/frame_stats.h"

namespace app {

class GameRuntime;
class TimelinePlayer;
class RunRecorder;

// How long a run lasts and how its frames are paced.
struct LoopLimits {
    std::optional<double> seconds;   // game time
    std::optional<long long> frames;
    double frameTime = 1.0 / 60.0;
};

// Runs frames at a fixed frame time until a limit is reached, feeding the timeline before each
// frame and timing each frame. `keepGoing` (a window's event pump) may end the run early, and so
// does a scene load that failed during play (Engine::hasFailedLoad) and a stop signal
// (StopSignals); a recorder, when given, notes
// the input each frame takes. Throws zf::TimelineError when the timeline fails.
void runFrames(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
               const std::function<bool()>& keepGoing = {}, RunRecorder* recorder = nullptr);

}  // namespace app
