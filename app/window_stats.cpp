/*
 * Gathers a window run's timings into one JSON object, reducing each to its median and 99th
 * percentile, so that slow outlier frames show beside the typical one.
 */
#include "app/window_stats.h"

namespace app {
namespace {

nlohmann::json percentiles(const FrameStats& s) { return {{"p50", s.percentile(50)}, {"p99", s.percentile(99)}}; }

}  // namespace

nlohmann::json windowReport(const WindowStats& stats) {
    return {{"fps", stats.fps()},
            {"sim_ms", percentiles(stats.sim)},
            {"render_ms", percentiles(stats.render)},
            {"present_ms", percentiles(stats.present)},
            {"render_scale", stats.finalScale},
            {"first_frame_ms", stats.firstFrameMs}};
}

}  // namespace app
