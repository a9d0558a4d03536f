#include "app/game_lifecycle.h"

#include "app/game_runtime.h"
#include "game/flow/game_play.h"
#include "game/flow/level_complete_screen.h"
#include "platform/core/scene.h"

namespace app {
namespace {

game::GamePlay* liveLevel(GameRuntime& runtime) {
    zf::Scene* scene = runtime.engine().scene();
    game::GamePlay* level = scene ? scene->findComponent<game::GamePlay>() : nullptr;
    return level && level->isLive() ? level : nullptr;
}

}  // namespace

// The gain, not the master volume: the master volume is the game's own sound setting.
GameLifecycle::GameLifecycle(GameRuntime& runtime, float volume) : runtime_(runtime), volume_(volume) { applyGain(); }

GameLifecycle::~GameLifecycle() { runtime_.engine().setCovered(false); }

void GameLifecycle::handle(zf::AppEvent event) {
    switch (event) {
        case zf::AppEvent::FocusLost:
            away_ = true;
            suspend();
            break;
        case zf::AppEvent::WillEnterBackground:
        case zf::AppEvent::Terminating:
            away_ = true;
            suspend();
            // A failed save logs why and keeps the changes for the next one.
            runtime_.prefs().save();
            break;
        case zf::AppEvent::FocusGained:
        case zf::AppEvent::DidEnterForeground:
            away_ = false;
            settle();
            break;
    }
}

void GameLifecycle::fullScreenAd(bool up) {
    if (up == adUp_) return;
    adUp_ = up;
    runtime_.engine().setCovered(up);
    applyGain();
}

void GameLifecycle::suspend() {
    awayMuted_ = true;
    applyGain();
    // A dead player has the game-over canvas, which is its own pause; a cleared level has its
    // cleared canvas and nothing left to play.
    game::GamePlay* level = liveLevel(runtime_);
    if (!level || game::GamePlay::playerHealth <= 0.0f || game::GamePlay::isPause) return;
    if (game::LevelCompleteScreen::clearedIn(*runtime_.engine().scene())) return;
    level->DrawPauseDialog();
}

void GameLifecycle::settle() {
    if (!awayMuted_ || away_) return;
    if (liveLevel(runtime_) && game::GamePlay::isPause) return;
    awayMuted_ = false;
    applyGain();
}

void GameLifecycle::setVolume(float volume) {
    volume_ = volume;
    applyGain();
}

void GameLifecycle::applyGain() { runtime_.audio().setOutputGain(muted() ? 0.0f : volume_); }

}  // namespace app
