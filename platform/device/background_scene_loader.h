#pragma once
#include <optional>

#include "platform/core/engine.h"

namespace zf {

// Loads a scene by build index without stopping the running one: the new scene is built after
// the frame in which the load was asked for, and becomes current between frames once it is
// built. A failed build is logged and the running scene goes on. A later request replaces an
// earlier one that has not started.
class BackgroundSceneLoader : public FrameObserver {
public:
    void install(Engine& engine);

    void load(int buildIndex) { pending_ = buildIndex; }
    // The build index waiting to be loaded, if any.
    std::optional<int> pending() const { return pending_; }

    void frameEnd(Engine& engine) override;
    void sceneChanged(Engine& engine) override;

private:
    std::optional<int> pending_;
};

}  // namespace zf
