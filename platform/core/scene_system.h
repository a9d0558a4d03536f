#pragma once

namespace zf {

class SceneObject;

// A service that lives with one scene (the physics world, for example) and takes part in the
// frame loop at fixed points.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed step of `dt` seconds; events found in it are delivered before this returns.
    virtual void physicsStep(float /*dt*/) {}
    // After every component's frame step (and late frame step).
    virtual void afterFrameSteps() {}
    // End of frame, after destroyed objects have gone.
    virtual void frameEnd() {}
    // An object is about to go: drop everything that points at it.
    virtual void objectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace zf
