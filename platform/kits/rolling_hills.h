#pragma once
#include "platform/core/class_info.h"

namespace zf {

// The overall shape of a RollingHills terrain, under its waves.
enum class Relief : int {
    Waves = 0,     // only the crossing waves
    Bowl = 1,      // flat in the middle, rising to a rim of hills
    Hill = 2,      // one broad hill in the middle, falling away to the edges
    Valley = 3,    // a flat floor along z between two banks
    Terraces = 4,  // the waves cut into level steps
};

// Gives the Terrain on the same object its heights when it is created (scene files cannot list
// heights): a relief shape with a few crossing waves over it, the same for the same settings, in
// 0..1 of the terrain's height.
class RollingHills : public ComponentOf<RollingHills> {
public:
    static constexpr const char* kClassName = "RollingHills";
    static void describe(ClassBuilder<RollingHills>& b);

    // Metres from one crest to the next.
    float wavelength = 40.0f;
    int waves = 3;
    // Turns the pattern; different seeds give different hills.
    int seed = 1;
    Relief relief = Relief::Waves;  // scene files: "relief": 0..4
    // How much of the height the waves give over a shaped relief (0..1); the shape gives the rest.
    float detail = 0.3f;
    // Bowl, hill and valley: the part of the half-width from the middle that stays flat (0..1).
    float flat = 0.3f;
    // Terraces: how many steps.
    int steps = 4;

    // Shapes the sibling Terrain (if any) at its current resolution.
    void onCreated() override;

    // The height fraction at a point of a terrain `sizeX` by `sizeZ` metres (x and z in metres
    // from its corner).
    float fraction(float x, float z, float sizeX, float sizeZ) const;

private:
    float wavesAt(float x, float z) const;
};

}  // namespace zf
