/*
 * Turns the sphere's fields and its object's scale into a Bullet sphere, with a key holding the
 * same scaled radius.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/owned_shape.h"
#include "platform/physics/shape_checks.h"

namespace zf {

void SphereCollider::describe(ClassBuilder<SphereCollider>& b) {
    b.inherit<Collider>().field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

ShapeKey SphereCollider::shapeKey(Vec3 scale) const {
    return {{radius * largestAxis(scale), center.x * scale.x, center.y * scale.y, center.z * scale.z}, 0};
}

void SphereCollider::buildShape(OwnedShape& out, Vec3 scale) const {
    // The fallback applies before scaling: radius -1 at scale (2, 1, 1) gives 0.5 * 2 = 1. The
    // floor keeps a zero scale from giving a zero radius.
    float r = checkedLength(*this, "radius", radius, 0.5f) * std::max(largestAxis(scale), 1e-4f);
    out.shape = std::make_unique<btSphereShape>(r);
}

}  // namespace zf
