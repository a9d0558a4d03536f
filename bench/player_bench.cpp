// The player's own cost in a real level: one frame of its controller, view, holder and weapon;
// a thousand rockets in flight; a thousand hit-scan shots into a level of a hundred zombies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/level_runtime.h"
#include "game/enemies/creeper.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/player/weapon_root.h"
#include "platform/kits/damage_sources.h"
#include "platform/kits/firearm.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LevelOne {
    LevelOne() {
        runtime = bench::loadLevel(1);
        for (int i = 0; i < 10; ++i) runtime->engine().frame(kFrame);
        pc = scene().findComponent<game::playercontroller>();
    }
    zf::Scene& scene() { return *runtime->engine().scene(); }
    std::unique_ptr<app::GameRuntime> runtime;
    game::playercontroller* pc = nullptr;
};

// The player's four frame steps, walking and looking, without the rest of the level.
void BM_PlayerFrame(benchmark::State& state) {
    LevelOne level;
    zf::SceneObject& player = level.pc->object();
    auto* turn = player.get<game::playerrotate>();
    auto* view = level.pc->recoilCamera->get<game::camerarotate>();
    auto* holder = level.scene().findComponent<game::WeaponRoot>();
    auto* selector = player.get<zf::WeaponSelector>();
    auto* gun = selector->current()->get<zf::Firearm>();
    level.runtime->input().setAxis("Horizontal", 1.0f);
    level.runtime->input().setAxis("Mouse X", 0.5f);
    level.runtime->engine().frame(kFrame);
    const zf::Vec3 start = player.position();
    int n = 0;
    for (auto _ : state) {
        level.pc->everyFrame();
        turn->everyFrame();
        view->everyFrame();
        holder->everyFrame();
        gun->everyFrame();
        // Back to the start now and then, so the walk never leaves the terrain.
        if (++n % 600 == 0) player.setPosition(start);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

// Whole frames of level 1 with a thousand rockets in flight high above it (the rockets' own
// push, their bodies in the physics step, the lifetimes waiting).
void BM_ThousandRockets(benchmark::State& state) {
    LevelOne level;
    zf::Scene& scene = level.scene();
    zf::SceneObject* pattern = nullptr;
    for (zf::SceneObject* o : scene.templateHolder().children())
        if (o->name() == "Rocket") pattern = o;
    if (!pattern) {
        state.SkipWithError("no rocket template in level 1");
        return;
    }
    auto launch = [&] {
        for (int i = 0; i < 1000; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 1000.0f;
            // Well apart and pointing outward, so that no two meet.
            scene.spawn(*pattern, {40.0f * std::cos(a), 60.0f + static_cast<float>(i % 10) * 3.0f, 40.0f * std::sin(a)},
                        zf::lookRotation({std::cos(a), 0.0f, std::sin(a)}));
        }
    };
    launch();
    int frames = 0;
    for (auto _ : state) {
        level.runtime->engine().frame(kFrame);
        // Their lifetime is 5 s: a fresh thousand every 4 s of game time.
        if (++frames % 240 == 0) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_ThousandRockets)->Unit(benchmark::kMillisecond);

// A thousand shots from the player's eye at the zombies of level 1 grown to a hundred.
void BM_ThousandHitScanShots(benchmark::State& state) {
    LevelOne level;
    zf::Scene& scene = level.scene();
    std::vector<zf::SceneObject*> zombies;
    for (game::creeper* z : scene.findAllComponents<game::creeper>()) zombies.push_back(&z->object());
    zf::SceneObject& pattern = *zombies.front();
    zf::Terrain* terrain = zf::Terrain::active(scene);
    for (int i = static_cast<int>(zombies.size()); i < 100; ++i) {
        const float a = 0.37f * static_cast<float>(i), r = 15.0f + static_cast<float>(i % 30);
        zf::Vec3 at{r * std::cos(a), 0.0f, r * std::sin(a)};
        at.y = terrain ? terrain->sampleHeight(at) : 0.0f;
        zombies.push_back(&scene.spawn(pattern, at, zf::Quat(1.0f, 0.0f, 0.0f, 0.0f)));
    }
    level.runtime->engine().frame(kFrame);
    zf::PhysicsWorld& physics = zf::PhysicsWorld::of(scene);
    physics.syncTransforms();
    zf::SceneObject& player = level.pc->object();
    const zf::Vec3 eye = level.pc->recoilCamera->position();
    long long hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const zf::SceneObject& z = *zombies[static_cast<std::size_t>(i) % zombies.size()];
            zf::RayHit hit;
            // No damage: the zombies must stay for the next round.
            if (zf::hitScan(physics, eye, glm::normalize(z.position() + zf::Vec3(0, 1, 0) - eye), 150.0f, zf::kAllLayers,
                            0.0f, &player, hit))
                ++hits;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandHitScanShots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
