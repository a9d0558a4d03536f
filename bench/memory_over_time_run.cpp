// memory_over_time_run LEVEL [MINUTES]: plays level LEVEL (1..5) headless for MINUTES of game time
// (default 60) at the fixed frame time, with every zombie killed half-way through each minute and
// the level restarted at its end, both through an input timeline. Prints peak and current memory
// at 5 minutes and at the end, and the live objects at every level start against the scene's own.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/frame_stats.h"
#include "app/game_loop.h"
#include "bench/level_runtime.h"
#include "app/timeline_player.h"
#include "platform/core/engine.h"

namespace {

// VmHWM (peak) and VmRSS (now) of this process, in kilobytes.
struct Memory {
    long peakKb = 0;
    long nowKb = 0;
    long heapKb = 0;  // bytes the program holds from malloc, without the allocator's free lists
};

Memory memory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) m.peakKb = std::strtol(line.c_str() + 6, nullptr, 10);
        if (line.starts_with("VmRSS:")) m.nowKb = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    m.heapKb = static_cast<long>(mallinfo2().uordblks / 1024);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const int level = argc > 1 ? std::atoi(argv[1]) : 1;
    const int minutes = argc > 2 ? std::atoi(argv[2]) : 60;
    if (level < 1 || level > 5 || minutes < 5) {
        std::fprintf(stderr, "usage: memory_over_time_run LEVEL(1..5) [MINUTES >= 5]\n");
        return 2;
    }
    const auto runtime = bench::loadLevel(level);
    app::GameRuntime& rt = *runtime;
    zf::Engine& engine = rt.engine();

    std::ostringstream script;
    for (int m = 0; m < minutes; ++m)
        script << m * 60 + 30 << " send type:creeper Damage 1000.0\n" << m * 60 + 59.5 << " op GamePlay.restartBTn\n";
    app::TimelinePlayer timeline(zf::parseTimeline(script.str(), "memory.txt"), "memory.txt", engine, rt.input());

    const std::size_t ownObjects = engine.scene()->objectCount();
    std::size_t startMin = ownObjects, startMax = ownObjects, mostObjects = ownObjects;
    int starts = 1;
    const zf::Scene* current = engine.scene();
    Memory at5;
    app::FrameStats stats;
    const auto wallStart = std::chrono::steady_clock::now();
    constexpr double kFrame = 1.0 / 60.0;
    const long long frames = static_cast<long long>(minutes) * 60 * 60;
    for (long long f = 0; f < frames; ++f) {
        app::runFrames(rt, &timeline, {std::nullopt, 1, kFrame}, stats);
        if (engine.hasFailedLoad()) return 2;
        const zf::Scene* scene = engine.scene();
        if (scene != current) {
            // A level start: everything of the old run must be gone, nothing more than the file's own.
            current = scene;
            ++starts;
            startMin = std::min(startMin, scene->objectCount());
            startMax = std::max(startMax, scene->objectCount());
        }
        mostObjects = std::max(mostObjects, scene->objectCount());
        if (f + 1 == 5LL * 60 * 60) at5 = memory();
    }
    const Memory atEnd = memory();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("memory-over-time: level%d, %d min of game time in %.0f s: peak RSS %ld kB at 5 min, %ld kB at %d min "
                "(ratio %.3f); RSS now %ld kB at 5 min, %ld kB at %d min; heap in use %ld kB at 5 min, %ld kB at %d min; %d level starts with %zu..%zu objects "
                "(the scene's own: %zu), at most %zu during a run; frame p50 %.3f ms, p99 %.3f ms\n",
                level, minutes, wall, at5.peakKb, atEnd.peakKb, minutes,
                static_cast<double>(atEnd.peakKb) / static_cast<double>(at5.peakKb), at5.nowKb, atEnd.nowKb, minutes,
                at5.heapKb, atEnd.heapKb, minutes,
                starts, startMin, startMax, ownObjects, mostObjects, stats.percentile(50), stats.percentile(99));
    return startMax == ownObjects && startMin == ownObjects ? 0 : 1;
}
