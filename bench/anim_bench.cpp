// 1,000 zombies' clip players advanced by one frame: the blend of a walk and a run cross-fade
// (two clips, six parts each) for half of them, one clip for the rest.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_library.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace {

// The game's zombie clip set; a stand-in with the same shape when the content folder is absent.
zf::AnimationLibrary zombieLibrary() {
    zf::AnimationLibrary library;
#ifdef ZF_CONTENT_DIR
    library.loadFolder(std::string(ZF_CONTENT_DIR) + "/anims");
#endif
    if (!library.findClipSet("zombie")) {
        zf::ClipSet set;
        for (const char* name : {"walk", "run", "idle", "attack", "hit1", "death"}) {
            zf::AnimationClip c;
            c.name = name;
            c.wrapMode = zf::WrapMode::Loop;
            for (const char* part : {"body", "head", "armL", "armR", "legL", "legR"})
                c.tracks.push_back({part, {{0.0f, zf::Vec3(0)}, {0.5f, zf::Vec3(30, 0, 0)}, {1.0f, zf::Vec3(0)}}, {}});
            set.push_back(std::make_shared<const zf::AnimationClip>(std::move(c)));
        }
        library.addClipSet("zombie", std::move(set));
    }
    return library;
}

struct Horde {
    zf::AnimationLibrary library = zombieLibrary();
    zf::Engine engine;
    std::vector<zf::ClipPlayer*> players;

    explicit Horde(int n) {
        engine.provide(library);
        engine.setScene(std::make_unique<zf::Scene>(engine, "bench", 0));
        for (int i = 0; i < n; ++i) {
            auto& o = engine.scene()->createObject("zombie" + std::to_string(i));
            auto& p = o.add<zf::ClipPlayer>();
            p.useClipSet(library, "zombie");
            p.play("walk");
            if (i % 2 == 0) p.crossFade("run", 1e6f);  // a fade that never finishes: always two clips
            players.push_back(&p);
        }
    }
};

void BM_ClipPlayersAdvance(benchmark::State& state) {
    Horde horde(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (zf::ClipPlayer* p : horde.players) p->advance(1.0f / 60.0f);
        benchmark::DoNotOptimize(horde.players.front()->pose().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_player"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClipPlayersAdvance)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same through the engine's frame loop (the players' late frame step), as the game runs them.
void BM_ClipPlayersEngineFrame(benchmark::State& state) {
    Horde horde(static_cast<int>(state.range(0)));
    for (auto _ : state) horde.engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClipPlayersEngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
