#pragma once
#include "platform/core/math.h"

namespace zf {

// The colours and fog that make a level read as night, and the light used when a scene has no
// directional Light of its own.
struct NightLook {
    Vec3 zenith{0.012f, 0.016f, 0.045f};
    Vec3 horizon{0.07f, 0.09f, 0.15f};  // also the fog colour, so far things fade into the sky
    float fogDensity = 0.018f;           // per metre, squared-exponential fog
    Vec3 ambient{0.20f, 0.21f, 0.28f};
    Vec3 moonDirection{-0.35f, -0.75f, 0.55f};  // the way the light travels
    Vec3 moonColor{0.55f, 0.60f, 0.78f};
    float starDensity = 0.006f;  // fraction of the sky's cells that may hold a star
    Vec3 groundTint{1.0f, 1.0f, 1.0f};  // multiplies the terrain's grass
    Vec3 earthDark{0.20f, 0.14f, 0.09f};  // the bare earth's shades
    Vec3 earthLight{0.45f, 0.38f, 0.29f};

    bool operator==(const NightLook&) const = default;
};

}  // namespace zf
