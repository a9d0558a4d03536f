#pragma once
#include "platform/physics/collider.h"

namespace zf {

// A capsule at `center`: `height` end to end (caps included) along the local axis `direction`
// (0 x, 1 y, 2 z), `radius` around it. A height below two radii makes a sphere.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    static constexpr const char* kClassName = "CapsuleCollider";
    static void describe(ClassBuilder<CapsuleCollider>& b);

    // Middle of the capsule from the object's origin, in local axes.
    Vec3 center{0.0f};
    // Must be positive.
    float radius = 0.5f;
    // End to end; must be positive.
    float height = 2.0f;
    // The local axis it lies along: 0 x, 1 y, 2 z.
    int direction = 1;

protected:
    void buildShape(OwnedShape& out, Vec3 scale) const override;
    ShapeKey shapeKey(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
};

}  // namespace zf
