#pragma once
#include <array>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace zf {

// The six planes of a view volume, for throwing away what cannot be seen before drawing it.
class Frustum {
public:
    // The volume that `viewProjection` maps into clip space (-w..w on each axis).
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes.
    bool mayContain(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> planes_{};
};

}  // namespace zf
