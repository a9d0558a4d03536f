/*
 * Samples the Terrain on the same object into a Bullet heightfield. buildShape writes the scaled
 * heights into the OwnedShape, wraps them in a TerrainShape and stretches its grid over the ground
 * size. shapeKey condenses the same inputs, with the terrain's version, into one comparable key.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/owned_shape.h"
#include "platform/physics/shape_checks.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_shape.h"

namespace zf {

void TerrainCollider::describe(ClassBuilder<TerrainCollider>& b) { b.inherit<Collider>(); }

ShapeKey TerrainCollider::shapeKey(Vec3) const {
    const Terrain* t = object().get<Terrain>();
    if (!t) return {{-1.0f}, 0};
    return {{static_cast<float>(t->samplesPerSide()), t->size.x, t->size.y, t->size.z}, t->version()};
}

void TerrainCollider::buildShape(OwnedShape& out, Vec3) const {
    const Terrain* t = object().get<Terrain>();
    if (!t) {
        log::error("TerrainCollider on '" + object().name() + "' needs a Terrain on the same object; it has no shape");
        return;
    }
    int n = t->samplesPerSide();
    float width = checkedLength(*t, "size.x", t->size.x, 1.0f);
    float length = checkedLength(*t, "size.z", t->size.z, 1.0f);
    float tallest = t->size.y;
    out.heights.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    // Starting from zero keeps height 0 inside the range: samples from 5 to 20 give lo 0 and hi
    // 20, so the offset's y is 10.
    float lo = 0.0f, hi = 0.0f;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float h = t->heightAt(x, z) * tallest;
            out.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)] = h;
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    // Bullet keeps this pointer without copying the samples, so out.heights must not be resized
    // while the shape lives.
    auto field = std::make_unique<TerrainShape>(n, out.heights.data(), lo, hi);
    // n samples bound n - 1 cells: 101 samples over a width of 100 give cells 1 wide.
    float cellX = width / static_cast<float>(n - 1);
    float cellZ = length / static_cast<float>(n - 1);
    field->setLocalScaling(btVector3(cellX, 1.0f, cellZ));
    // Long rays (sniping across the map) walk the grid in chunks instead of cell by cell.
    field->buildAccelerator();
    // Bullet centres the grid on its origin, halfway between the lowest and highest sample.
    out.offset = Vec3(width * 0.5f, (lo + hi) * 0.5f, length * 0.5f);
    out.shape = std::move(field);
}

}  // namespace zf
