/*
 * Chooses a mesh level by size: one function gives a shape's round radius in world units, the
 * other expects it in pixels, so the caller converts between.
 */
#include "platform/render/shape_detail.h"

#include <algorithm>

namespace zf::ShapeDetail {
namespace {

// The radius in pixels below which each coarser level takes over.
constexpr std::array<float, kLevels.size() - 1> kCoarserBelow{42.0f, 16.0f, 4.0f};

}  // namespace

float roundRadius(ShapeKind kind, Vec3 extent) {
    switch (kind) {
        case ShapeKind::Sphere: return 0.5f * std::max({extent.x, extent.y, extent.z});
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder: return 0.5f * std::max(extent.x, extent.z);
        case ShapeKind::Box:
        case ShapeKind::Plane: break;
    }
    return 0.5f * glm::length(extent);
}

int levelFor(float roundPixels) {
    int level = 0;
    // The limits fall, so counting those undercut gives the level: 10 is below 42 and 16, hence 2.
    for (float limit : kCoarserBelow)
        if (roundPixels < limit) ++level;
    return level;
}

}  // namespace zf::ShapeDetail
