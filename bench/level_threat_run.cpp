// level_threat_run [SECONDS]: how hard each level presses a player who stands still at the spawn.
// Plays levels 1 to 5 headless at the fixed frame time for up to SECONDS of game time (default
// 300) and prints per level: the time until the player's health is gone, the most zombies chasing
// at once, and the level's zombies, kill target and zombie values. Asserts nothing.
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
        game::resetClassWideState();
        app::RuntimeSettings settings;
        settings.contentDir = ZF_CONTENT_DIR;
        app::GameRuntime rt(settings);
        zf::Engine& engine = rt.engine();
        if (!rt.loadScene(level + 1)) {
            std::fprintf(stderr, "%s\n", engine.lastLoadError().c_str());
            return 2;
        }
        app::FrameStats stats;
        app::runFrames(rt, nullptr, {std::nullopt, 1, kFrame}, stats);
        zf::Scene& scene = *engine.scene();
        const auto zombies = scene.findAllComponents<game::MarineTroopHitDownToRun>();
        const game::MarineTroopHitDownToRun& one = *zombies.front();
        const game::creeper* body = one.object().get<game::creeper>();
        const game::DeactivePat* notice = one.object().get<game::DeactivePat>();
        const int total = scene.findComponent<game::GamePlay>()->total;
        float speed = 0.0f;  // before its first chase a zombie's own speed is still localSpeed
        for (const auto* ai : zombies) speed = std::max({speed, ai->localSpeed, ai->tempspeed});
        int most = 0;
        double death = -1.0;
        for (double t = 0.0; t < limit; t += kFrame) {
            app::runFrames(rt, nullptr, {std::nullopt, 1, kFrame}, stats);
            const int chasing = static_cast<int>(std::count_if(zombies.begin(), zombies.end(), [](const auto* ai) {
                return ai->isEnabled() && !ai->object().template get<game::creeper>()->isKilled();
            }));
            most = std::max(most, chasing);
            if (game::GamePlay::playerHealth <= 0.0f) {
                death = t;
                break;
            }
        }
        std::printf("level%d: %zu zombies (hp %.0f, speed %.1f, damage %.1f, notice %d m), kill target %d: ", level,
                    zombies.size(), body ? body->hitpoints : 0.0f, speed, one.healthDecrease,
                    notice ? notice->activation_Distance : 0, total);
        if (death >= 0.0) std::printf("standing still, dead after %.1f s", death);
        else std::printf("standing still, alive after %.0f s", limit);
        std::printf(", at most %d zombies chasing at once; frame p50 %.3f ms, p99 %.3f ms\n", most, stats.percentile(50),
                    stats.percentile(99));
    }
    return 0;
}
