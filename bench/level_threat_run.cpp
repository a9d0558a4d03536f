// level_threat_run [SECONDS]: how hard each level presses a player who stands still at the spawn.
// Plays levels 1 to 5 headless at the fixed frame time for up to SECONDS of game time (default
// 300) and prints per level: the time until the player's health is gone and the most zombies
// chasing at once until then; the most chasing at once over the whole time when the player's
// health is kept full (how many the level sends); the level's zombies, kill target and zombie
// values. Asserts nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/frame_stats.h"
#include "app/game_loop.h"
#include "app/game_runtime.h"
#include "game/enemies/creeper.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/game_play.h"
#include "game/game_classes.h"
#include "platform/core/engine.h"

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::atof(argv[1]) : 300.0;
    if (!(limit > 0.0)) {
        std::fprintf(stderr, "usage: level_threat_run [SECONDS > 0]\n");
        return 2;
    }
    constexpr double kFrame = 1.0 / 60.0;
    for (int level = 1; level <= 5; ++level) {
        struct Run {
            double death = -1.0;
            int most = 0;
            app::FrameStats stats;
        };
        Run runs[2];
        int zombieCount = 0, total = 0, notice = 0;
        float hp = 0.0f, speed = 0.0f, damage = 0.0f;
        for (int keepHealth = 0; keepHealth < 2; ++keepHealth) {
            game::resetClassWideState();
            app::RuntimeSettings settings;
            settings.contentDir = ZF_CONTENT_DIR;
            app::GameRuntime rt(settings);
            zf::Engine& engine = rt.engine();
            if (!rt.loadScene(level + 1)) {
                std::fprintf(stderr, "%s\n", engine.lastLoadError().c_str());
                return 2;
            }
            Run& run = runs[keepHealth];
            app::runFrames(rt, nullptr, {std::nullopt, 1, kFrame}, run.stats);
            zf::Scene& scene = *engine.scene();
            const auto zombies = scene.findAllComponents<game::MarineTroopHitDownToRun>();
            const game::MarineTroopHitDownToRun& one = *zombies.front();
            zombieCount = static_cast<int>(zombies.size());
            total = scene.findComponent<game::GamePlay>()->total;
            hp = one.object().get<game::creeper>()->hitpoints;
            damage = one.healthDecrease;
            notice = one.object().get<game::DeactivePat>()->activation_Distance;
            // Before its first chase a zombie's speed is still its localSpeed.
            for (const auto* ai : zombies) speed = std::max({speed, ai->localSpeed, ai->tempspeed});
            for (double t = 0.0; t < limit; t += kFrame) {
                if (keepHealth) game::GamePlay::playerHealth = 100.0f;
                app::runFrames(rt, nullptr, {std::nullopt, 1, kFrame}, run.stats);
                const int chasing = static_cast<int>(std::count_if(zombies.begin(), zombies.end(), [](const auto* ai) {
                    return ai->isEnabled() && !ai->object().template get<game::creeper>()->isKilled();
                }));
                run.most = std::max(run.most, chasing);
                if (game::GamePlay::playerHealth <= 0.0f) {
                    run.death = t;
                    break;
                }
            }
        }
        std::printf("level%d: %d zombies (hp %.0f, speed %.1f, damage %.1f, notice %d m), kill target %d: ", level, zombieCount,
                    hp, speed, damage, notice, total);
        if (runs[0].death >= 0.0) std::printf("standing still, dead after %.1f s", runs[0].death);
        else std::printf("standing still, alive after %.0f s", limit);
        std::printf(" with at most %d chasing at once; health kept full, at most %d chasing at once in %.0f s; "
                    "frame p50 %.3f ms, p99 %.3f ms\n",
                    runs[0].most, runs[1].most, limit, runs[1].stats.percentile(50), runs[1].stats.percentile(99));
    }
    return 0;
}
