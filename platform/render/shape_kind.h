#pragma once
#include <optional>
#include <string_view>

namespace zf {

// The primitive solids a ShapeRenderer can draw.
enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane };

// The kind a scene file names ("box", "sphere", "capsule", "cylinder", "plane"), or nullopt.
std::optional<ShapeKind> shapeKindFromName(std::string_view name);
// The name scene files use for the kind.
const char* shapeKindName(ShapeKind kind);

}  // namespace zf
