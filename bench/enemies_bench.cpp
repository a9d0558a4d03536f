// Frame cost of a real level with N zombies chasing the player: each frame runs their AI, body,
// patrol walker (off while chasing) and activation switch, and the physics that carries them.
// Zombies start on a ring 20 to 55 units out (inside the activation distance, out of reach) and
// are put back on it every two seconds, so every measured frame is a chasing frame.
#include <benchmark/benchmark.h>

#include "bench/chasing_level.h"
#include "game/flow/game_play.h"

namespace {

using bench::ChasingLevel;
using bench::kFrame;

constexpr int kFramesPerLap = 120;

// range(0): zombies; range(1): 1 with the physics of their bodies, 0 without (the difference is
// what the physics costs).
void BM_ChasingZombiesFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    ChasingLevel level(zombies, state.range(1) != 0);
    zf::Engine& engine = level.runtime->engine();
    int frame = 0;
    for (auto _ : state) {
        engine.frame(kFrame);
        if (++frame % kFramesPerLap == 0) {
            state.PauseTiming();
            level.placeOnRing();
            state.ResumeTiming();
        }
    }
    state.counters["zombies"] = zombies;
    state.counters["chasing_at_end"] = level.activeChasers();
    // Seconds per zombie per frame (shown with an SI prefix: "u" is microseconds).
    state.counters["per_zombie"] =
        benchmark::Counter(static_cast<double>(zombies), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["health_lost"] = 100.0f - game::GamePlay::playerHealth;
}

BENCHMARK(BM_ChasingZombiesFrame)
    ->ArgNames({"zombies", "physics"})
    ->ArgsProduct({{10, 100, 1000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
