/*
 * Builds a Bullet capsule from radius, height, axis and object scale, and a key of those numbers
 * plus the scaled centre.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/owned_shape.h"
#include "platform/physics/shape_checks.h"

namespace zf {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& b) {
    b.inherit<Collider>()
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ShapeKey CapsuleCollider::shapeKey(Vec3 scale) const {
    // Scale stays apart from radius and height, because the direction decides which parts of it
    // stretch which.
    return {{radius, height, static_cast<float>(direction), scale.x, scale.y, scale.z, center.x * scale.x,
             center.y * scale.y, center.z * scale.z},
            0};
}

void CapsuleCollider::buildShape(OwnedShape& out, Vec3 scale) const {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        log::error("CapsuleCollider on '" + object().name() + "': direction is " + std::to_string(direction) +
                   ", must be 0 (x), 1 (y) or 2 (z); using 1");
        axis = 1;
    }
    Vec3 s = glm::abs(scale);
    // The larger cross scale wins, since the section must stay round: with axis 1, scale (1, 2, 3)
    // gives across 3 and along 2.
    float across = std::max(std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]), 1e-4f);
    float along = std::max(s[axis], 1e-4f);
    float r = checkedLength(*this, "radius", radius, 0.5f) * across;
    float h = checkedLength(*this, "height", height, 2.0f) * along;
    // Bullet's height leaves out the caps: at that scale radius 0.5 and height 2 become 1.5 and 4,
    // so 1 remains. At 0 the shape is a sphere.
    float cylinder = std::max(h - 2.0f * r, 0.0f);
    switch (axis) {
        case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
}

}  // namespace zf
