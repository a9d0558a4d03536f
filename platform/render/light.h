#pragma once
#include "platform/core/class_info.h"

namespace zf {

enum class LightKind : int { Directional = 0, Point = 1 };

// A light the renderer shades with. A directional light shines along its object's forward axis
// from infinitely far (only the scene's first live one is used); a point light shines from its
// object's position and fades to nothing at `range`. Intensity may be changed every frame
// (a flickering lamp).
class Light : public ComponentOf<Light> {
public:
    static constexpr const char* kClassName = "Light";
    static void describe(ClassBuilder<Light>& b);

    LightKind kind = LightKind::Directional;  // scene files: "kind": 0 directional, 1 point
    float intensity = 1.0f;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float range = 10.0f;  // metres, point lights only

    // A kind other than 0 or 1, or a negative range or intensity, is logged naming the object.
    void onCreated() override;
};

}  // namespace zf
