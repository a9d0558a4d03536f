/*
 * Turns size and object scale into a Bullet box shape, and into a key of the already scaled
 * numbers.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/owned_shape.h"
#include "platform/physics/shape_checks.h"

namespace zf {

void BoxCollider::describe(ClassBuilder<BoxCollider>& b) {
    b.inherit<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ShapeKey BoxCollider::shapeKey(Vec3 scale) const {
    // Size 2 at scale 1 and size 1 at scale 2 give equal size entries.
    return {{size.x * scale.x, size.y * scale.y, size.z * scale.z, center.x * scale.x, center.y * scale.y,
             center.z * scale.z},
            0};
}

void BoxCollider::buildShape(OwnedShape& out, Vec3 scale) const {
    Vec3 half;
    for (int i = 0; i < 3; ++i) {
        static constexpr const char* kAxis[3] = {"size.x", "size.y", "size.z"};
        // Bullet wants half extents: size 2 at scale -3 gives 3. The floor keeps a scale of 0 from
        // flattening the box completely.
        half[i] = checkedLength(*this, kAxis[i], size[i], 1.0f) * std::max(std::abs(scale[i]), 1e-4f) * 0.5f;
    }
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps its margin inside the box; a thin box would turn inside out with the default.
    float thinnest = std::min({half.x, half.y, half.z});
    // A thinnest half extent of 0.02 gives a margin of 0.01.
    box->setMargin(std::min(0.04f, thinnest * 0.5f));
    out.shape = std::move(box);
}

}  // namespace zf
