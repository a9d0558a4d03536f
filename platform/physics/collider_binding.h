#pragma once
// Internal to platform/physics.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/physics/collision_class.h"
#include "platform/physics/owned_shape.h"

namespace zf {

// What a registered collider holds in the Bullet world: its shape always (the collider keeps
// what it was built from), and its own collision object when it is not part of a rigid body.
struct ColliderBinding {
    OwnedShape shape;
    // Standalone colliders only.
    std::unique_ptr<btCollisionObject> object;
    CollisionClass kind = CollisionClass::Static;
    // The placement last given to Bullet, to notice when the object moved.
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastScale{1.0f};
};

}  // namespace zf
