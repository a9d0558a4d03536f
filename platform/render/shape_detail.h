#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/render/shape_kind.h"
#include "platform/render/shape_meshes.h"

namespace zf {

// How finely a round shape is built for the pixels it covers.
namespace ShapeDetail {

// The meshes' levels, 0 the finest.
inline constexpr std::array<MeshDetail, 4> kLevels{{{24, 16, 8}, {12, 8, 4}, {8, 4, 2}, {6, 3, 1}}};

// The radius in metres a shape of `extent` (its full width, height and depth in the world) is
// round with: a sphere's largest, a tube's or a capsule's across its y axis. A box has no
// roundness to lose and answers its half diagonal.
float roundRadius(ShapeKind kind, Vec3 extent);

// The level for a shape whose round part is `roundPixels` in radius on the screen (its length
// does not count: a long thin limb far away is as coarse as its thickness allows). An outline of
// n sides around a circle r pixels wide strays r (1 - cos(pi / n)) from it; the levels keep that
// to about a pixel.
int levelFor(float roundPixels);

}  // namespace ShapeDetail

}  // namespace zf
