#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/frame_stats.h"
#include "app/game_loop.h"
#include "app/window_stats.h"

namespace app {

class GameRuntime;
class TimelinePlayer;

// What a window run does besides playing.
struct WindowRunOptions {
    // Where to save the last frame as a PNG when the run ends; none saves nothing.
    std::optional<std::filesystem::path> screenshot;
};

// Runs the game in a desktop window (the size of the GUI's screen, resizable) until it is
// closed or a limit is reached: real frame times (at most 0.1 s), keyboard and mouse into the
// input service, clicks onto the GUI's buttons, the timeline fed before each frame. `stats`
// gets the whole time from one frame's start to the next, `split` its parts. Returns
// false, having run nothing and said why on `err`, when no window can be opened (no display,
// no OpenGL ES 3). Throws zf::TimelineError when the timeline fails.
bool runWindowed(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
                 WindowStats& split, std::ostream& err, const WindowRunOptions& options = {});

}  // namespace app
