#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace zf {

// One corner of a triangle as the lit shader reads it.
struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec4 color{1.0f};  // multiplied by the drawn object's colour
};

// An indexed triangle list in the space of its object (three indices a triangle).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Whole triangles only: a trailing partial one is not counted.
    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace zf
