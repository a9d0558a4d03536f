#pragma once
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/arena_pilot.h"
#include "app/bot/bot_hands.h"
#include "app/bot/bot_skill.h"
#include "app/bot/level_pilot.h"
#include "app/bot/level_record.h"
#include "platform/core/engine.h"

namespace zf {
class Input;
}

namespace app {

struct BotOptions {
    // 0 (a weak player) to 1 (a strong one).
    float skill = 0.5f;
    // From the main menu through every level, instead of playing the scene it is put in.
    bool campaign = false;
    // Tries of one level before the campaign gives up.
    int triesPerLevel = 3;
    unsigned long long seed = 1;
};

// The autoplay bot of `--bot`: plays a level (LevelPilot) or the arena (ArenaPilot) with a
// person's hands, and with `campaign` the menus too: play, the level select, each level in turn,
// "Next Level", a restart after a death, and the close control of each ad. It acts only through
// the input service, before each frame, on what the previous frames showed; its random source
// is its own, seeded from the run's seed, so a recording of its run replays without it.
class AutoplayBot : public zf::FrameObserver {
public:
    AutoplayBot(zf::Input& input, BotOptions options);
    ~AutoplayBot() override;

    void frameBegin(zf::Engine& engine) override;
    void sceneChanged(zf::Engine& engine) override;

    // Nothing is left to play: the campaign is over, or (outside one) the level was cleared or
    // lost a moment ago.
    bool finished() const { return finished_; }
    // Every level played so far, one entry per level.
    nlohmann::json levelsReport() const;
    // {state, target, stuck_seconds}.
    nlohmann::json botReport() const;

private:
    void playLevel(zf::Engine& engine, zf::Scene& scene);
    void playMenus(zf::Engine& engine, zf::Scene& scene);
    // Taps the live on-screen button bound to `operation` (with `argument`, when given); false
    // when there is none.
    bool tapButton(zf::Engine& engine, zf::Scene& scene, const char* operation, std::optional<int> argument = {});
    // Closes a full-screen ad with its close control, a moment after it came up; true while one is up.
    bool closeAd(zf::Engine& engine, zf::Scene& scene);
    // Folds the level try in progress into its level's record.
    void endAttempt();

    BotOptions options_;
    BotSkill skill_;
    std::mt19937_64 random_;
    BotHands hands_;
    std::unique_ptr<LevelPilot> level_;
    std::unique_ptr<ArenaPilot> arena_;
    double sceneStart_ = 0.0;
    double waitUntil_ = 0.0;
    double adSeen_ = -1.0;
    double overSince_ = -1.0;
    bool finished_ = false;
    std::string state_ = "starting";
    double stuckBefore_ = 0.0;

    // The try in progress and every level played.
    std::optional<LevelRecord> attempt_;
    float lastHealth_ = 0.0f;
    std::vector<LevelRecord> levels_;
    // The build index of the last level cleared (the level select's index before level 1 at first).
    int lastCleared_ = 1;
};

}  // namespace app
