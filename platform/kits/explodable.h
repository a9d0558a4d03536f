#pragma once
#include <functional>

#include "platform/core/class_info.h"
#include "platform/kits/explosion_state.h"

namespace zf {

// Bursts a model into fragments (a stand-in for the mesh-exploding package): each part of the
// model (its descendants, or the model itself when it has none) becomes a small physics body
// flung outward that goes after fragmentLife seconds; the model is hidden. Explodes once.
class Explodable : public ComponentOf<Explodable> {
public:
    static constexpr const char* kClassName = "Explodable";
    static void describe(ClassBuilder<Explodable>& b);

    // Called once the fragments are out, with the game time of the burst.
    using Completion = std::function<void(float time, ExplosionState state)>;

    // The model whose parts burst; the own object when unset.
    Ref<SceneObject> model;
    int maxFragments = 8;
    float fragmentRadius = 0.12f;
    float fragmentMass = 0.2f;
    float fragmentLife = 1.5f;
    // Speed (m/s) of the fragments away from the model's centre.
    float burstSpeed = 4.0f;
    // Hide the model after the burst (never the own object, which may carry the caller).
    bool hideModel = true;

    // Spawns the fragments now and calls `done` before returning (so a caller's `this` is safe
    // to capture). A second call does nothing, and does not call `done`.
    void explode(const Completion& done);
    bool hasExploded() const { return exploded_; }

private:
    bool exploded_ = false;
};

}  // namespace zf
