#pragma once
#include <string>

#include "platform/core/class_info.h"
#include "platform/render/shape_kind.h"

namespace zf {

// A simple lit solid drawn with its object's world transform: `size` is its extent along the
// object's local axes (box sides; sphere, cylinder and capsule diameters across x and z and
// height along y; a plane's x and z), centred at `offset` (in the object's local units, so it
// scales with the object), in `material`'s texture when it names one. A model's part named in a ClipPlayer above it is drawn posed.
class ShapeRenderer : public ComponentOf<ShapeRenderer> {
public:
    static constexpr const char* kClassName = "ShapeRenderer";
    static void describe(ClassBuilder<ShapeRenderer>& b);

    std::string shape = "box";
    Vec3 size{1.0f};
    Vec4 color{0.7f, 0.7f, 0.7f, 1.0f};
    Vec3 offset{0.0f};
    // The surface it is painted with (skin, cloth, bark, brick, ...: the texture recipes'
    // names), tinted by `color`; empty for plain colour.
    std::string material;

    // The kind `shape` names; an unknown name draws a box (and was logged when created).
    ShapeKind kind() const { return shapeKindFromName(shape).value_or(ShapeKind::Box); }

    // An unknown shape name or a negative size is logged once, naming the object and the value.
    void onCreated() override;
};

}  // namespace zf
