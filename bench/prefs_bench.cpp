// What a save costs: with nothing changed it must be next to free (no SQLite work), with one change it
// is one durable transaction (journal write plus syncs), which is why the game saves at checkpoints only.
#include "platform/prefs/preferences_store.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A store the size of a player's progress: a few hundred keys of each type.
zf::PreferencesStore filledStore(const std::filesystem::path& file) {
    zf::PreferencesStore store(file);
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        store.setInt("level " + n + " stars", i % 4);
        store.setFloat("level " + n + " best time", 30.0f + static_cast<float>(i));
        store.setString("level " + n + " weapon", "shotgun");
    }
    store.save();
    return store;
}

void BM_SaveNothingChanged(benchmark::State& state) {
    zf::test::TempDir dir;
    zf::PreferencesStore store = filledStore(dir / "progress.db");
    for (auto _ : state) benchmark::DoNotOptimize(store.save());
}
BENCHMARK(BM_SaveNothingChanged);

void BM_SaveOneChange(benchmark::State& state) {
    zf::test::TempDir dir;
    zf::PreferencesStore store = filledStore(dir / "progress.db");
    std::int32_t i = 0;
    for (auto _ : state) {
        store.setInt("coins", ++i);
        benchmark::DoNotOptimize(store.save());
    }
}
BENCHMARK(BM_SaveOneChange)->Unit(benchmark::kMicrosecond);

void BM_OpenStore(benchmark::State& state) {
    zf::test::TempDir dir;
    const auto file = dir / "progress.db";
    filledStore(file);
    for (auto _ : state) {
        zf::PreferencesStore store(file);
        benchmark::DoNotOptimize(store.getInt("level 7 stars"));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
