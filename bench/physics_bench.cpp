// Ray casts through the physics layer beside the same casts made on the Bullet world itself, and
// one physics step of a crowd of zombie-like bodies on a terrain. Prints a summary at the end:
// the ray cast ratio and the step's cost per body and growth.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kLevelSize = 300.0f;
constexpr float kRayLength = 200.0f;
constexpr int kRays = 10000;

// A fixed pseudo-random sequence, the same in every run.
class Lcg {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_ = 2024;
};

// An engine with one scene: a rolling terrain covering the level, made solid.
class Level {
public:
    Level() {
        engine_.setScene(std::make_unique<zf::Scene>(engine_, "bench", 0));
        zf::SceneObject& ground = scene().createObject("terrain");
        ground.setPosition({-kLevelSize / 2, 0, -kLevelSize / 2});
        terrain = &ground.add<zf::Terrain>();
        terrain->size = {kLevelSize, 12, kLevelSize};
        const int n = 129;
        std::vector<float> h(static_cast<std::size_t>(n) * n);
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                h[static_cast<std::size_t>(z) * n + x] =
                    0.5f + 0.25f * std::sin(x * 0.13f) * std::cos(z * 0.11f) + 0.2f * std::sin((x + z) * 0.05f);
        terrain->setHeights(n, h);
        ground.add<zf::TerrainCollider>();
    }
    zf::Scene& scene() { return *engine_.scene(); }
    zf::PhysicsWorld& physics() { return zf::PhysicsWorld::of(scene()); }
    float groundAt(float x, float z) { return terrain->sampleHeight({x, 0, z}); }

    zf::RigidBody& zombie(zf::Vec3 feet) {
        zf::SceneObject& o = scene().createObject("zombie");
        o.setPosition(feet);
        auto& c = o.add<zf::CapsuleCollider>();
        c.radius = 0.35f;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
        auto& b = o.add<zf::RigidBody>();
        b.mass = 70;
        b.constraints = zf::kFreezeRotation;
        return b;
    }

    zf::Terrain* terrain = nullptr;

private:
    zf::Engine engine_;
};

struct Ray {
    zf::Vec3 origin;
    zf::Vec3 direction;
};

// The level for the ray casts: the terrain, 120 crates and walls, 80 standing capsules
// (pillars, barrels, props) and 40 zombies, with rays shot from head height all over it.
class RayLevel {
public:
    RayLevel() {
        Lcg rng;
        for (int i = 0; i < 120; ++i) {
            float x = rng.between(-140, 140), z = rng.between(-140, 140);
            zf::SceneObject& o = level.scene().createObject("crate");
            zf::Vec3 size(rng.between(0.5f, 6), rng.between(0.5f, 4), rng.between(0.5f, 6));
            o.setPosition({x, level.groundAt(x, z) + size.y * 0.5f, z});
            o.setEulerAngles({0, rng.between(0, 360), 0});
            o.add<zf::BoxCollider>().size = size;
        }
        for (int i = 0; i < 80; ++i) {
            float x = rng.between(-140, 140), z = rng.between(-140, 140);
            zf::SceneObject& o = level.scene().createObject("pillar");
            o.setPosition({x, level.groundAt(x, z), z});
            auto& c = o.add<zf::CapsuleCollider>();
            c.radius = rng.between(0.3f, 1.5f);
            c.height = rng.between(2, 6);
            c.center = {0, c.height * 0.5f, 0};
        }
        for (int i = 0; i < 40; ++i) {
            float x = rng.between(-140, 140), z = rng.between(-140, 140);
            level.zombie({x, level.groundAt(x, z) + 0.05f, z});
        }
        zf::Engine& engine = level.scene().engine();
        for (int i = 0; i < 5; ++i) engine.frame(kStep);
        for (int i = 0; i < kRays; ++i) {
            float x = rng.between(-140, 140), z = rng.between(-140, 140);
            float yaw = rng.between(0, 6.2831853f), pitch = rng.between(-0.25f, 0.05f);
            rays.push_back({{x, level.groundAt(x, z) + 1.6f, z},
                            {std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)}});
        }
    }
    Level level;
    std::vector<Ray> rays;
};

RayLevel& rayLevel() {
    static RayLevel level;
    return level;
}

// Every shot skips one layer (the shooter's own), as a weapon's cast does.
constexpr unsigned kShotMask = ~(1u << 8);

void BM_RayCastThroughPhysicsLayer(benchmark::State& state) {
    RayLevel& l = rayLevel();
    zf::PhysicsWorld& physics = l.level.physics();
    int hits = 0;
    float sum = 0;
    for (auto _ : state) {
        for (const Ray& r : l.rays) {
            zf::RayHit hit;
            if (physics.rayCast(r.origin, r.direction, kRayLength, kShotMask, hit)) {
                ++hits;
                sum += hit.distance + hit.normal.y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RayCastThroughPhysicsLayer)->Unit(benchmark::kMillisecond);

// The same rays on the same Bullet world with Bullet's own closest-hit callback.
void BM_RayCastBulletDirect(benchmark::State& state) {
    RayLevel& l = rayLevel();
    btDiscreteDynamicsWorld& world = l.level.physics().bullet().world();
    int hits = 0;
    btScalar sum = 0;
    for (auto _ : state) {
        for (const Ray& r : l.rays) {
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            if (cb.hasHit()) {
                ++hits;
                sum += cb.m_closestHitFraction * kRayLength + cb.m_hitNormalWorld.normalized().y();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RayCastBulletDirect)->Unit(benchmark::kMillisecond);


// One fixed step of `n` zombies shambling about: capsule bodies with rotation frozen, 2.5 m
// apart on the terrain, already settled, each walking its own way and turning back every two
// seconds (so the crowd keeps its density whatever its size), and the player walking among
// them. The steering (game code) is left out of the timing; the step and the player's move are
// in it.
void BM_PhysicsStepZombies(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Level level;
    std::vector<zf::RigidBody*> zombies;
    std::vector<zf::Vec3> headings;
    Lcg rng;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        float x = static_cast<float>(i % side - side / 2) * 2.5f, z = static_cast<float>(i / side - side / 2) * 2.5f;
        zombies.push_back(&level.zombie({x, level.groundAt(x, z) + 0.05f, z}));
        float yaw = rng.between(0, 6.2831853f);
        headings.push_back(zf::Vec3(std::cos(yaw), 0, std::sin(yaw)) * 0.6f);
    }
    zf::SceneObject& playerObject = level.scene().createObject("player");
    playerObject.setPosition({1.25f, level.groundAt(1.25f, 1.25f) + 0.1f, 1.25f});
    auto& player = playerObject.add<zf::CapsuleMover>();
    player.center = {0, 1, 0};
    zf::PhysicsWorld& physics = level.physics();
    int turn = 0;
    zf::Vec3 playerSpeed(2.0f, 0, 0);
    auto steer = [&] {
        if (++turn % 100 == 0) {
            for (zf::Vec3& h : headings) h = -h;
            playerSpeed = -playerSpeed;
        }
        for (int i = 0; i < n; ++i) {
            zf::Vec3 v = zombies[i]->velocity();
            zombies[i]->setVelocity({headings[i].x, v.y, headings[i].z});
        }
    };
    for (int i = 0; i < 50; ++i) {
        steer();
        physics.physicsStep(kStep);
    }
    for (auto _ : state) {
        state.PauseTiming();
        steer();
        state.ResumeTiming();
        player.simpleMove(playerSpeed);
        physics.physicsStep(kStep);
    }
    state.counters["bodies"] = n;
    state.counters["per_body"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepZombies)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // in each benchmark's own unit (ms here)
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    auto has = [&](const char* name) { return t.count(name) > 0; };
    std::printf("\nsummary\n");
    if (has("BM_RayCastThroughPhysicsLayer") && has("BM_RayCastBulletDirect"))
        std::printf("  %d ray casts: physics layer %.3f ms, Bullet direct %.3f ms, ratio %.3f (target <= 1.2)\n", kRays,
                    t["BM_RayCastThroughPhysicsLayer"], t["BM_RayCastBulletDirect"],
                    t["BM_RayCastThroughPhysicsLayer"] / t["BM_RayCastBulletDirect"]);
    const char* steps[] = {"BM_PhysicsStepZombies/100", "BM_PhysicsStepZombies/300", "BM_PhysicsStepZombies/1000"};
    const int counts[] = {100, 300, 1000};
    for (int i = 0; i < 3; ++i)
        if (has(steps[i]))
            std::printf("  step with %4d bodies: %.3f ms, %.2f us per body\n", counts[i], t[steps[i]],
                        t[steps[i]] * 1000.0 / counts[i]);
    if (has(steps[0]) && has(steps[2]))
        std::printf("  growth 100 -> 1000 bodies: x%.2f (linear would be x10)\n", t[steps[2]] / t[steps[0]]);
    benchmark::Shutdown();
    return 0;
}
