/*
 * Translates between shape kinds and their names by scanning one small table in either direction,
 * so a kind without a row there can neither be parsed nor named correctly.
 */
#include "platform/render/shape_kind.h"

#include <array>
#include <utility>

namespace zf {
namespace {

constexpr std::array<std::pair<ShapeKind, const char*>, 5> kNames{{
    {ShapeKind::Box, "box"},
    {ShapeKind::Sphere, "sphere"},
    {ShapeKind::Capsule, "capsule"},
    {ShapeKind::Cylinder, "cylinder"},
    {ShapeKind::Plane, "plane"},
}};

}  // namespace

std::optional<ShapeKind> shapeKindFromName(std::string_view name) {
    for (const auto& [kind, text] : kNames)
        if (name == text) return kind;
    return std::nullopt;
}

const char* shapeKindName(ShapeKind kind) {
    for (const auto& [k, text] : kNames)
        if (k == kind) return text;
    // Reached only by a value without a row.
    return "box";
}

}  // namespace zf
