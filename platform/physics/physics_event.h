#pragma once
// Internal to platform/physics.
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace zf {

// One trigger or contact event waiting for delivery. Held through weak handles: a receiver of
// an earlier event may have destroyed either collider by the time this one is delivered.
struct PhysicsEvent {
    enum class Kind { Enter, Stay, Exit, Contact };
    Kind kind = Kind::Enter;
    Ref<Collider> a;
    Ref<Collider> b;
    // Contacts only, as seen from a: the point, the normal from b toward a, b's velocity minus a's.
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 relativeVelocity{0.0f};
};

}  // namespace zf
