#include "app/game_lifecycle.h"

#include "app/game_runtime.h"
#include "game/flow/game_play.h"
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
GameLifecycle::GameLifecycle(GameRuntime& runtime, float volume) : runtime_(runtime), volume_(volume) {
    runtime_.audio().setOutputGain(volume_);
}

void GameLifecycle::handle(zf::AppEvent event) {
    switch (event) {
        case zf::AppEvent::FocusLost:
            suspend();
            break;
        case zf::AppEvent::WillEnterBackground:
        case zf::AppEvent::Terminating:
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

void GameLifecycle::suspend() {
    away_ = true;
    muted_ = true;
    runtime_.audio().setOutputGain(0.0f);
    // A dead player has the game-over canvas, which is its own pause.
    game::GamePlay* level = liveLevel(runtime_);
    if (level && game::GamePlay::playerHealth > 0.0f && !game::GamePlay::isPause) level->DrawPauseDialog();
}

void GameLifecycle::settle() {
    if (!muted_ || away_) return;
    if (liveLevel(runtime_) && game::GamePlay::isPause) return;
    muted_ = false;
    runtime_.audio().setOutputGain(volume_);
}

void GameLifecycle::setVolume(float volume) {
    volume_ = volume;
    if (!muted_) runtime_.audio().setOutputGain(volume_);
}

}  // namespace app
