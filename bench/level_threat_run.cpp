// level_threat_run [SECONDS]: how hard each level presses a player who stands still at the spawn.
// Plays levels 1 to 5 headless at the fixed frame time for up to SECONDS of game time (default
// 300) and prints per level: the time until the player's health is gone and the most zombies
// chasing at once until then; the most chasing at once over the whole time when the player's
// health is kept full (how many the level sends); the level's zombies, kill target and zombie
// values. Asserts nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/frame_stats.h"
#include "app/game_loop.h"
#include "bench/level_runtime.h"
#include "game/enemies/creeper.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/game_play.h"
#include "platform/core/engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Run {
    double death = -1.0;  // game time when the player's health was gone; -1: alive to the end
    int most = 0;         // most zombies chasing at once
    app::FrameStats stats;
};

struct Values {
    int zombies = 0, total = 0, notice = 0;
    float hp = 0.0f, speed = 0.0f, damage = 0.0f;
};

// One headless run of `level` with the player standing at the spawn.
void play(int level, bool keepHealth, double limit, Run& run, Values& values) {
    const auto runtime = bench::loadLevel(level);
    app::GameRuntime& rt = *runtime;
    zf::Engine& engine = rt.engine();
    app::runFrames(rt, nullptr, {std::nullopt, 1, kFrame}, run.stats);
    zf::Scene& scene = *engine.scene();
    const std::vector<game::MarineTroopHitDownToRun*> zombies = scene.findAllComponents<game::MarineTroopHitDownToRun>();
    const game::MarineTroopHitDownToRun& one = *zombies.front();
    values.zombies = static_cast<int>(zombies.size());
    values.total = scene.findComponent<game::GamePlay>()->total;
    values.hp = one.object().get<game::creeper>()->hitpoints;
    values.damage = one.healthDecrease;
    values.notice = one.object().get<game::DeactivePat>()->activation_Distance;
    // Before its first chase a zombie's speed is still its localSpeed.
    for (const auto* ai : zombies) values.speed = std::max({values.speed, ai->localSpeed, ai->tempspeed});
    for (double t = 0.0; t < limit; t += kFrame) {
        if (keepHealth) game::GamePlay::playerHealth = 100.0f;
        app::runFrames(rt, nullptr, {std::nullopt, 1, kFrame}, run.stats);
        int chasing = 0;
        for (const auto* ai : zombies)
            if (ai->isEnabled() && !ai->object().get<game::creeper>()->isKilled()) ++chasing;
        run.most = std::max(run.most, chasing);
        if (game::GamePlay::playerHealth <= 0.0f) {
            run.death = t;
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::atof(argv[1]) : 300.0;
    if (!(limit > 0.0)) {
        std::fprintf(stderr, "usage: level_threat_run [SECONDS > 0]\n");
        return 2;
    }
    for (int level = 1; level <= 5; ++level) {
        Run still, kept;
        Values v;
        play(level, false, limit, still, v);
        play(level, true, limit, kept, v);
        std::printf("level%d: %d zombies (hp %.0f, speed %.1f, damage %.1f, notice %d m), kill target %d: ", level, v.zombies,
                    v.hp, v.speed, v.damage, v.notice, v.total);
        if (still.death >= 0.0) std::printf("standing still, dead after %.1f s", still.death);
        else std::printf("standing still, alive after %.0f s", limit);
        std::printf(" with at most %d chasing at once; health kept full, at most %d chasing at once in %.0f s; "
                    "frame p50 %.3f ms, p99 %.3f ms\n",
                    still.most, kept.most, limit, kept.stats.percentile(50), kept.stats.percentile(99));
    }
    return 0;
}
