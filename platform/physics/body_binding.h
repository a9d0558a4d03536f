#pragma once
// Internal to platform/physics.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace zf {

class Collider;

// A rigid body's Bullet side: the body, the compound shape when several colliders make it up,
// and the colliders it was built from. What each step reads lives in the RigidBody itself.
struct BodyBinding {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    std::vector<Collider*> parts;
};

}  // namespace zf
