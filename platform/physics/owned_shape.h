#pragma once
// Internal to platform/physics.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace zf {

// A Bullet shape together with the data it points into (triangle lists, height samples), so
// that the data lives exactly as long as the shape.
struct OwnedShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    // Where the shape's own origin sits from the collider's placement, in world units (a
    // heightfield's origin is the middle of its grid, not its corner).
    Vec3 offset{0.0f};
};

}  // namespace zf
