/*
 * Plays the game through `hands_`, choosing each frame between the level pilot, the arena pilot
 * and the menus, with an ad on the screen coming first in a campaign. A try at a level is gathered
 * in `attempt_` and merged into `levels_` when the scene changes. The pilots belong to one scene,
 * so sceneChanged has to be called at each change to drop them and restart the waits.
 */
#include "app/autoplay_bot.h"

#include <algorithm>
#include <string_view>

#include "game/flow/game_play.h"
#include "game/flow/level_complete_screen.h"
#include "game/flow/menu.h"
#include "game/flow/stored_keys.h"
#include "game/arena/player_ctrl.h"
#include "game/player/playercontroller.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/gui/button.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen_element.h"
#include "platform/input/input.h"
#include "platform/kits/weapon_selector.h"
#include "platform/prefs/preferences_store.h"

namespace app {
namespace {

// Scene build indices: the main menu, then the levels (the level select is the menu's).
constexpr int kMenuScene = 0;
constexpr int kFirstLevelScene = 2;
// Clearing this scene ends a campaign.
constexpr int kLastLevelScene = 6;
// A person's pause before pressing what a screen offers, seconds.
constexpr double kMenuPause = 1.0;
// How long a single level's run goes on once it is over.
constexpr double kLinger = 1.0;

// The record of `scene` in `levels`, or none yet.
LevelRecord* recordOf(std::vector<LevelRecord>& levels, std::string_view scene) {
    const auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelRecord& r) { return r.scene == scene; });
    // The pointer goes into the vector, so it may dangle once an element is added.
    return it == levels.end() ? nullptr : &*it;
}

// Adds one try of a level to its record; the level's first try starts the record.
void addAttempt(std::vector<LevelRecord>& levels, const LevelRecord& attempt) {
    LevelRecord* record = recordOf(levels, attempt.scene);
    // A new record starts with just the scene's name, and then the first try is added the same way
    // as later ones.
    if (!record) record = &levels.emplace_back(LevelRecord{attempt.scene});
    record->add(attempt);
}

}  // namespace

AutoplayBot::AutoplayBot(zf::Input& input, BotOptions options)
    : options_(options), skill_(BotSkill::at(options.skill)), random_(options.seed ^ 0x9E3779B97F4A7C15ull), hands_(input) {}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::sceneChanged(zf::Engine& engine) {
    // Must come before the reset of `level_`, whose hits and stuck time it still reads.
    endAttempt();
    level_.reset();
    arena_.reset();
    hands_.forget();
    sceneStart_ = engine.clock().time();
    waitUntil_ = sceneStart_ + kMenuPause;
    overSince_ = -1.0;
}

void AutoplayBot::endAttempt() {
    if (!attempt_) return;
    if (level_) {
        attempt_->hits = level_->hits();
        stuckBefore_ += level_->stuckSeconds();
    }
    addAttempt(levels_, *attempt_);
    attempt_.reset();
}

bool AutoplayBot::tapButton(zf::Engine& engine, zf::Scene& scene, const char* operation, std::optional<int> argument) {
    const zf::Gui* gui = engine.find<zf::Gui>();
    if (!gui) return false;
    for (const zf::Button* b : scene.findAllComponents<zf::Button>()) {
        // Without an argument, the first live button with the operation matches; with one, its
        // argument must match too.
        if (!b->isLive() || b->operation != operation || (argument && b->argument != *argument)) continue;
        // The rect gives a corner in x, y and a size in z, w, so the tap lands in the middle:
        // {100, 40, 200, 60} is tapped at (200, 70).
        const zf::Vec4 r = zf::ScreenRect{b->rect}.pixels(gui->screenSize());
        hands_.tap({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
        return true;
    }
    return false;
}

bool AutoplayBot::closeAd(zf::Engine& engine, zf::Scene& scene) {
    const auto* ads = engine.find<zf::adsdk::AdSimulator>();
    if (!ads || !ads->onScreen()) {
        adSeen_ = -1.0;
        return false;
    }
    const double now = engine.clock().realTime();
    // Despite its name, `adSeen_` holds the earliest time for the next tap, and a negative value
    // means no ad is up. An ad first met at 10.0 with a reaction of 0.3 is tapped from 11.1 on.
    if (adSeen_ < 0.0) adSeen_ = now + skill_.reaction + 0.8;
    state_ = "closing an ad";
    if (now < adSeen_) return true;
    // A tap is followed by a second's wait; if no button was found, the next frame tries again.
    // The result is true in both cases, which keeps the bot from playing while the ad is up.
    if (tapButton(engine, scene, "Close")) adSeen_ = now + 1.0;
    return true;
}

void AutoplayBot::frameBegin(zf::Engine& engine) {
    hands_.beginFrame();
    zf::Scene* scene = engine.scene();
    if (!scene || finished_) {
        if (finished_) hands_.rest();
        return;
    }
    if (options_.campaign && closeAd(engine, *scene)) {
        hands_.rest();
        return;
    }
    // The two names are easy to confuse: `playercontroller` marks a level and `PlayerCtrl` the
    // arena. The level is tested first.
    if (scene->findComponent<game::playercontroller>()) playLevel(engine, *scene);
    else if (scene->findComponent<game::PlayerCtrl>()) {
        if (!arena_) arena_ = std::make_unique<ArenaPilot>(hands_, skill_, random_);
        arena_->play(engine, *scene);
        state_ = arena_->state();
    } else if (options_.campaign) {
        playMenus(engine, *scene);
    } else {
        state_ = "idle";
    }
}

// Acts once `waitUntil_` has passed. After scene 3 was the last cleared, the next level is 4;
// after 6 it stays 6.
void AutoplayBot::playMenus(zf::Engine& engine, zf::Scene& scene) {
    const double now = engine.clock().time();
    if (now < waitUntil_) return;
    // The next level to play: the one after the last cleared, from level 1.
    const int next = std::clamp(lastCleared_ + 1, kFirstLevelScene, kLastLevelScene);
    state_ = "in the menus";
    // A successful tap sets a long wait so that the button is not pressed again during loading;
    // sceneChanged replaces it with the usual pause when the new scene arrives.
    bool tapped = false;
    if (engine.sceneIndex() == kMenuScene) tapped = tapButton(engine, scene, "PlayBtn");
    else if (engine.sceneIndex() == game::Menu::kLevelSelectScene) tapped = tapButton(engine, scene, "LoadLevelNext", next);
    // Once: the loading screen takes over.
    waitUntil_ = now + (tapped ? 30.0 : kMenuPause);
}

// Brings the open try up to date first and only then decides what to do, so the frame in which the
// level ends is still recorded.
void AutoplayBot::playLevel(zf::Engine& engine, zf::Scene& scene) {
    const double now = engine.clock().time();
    const float health = game::GamePlay::playerHealth;
    if (!level_) {
        // The first frame of a level: its colliders are in place from now on.
        level_ = std::make_unique<LevelPilot>(scene, hands_, skill_, random_);
        attempt_ = LevelRecord{scene.name()};
        // Starting from the current health makes the first frame's loss zero.
        lastHealth_ = health;
    }
    const bool cleared = game::LevelCompleteScreen::clearedIn(scene);
    const bool dead = health <= 0.0f;
    if (attempt_) {
        // Health lost, down to the moment it ran out.
        attempt_->healthLost += std::max(0.0f, lastHealth_ - std::max(health, 0.0f));
        // A fall from 20 to -5 has just counted as 20. In the next frame -5 minus 0 is negative
        // and adds nothing, as does any gain in health.
        lastHealth_ = health;
        // Tested before `cleared` is updated, so the time of the clearing frame is the last one
        // kept.
        if (!attempt_->cleared) attempt_->seconds = engine.clock().levelTime();
        attempt_->cleared = attempt_->cleared || cleared;
        if (cleared) lastCleared_ = std::max(lastCleared_, engine.sceneIndex());
        // Once cleared, a try stays cleared, and health running out afterwards does not count as a
        // death.
        attempt_->deaths = dead && !attempt_->cleared ? 1 : 0;
        if (const auto* prefs = engine.find<zf::PreferencesStore>()) attempt_->kills = prefs->getInt(game::StoredKeys::kKillCounter);
        if (const auto* pc = scene.findComponent<game::playercontroller>())
            if (const auto* selector = pc->object().get<zf::WeaponSelector>()) attempt_->shots = selector->shots;
        attempt_->hits = level_->hits();
    }
    const bool over = cleared || dead;
    if (!over) {
        overSince_ = -1.0;
        if (game::GamePlay::isPause) {
            // Paused by something else (an ad, the window's focus): a person presses Resume.
            state_ = "resuming";
            hands_.rest();
            if (now >= waitUntil_ && tapButton(engine, scene, "PauseBtn")) waitUntil_ = now + kMenuPause;
            return;
        }
        level_->play(engine);
        state_ = level_->state();
        return;
    }
    hands_.rest();
    if (overSince_ < 0.0) {
        // Set in the first frame after the end only, so the linger and the pause are both measured
        // from that moment.
        overSince_ = now;
        waitUntil_ = now + kMenuPause + skill_.reaction;
    }
    state_ = cleared ? "cleared" : "dead";
    if (!options_.campaign) {
        if (now - overSince_ >= kLinger) finished_ = true;
        return;
    }
    if (now < waitUntil_) return;
    // Set before the tap, leaving three seconds for the next scene to load before another press.
    waitUntil_ = now + kMenuPause * 3.0;
    if (cleared) {
        // On the last level the button is not even tried. A missing button ends the run too,
        // rather than leaving the bot waiting.
        if (engine.sceneIndex() >= kLastLevelScene || !tapButton(engine, scene, "NextLevel")) finished_ = true;
        return;
    }
    const LevelRecord* record = recordOf(levels_, scene.name());
    // The current try joins `levels_` only when the scene changes, hence the extra 1: with two
    // deaths on record this is the third, and a limit of 3 ends the run.
    const int deaths = 1 + (record ? record->deaths : 0);
    if (deaths >= options_.triesPerLevel || !tapButton(engine, scene, "restartBTn")) finished_ = true;
}

nlohmann::json AutoplayBot::levelsReport() const {
    // Works on a copy, so a report made during a try does not merge that try twice.
    std::vector<LevelRecord> all = levels_;
    if (attempt_) addAttempt(all, *attempt_);
    nlohmann::json out = nlohmann::json::array();
    for (const LevelRecord& r : all) out.push_back(r.json());
    return out;
}

nlohmann::json AutoplayBot::botReport() const {
    // `stuckBefore_` covers the tries already ended; the current pilot's time is added on top.
    const double stuck = stuckBefore_ + (level_ ? level_->stuckSeconds() : 0.0);
    std::string target;
    if (level_) target = level_->target();
    else if (arena_) target = arena_->target();
    return {{"state", state_}, {"target", target}, {"stuck_seconds", stuck}};
}

}  // namespace app
