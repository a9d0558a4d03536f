/*
 * Assembles the report of a run from the engine, the preferences, the frame statistics and the
 * static level state, with the player, positions, menu, ads and arena parts made by their own
 * functions. The scene may be missing: values read from it here then fall back to empty, zero,
 * false or null. The arena comes last, so describeArena gets a report that is otherwise filled in.
 */
#include "app/run_report.h"

#include <map>

#include "app/ads_report.h"
#include "app/arena_report.h"
#include "app/frame_stats.h"
#include "app/menu_report.h"
#include "app/player_report.h"
#include "app/positions_report.h"
#include "game/enemies/creeper.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/game_play.h"
#include "game/flow/level_complete_screen.h"
#include "game/flow/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/gui/text_label.h"
#include "platform/prefs/preferences_store.h"

namespace app {

nlohmann::json prefsAsJson(const zf::PreferencesStore& prefs) {
    // Starting as an object makes an empty store give {} instead of null.
    nlohmann::json out = nlohmann::json::object();
    for (const zf::PrefEntry& e : prefs.entries()) {
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    }
    return out;
}

nlohmann::json runReport(zf::Engine& engine, zf::PreferencesStore& prefs, const FrameStats& stats, long long logLines) {
    nlohmann::json r;
    zf::Scene* scene = engine.scene();
    r["scene"] = engine.sceneIndex();
    r["scene_name"] = scene ? scene->name() : "";
    r["frames"] = engine.clock().frameCount();
    r["game_time"] = engine.clock().time();
    r["kills"] = prefs.getInt(game::StoredKeys::kKillCounter);
    game::GamePlay* level = scene ? scene->findComponent<game::GamePlay>() : nullptr;
    // Null says that the scene has no GamePlay, which a 0 could not tell from a real target of 0.
    r["kill_target"] = level ? nlohmann::json(level->total) : nlohmann::json(nullptr);
    // The health, pause and score values are static members, so they are read even without a
    // scene.
    r["player_health"] = game::GamePlay::playerHealth;
    r["paused"] = game::GamePlay::isPause;
    r["dead"] = game::GamePlay::playerHealth <= 0.0f;
    r["score"] = game::GamePlay::score;
    r["cleared"] = scene && game::LevelCompleteScreen::clearedIn(*scene);
    nlohmann::json zombies = {{"alive", 0}, {"activated", 0}, {"dead", 0}};
    if (scene) {
        // Activated is a part of alive: five bodies with two killed and one chasing give alive 3,
        // activated 1, dead 2.
        int alive = 0, activated = 0, dead = 0;
        for (const game::creeper* z : scene->findAllComponents<game::creeper>()) {
            if (z->isKilled()) {
                ++dead;
                continue;
            }
            ++alive;
            // Chasing: the activation switch has turned the AI on.
            if (z->marineAI && z->marineAI->isEnabled()) ++activated;
        }
        zombies = {{"alive", alive}, {"activated", activated}, {"dead", dead}};
    }
    r["zombies"] = zombies;
    r["player"] = playerReport(scene);
    r["positions"] = positionsReport(scene);
    // Keyed by object name, so when live labels share one, the last visited is kept.
    std::map<std::string, std::string> labels;
    if (scene)
        for (zf::TextLabel* l : scene->findAllComponents<zf::TextLabel>())
            if (l->isLive()) labels[l->object().name()] = l->text;
    r["labels"] = labels;
    r["objects"] = scene ? scene->objectCount() : 0;
    r["menu"] = menuReport(engine);
    r["log_lines"] = logLines;
    r["frame_ms"] = {{"p50", stats.percentile(50)}, {"p99", stats.percentile(99)}};
    r["peak_rss_kb"] = peakRssKb();
    r["ads"] = adsReport(engine);
    if (nlohmann::json arena = arenaReport(scene); !arena.is_null()) describeArena(r, std::move(arena));
    return r;
}

}  // namespace app
