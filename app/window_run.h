#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/frame_stats.h"
#include "app/game_loop.h"
#include "app/settings.h"
#include "app/window_stats.h"
#include "platform/core/main_loop.h"

namespace app {

class GameRuntime;
class TimelinePlayer;
class RunRecorder;

// What a window run does besides playing.
struct WindowRunOptions {
    // Where to save the last frame as a PNG when the run ends; none saves nothing.
    std::optional<std::filesystem::path> screenshot;
    // The player's settings, and the folder their file lives in (F11 saves the fullscreen
    // choice there); an empty folder saves nothing.
    Settings settings;
    std::filesystem::path configDir;
    // Where F12 puts its screenshots.
    std::filesystem::path screenshotDir;
    // Game time advances by the loop's fixed frame time each frame, whatever the clock says, so
    // that a recorded or replayed run is the same run (recordings, replays, time demos).
    bool fixedStep = false;
    // No waiting for the display (time demos).
    bool noVsync = false;
    // Notes what the player does, when set.
    RunRecorder* recorder = nullptr;
    // The run's report so far, for a host that asks while the window runs (a browser page).
    zf::LoopStatus status;
};

// Runs the game in a desktop window (the size of the GUI's screen, resizable, F11 fullscreen,
// F12 a screenshot into the data folder) until it is closed or a limit is reached: real frame
// times (at most 0.1 s) unless fixed, keyboard and mouse into the input service, clicks onto the
// GUI's buttons, the timeline fed before each frame. Losing the focus or being minimised opens
// the level's pause dialog and mutes the sound until play resumes; a full-screen ad holds the
// game still and silent until it closes (GameLifecycle). The world is drawn at the
// settings' render scale, or at the one that holds 60 frames a second. `stats` gets the whole
// time from one frame's start to the next, `split` its parts. Returns false, having run nothing
// and said why on `err`, when no window can be opened (no display, no OpenGL ES 3). Throws
// zf::TimelineError when the timeline fails.
bool runWindowed(GameRuntime& runtime, TimelinePlayer* timeline, const LoopLimits& limits, FrameStats& stats,
                 WindowStats& split, std::ostream& err, const WindowRunOptions& options = {});

}  // namespace app
