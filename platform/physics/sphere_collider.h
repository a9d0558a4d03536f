#pragma once
#include "platform/physics/collider.h"

namespace zf {

// A sphere of `radius` at `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    static constexpr const char* kClassName = "SphereCollider";
    static void describe(ClassBuilder<SphereCollider>& b);

    // Middle of the sphere from the object's origin, in local axes.
    Vec3 center{0.0f};
    // Must be positive.
    float radius = 0.5f;

protected:
    void buildShape(OwnedShape& out, Vec3 scale) const override;
    ShapeKey shapeKey(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
};

}  // namespace zf
