/*
 * Hurts what overlaps a sphere around its object on every physics step, at the same rate anywhere
 * inside it. seen_ is refilled each step, so an object with several colliders is hurt once per
 * step.
 */
#include "platform/kits/damage_volume.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/kits/damage_sources.h"
#include "platform/physics/collider.h"

namespace zf {

void DamageVolume::describe(ClassBuilder<DamageVolume>& b) {
    b.field("radius", &DamageVolume::radius)
        .field("damagePerSecond", &DamageVolume::damagePerSecond)
        .field("lifetime", &DamageVolume::lifetime)
        .field("layerMask", &DamageVolume::layerMask);
}

void DamageVolume::beforeFirstFrame() {
    // With a lifetime of 0 or less the volume stays until something else destroys it.
    if (lifetime > 0.0f) scene().destroy(object(), lifetime);
}

void DamageVolume::everyPhysicsStep() {
    // At 40 damage per second, a step of 0.02 s deals 0.8.
    const float amount = damagePerSecond * clock().frameTime();
    seen_.clear();
    for (Collider* c : PhysicsWorld::of(scene()).overlapSphere(object().position(), radius,
                                                               static_cast<unsigned>(layerMask), false)) {
        SceneObject& o = c->object();
        if (std::find(seen_.begin(), seen_.end(), &o) != seen_.end()) continue;
        seen_.push_back(&o);
        applyDamage(o, amount);
    }
}

}  // namespace zf
