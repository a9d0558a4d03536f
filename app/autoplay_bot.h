#pragma once
#include "platform/core/engine.h"

namespace zf {
class Input;
}

namespace app {

// The autoplay bot of `--bot`: in a level it takes the assault rifle, turns the player's body and
// view at the nearest standing zombie or crawler, walks at it while it is far and holds the
// trigger once it is near. It presses only the player's own buttons and axes (and turns the view
// as the look input would); elsewhere (menus, the arena) it does nothing.
class AutoplayBot : public zf::FrameObserver {
public:
    explicit AutoplayBot(zf::Input& input) : input_(input) {}

    void frameBegin(zf::Engine& engine) override;
    void sceneChanged(zf::Engine&) override { framesInScene_ = 0; }

private:
    zf::Input& input_;
    int framesInScene_ = 0;
};

}  // namespace app
