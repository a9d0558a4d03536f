#pragma once
#include "platform/physics/collider.h"

namespace zf {

// Makes the Terrain on the same object solid, as a heightfield; it follows the terrain's
// heights, resolution and size, and never moves with a rigid body.
class TerrainCollider : public ComponentOf<TerrainCollider, Collider> {
public:
    static constexpr const char* kClassName = "TerrainCollider";
    static void describe(ClassBuilder<TerrainCollider>& b);

protected:
    void buildShape(OwnedShape& out, Vec3 scale) const override;
    ShapeKey shapeKey(Vec3 scale) const override;
    bool canMove() const override { return false; }
    bool upright() const override { return true; }
};

}  // namespace zf
