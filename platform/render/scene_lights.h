#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/night_look.h"

namespace zf {

class Scene;

// The lights of one pass: the scene's first live directional Light (or the night look's moon)
// and its live point Lights, nearest the eye first, at most kMaxPoints of them.
struct SceneLights {
    // Point lights a pass considers, at most.
    static constexpr int kMaxPoints = 32;
    // Point lights one shape is lit by, at most.
    static constexpr int kMaxPerShape = 8;

    struct Point {
        Vec3 position;
        Vec3 color;  // colour times intensity
        float range;
    };
    Vec3 direction{0.0f, -1.0f, 0.0f};
    Vec3 color{0.0f};
    std::vector<Point> points;

    // Lights with a range of 0 or less give nothing and are left out.
    static SceneLights gather(const Scene& scene, const NightLook& look, Vec3 eye);
    // The points whose range reaches into the sphere, a bit each (bit i: points[i]): the first
    // kMaxPerShape of them. 0 when none does: the shape needs no point lighting at all.
    std::uint32_t reaching(Vec3 centre, float radius) const;
    // The same for a box from `low` to `high` (a terrain chunk: flat and wide, so its sphere
    // would take in lights that reach none of it).
    std::uint32_t reachingBox(Vec3 low, Vec3 high) const;

private:
    // The first kMaxPerShape points for which `reaches(point)` holds, a bit each.
    template <typename Reaches>
    std::uint32_t firstThat(Reaches&& reaches) const;
};

}  // namespace zf
