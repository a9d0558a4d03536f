#pragma once
#include "platform/core/class_info.h"
#include "platform/render/night_look.h"

namespace zf {

class Scene;

// A scene's own sky, fog, ambient light and ground colours; without one the renderer draws the
// default night. The first live one in the scene is used, read every frame.
class Atmosphere : public ComponentOf<Atmosphere> {
public:
    static constexpr const char* kClassName = "Atmosphere";
    static void describe(ClassBuilder<Atmosphere>& b);

    Vec3 zenith = NightLook{}.zenith;
    Vec3 horizon = NightLook{}.horizon;  // also the fog's colour
    float fogDensity = NightLook{}.fogDensity;
    Vec3 ambient = NightLook{}.ambient;
    // The glow around the moon when the scene's directional light is the moon.
    Vec3 moonColor = NightLook{}.moonColor;
    // Multiplies the terrain's grass; the bare earth shades from earthDark to earthLight.
    Vec3 groundTint = NightLook{}.groundTint;
    Vec3 earthDark = NightLook{}.earthDark;
    Vec3 earthLight = NightLook{}.earthLight;

    // A negative fog density or a colour channel below 0 is logged naming the object.
    void onCreated() override;

    // The look of `scene`: its first live Atmosphere's, else `fallback`.
    static NightLook lookOf(const Scene& scene, const NightLook& fallback);
};

}  // namespace zf
