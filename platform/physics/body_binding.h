#pragma once
// Internal to platform/physics.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace zf {

class Collider;

// A rigid body's Bullet side: the body, the compound shape when several colliders make it up,
// and the settings last given to Bullet, so that edits to the component's fields are noticed.
struct BodyBinding {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    std::vector<Collider*> parts;
    // The body's origin from the object's origin, in the object's axes, scaled.
    Vec3 offset{0.0f};
    // The object's transform as last written or read, to notice game code moving it.
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Linear velocity when the last step began (contacts report the speed of the impact).
    Vec3 velocityBeforeStep{0.0f};
    // Set when the body was placed before a step, so the object follows even a kinematic body.
    bool moved = false;
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    int constraints = -1;
    bool useGravity = true;
    bool kinematic = false;
    bool continuous = false;
};

}  // namespace zf
