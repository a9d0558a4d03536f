#pragma once
#include "platform/core/math.h"

namespace zf {

class Collider;

// Two solid colliders began touching, as seen from one of them ("this" side). The colliders
// are alive while the contact is being delivered.
struct Contact {
    // The collider of the receiving object that was touched.
    Collider* thisCollider = nullptr;
    // The collider it touched.
    Collider* other = nullptr;
    // A point of the contact, in world space.
    Vec3 point{0.0f};
    // Unit normal pointing from the other collider toward this one (the way this one is pushed).
    Vec3 normal{0.0f};
    // The other's velocity minus this one's, as they were when the step began (the impact speed).
    Vec3 relativeVelocity{0.0f};
};

}  // namespace zf
