#pragma once
#include <iosfwd>

#include "app/frame_stats.h"
#include "app/game_loop.h"

namespace app {

class GameRuntime;
class TimelinePlayer;

// Runs the game in a desktop window until it is closed (or a limit is reached). Returns false,
// having run nothing, when no window can be opened (no display).
bool runWindowed(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
                 std::ostream& err);

}  // namespace app
