#pragma once
#include "platform/core/math.h"

namespace zf {

class Collider;
class RigidBody;
class SceneObject;

// Where a ray met a collider. The pointers stay valid until the end of the frame (destroyed
// objects go then), like every scene object pointer.
struct RayHit {
    Vec3 point{0.0f};
    // Unit surface normal, facing the ray's origin.
    Vec3 normal{0.0f};
    // From the ray's origin to the point, in metres.
    float distance = 0.0f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    // The rigid body the collider moves with, or null for static colliders.
    RigidBody* body = nullptr;
};

}  // namespace zf
