#include "app/game_lifecycle.h"

#include "app/game_runtime.h"
#include "game/flow/game_play.h"
#include "platform/core/scene.h"

namespace app {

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
            resume();
            break;
    }
}

void GameLifecycle::suspend() {
    // A phone sends focus loss and background one after the other: the first one counts.
    if (suspended_) return;
    suspended_ = true;
    volumeBefore_ = runtime_.audio().masterVolume();
    runtime_.audio().setMasterVolume(0.0f);
    zf::Scene* scene = runtime_.engine().scene();
    game::GamePlay* level = scene ? scene->findComponent<game::GamePlay>() : nullptr;
    // A dead player has the game-over canvas, which is its own pause.
    if (level && level->isLive() && game::GamePlay::playerHealth > 0.0f && !game::GamePlay::isPause)
        level->DrawPauseDialog();
}

void GameLifecycle::resume() {
    if (!suspended_) return;
    suspended_ = false;
    runtime_.audio().setMasterVolume(volumeBefore_);
}

}  // namespace app
