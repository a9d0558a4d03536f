#pragma once
#include "platform/physics/collider.h"

namespace zf {

// A box: `size` along the object's local axes, centred at `center` (both scaled with the object).
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr const char* kClassName = "BoxCollider";
    static void describe(ClassBuilder<BoxCollider>& b);

    // Middle of the box from the object's origin, in local axes.
    Vec3 center{0.0f};
    // Edge lengths along the local axes; each must be positive.
    Vec3 size{1.0f};

protected:
    void buildShape(OwnedShape& out, Vec3 scale) const override;
    ShapeKey shapeKey(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
};

}  // namespace zf
