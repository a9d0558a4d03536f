#pragma once
#include <nlohmann/json.hpp>

#include "app/frame_stats.h"

namespace app {

// Where a window run's frames spend their time, one estimator per measure.
struct WindowStats {
    FrameStats sim;      // the engine's frame: physics, components, GUI passes
    FrameStats render;   // drawing the world and the overlay, until the driver has finished
    FrameStats present;  // handing the frame to the display (and waiting for vsync when on)
    long long frames = 0;
    double seconds = 0.0;  // wall time of those frames
    float finalScale = 1.0f;  // the render scale at the end of the run
    double firstFrameMs = 0.0;  // from the process's start to the first frame's present returning
    bool screenshotFailed = false;  // --screenshot was asked for and could not be written

    double fps() const { return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0; }
};

// The report's window fields: fps, sim_ms, render_ms, present_ms (p50 and p99 each), the
// render scale the run ended at and first_frame_ms.
nlohmann::json windowReport(const WindowStats& stats);

}  // namespace app
