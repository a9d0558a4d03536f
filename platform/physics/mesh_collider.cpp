/*
 * Holds a triangle mesh and turns it into a static Bullet shape. setMesh checks and stores the
 * data and raises a version; that version is part of the shape key, so the base class sees a new
 * key and calls buildShape again.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/owned_shape.h"

namespace zf {

void MeshCollider::describe(ClassBuilder<MeshCollider>& b) { b.inherit<Collider>(); }

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument("MeshCollider on '" + object().name() + "': " + what);
    };
    // All checks come before the first assignment, so a throw leaves the previous mesh and version
    // in place. Seven indices fail, since 7 % 3 is 1; none at all pass.
    if (indices.size() % 3 != 0) fail(std::to_string(indices.size()) + " indices is not a whole number of triangles");
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())
            fail("index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", outside the " +
                 std::to_string(vertices.size()) + " vertices");
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y) || !std::isfinite(vertices[i].z))
            fail("vertex " + std::to_string(i) + " is not a finite point");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ++version_;
}

ShapeKey MeshCollider::shapeKey(Vec3 scale) const { return {{scale.x, scale.y, scale.z}, version_}; }

void MeshCollider::buildShape(OwnedShape& out, Vec3 scale) const {
    if (indices_.empty()) return;  // an empty mesh is an empty shape: nothing to hit
    out.vertices.reserve(vertices_.size() * 3);
    // Scale is baked into the points: (1, 2, 3) at scale 2 is stored as (2, 4, 6).
    for (Vec3 v : vertices_) {
        Vec3 s = v * scale;
        out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
    }
    // Bullet keeps raw pointers into these buffers, so they belong to the shape's owner and must
    // not be resized afterwards.
    out.indices = indices_;
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

}  // namespace zf
