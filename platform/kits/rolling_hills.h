#pragma once
#include "platform/core/class_info.h"

namespace zf {

// Gives the Terrain on the same object gentle hills when it is created (scene files cannot
// list heights): a sum of a few crossing waves, the same for the same settings, in 0..1 of
// the terrain's height.
class RollingHills : public ComponentOf<RollingHills> {
public:
    static constexpr const char* kClassName = "RollingHills";
    static void describe(ClassBuilder<RollingHills>& b);

    // Metres from one crest to the next.
    float wavelength = 40.0f;
    int waves = 3;
    // Turns the pattern; different seeds give different hills.
    int seed = 1;

    // Shapes the sibling Terrain (if any) at its current resolution.
    void onCreated() override;

    // The height fraction at a point of the grid (x and z in metres from the terrain's corner).
    float fraction(float x, float z) const;
};

}  // namespace zf
