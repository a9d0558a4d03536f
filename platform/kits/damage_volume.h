#pragma once
#include <vector>

#include "platform/core/class_info.h"
#include "platform/physics/physics_world.h"

namespace zf {

// A place that hurts while something stands in it (flames, a burning puddle, a pit of spikes):
// every physics step each object with a solid collider within `radius` takes
// `damagePerSecond` × the step. With a lifetime above 0 the object goes after that many seconds.
class DamageVolume : public ComponentOf<DamageVolume> {
public:
    static constexpr const char* kClassName = "DamageVolume";
    static void describe(ClassBuilder<DamageVolume>& b);

    float radius = 2.5f;
    float damagePerSecond = 40.0f;
    float lifetime = 0.0f;
    int layerMask = static_cast<int>(kAllLayers);

    void beforeFirstFrame() override;
    void everyPhysicsStep() override;

private:
    std::vector<SceneObject*> seen_;
};

}  // namespace zf
