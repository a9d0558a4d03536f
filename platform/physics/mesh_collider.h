#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace zf {

// A static triangle mesh in the object's local space (walls, ramps, props), set from code.
// It never moves with a rigid body: on an object with one it stays static and says so.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    static constexpr const char* kClassName = "MeshCollider";
    static void describe(ClassBuilder<MeshCollider>& b);

    // Replaces the mesh (once the collider is on its object; the world takes it before the next
    // step or query): three indices a triangle into `vertices`. Throws std::invalid_argument
    // naming the object and the fault (a count not a multiple of 3, an index out of range, a
    // vertex that is not finite); the previous mesh stays.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

protected:
    void buildShape(OwnedShape& out, Vec3 scale) const override;
    ShapeKey shapeKey(Vec3 scale) const override;
    bool canMove() const override { return false; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    std::uint64_t version_ = 0;
};

}  // namespace zf
