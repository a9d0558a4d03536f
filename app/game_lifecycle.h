#pragma once
#include "platform/device/app_lifecycle.h"

namespace app {

class GameRuntime;

// The game's answer to losing and regaining the screen. Losing focus or going to the background
// suspends the game: the level's pause dialog opens (so play does not resume under the player's
// thumb) and the sound goes silent. Going to the background, or being ended, saves the store
// first, because a hidden app can be killed without another event. Coming back restores the
// sound as it was; the game stays paused until the player resumes it.
class GameLifecycle : public zf::AppLifecycle {
public:
    explicit GameLifecycle(GameRuntime& runtime) : runtime_(runtime) {}

    void handle(zf::AppEvent event) override;

    // True from a focus loss or background event until focus or the foreground comes back.
    bool suspended() const { return suspended_; }

private:
    void suspend();
    void resume();

    GameRuntime& runtime_;
    bool suspended_ = false;
    float volumeBefore_ = 1.0f;
};

}  // namespace app
