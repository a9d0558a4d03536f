#pragma once
#include "platform/core/class_info.h"
#include "platform/physics/physics_world.h"

namespace zf {

// A blast where its object appears: before its first frame it damages and pushes what is in
// reach (the damage falling off with distance), then the object goes after `lifetime` seconds.
class Explosion : public ComponentOf<Explosion> {
public:
    static constexpr const char* kClassName = "Explosion";
    static void describe(ClassBuilder<Explosion>& b);

    float radius = 6.0f;
    float damage = 250.0f;
    // Push at the centre, in N·s.
    float force = 600.0f;
    float lifetime = 1.5f;
    int layerMask = static_cast<int>(kAllLayers);

    void beforeFirstFrame() override;
};

}  // namespace zf
