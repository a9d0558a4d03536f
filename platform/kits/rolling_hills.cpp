/*
 * Computes a square grid of heights once, on creation, and hands it to the Terrain on the same
 * object. Each grid point is turned into metres, a sum of sines gives a wave value there, and the
 * relief then blends that value with a shape or cuts it into steps. The Terrain has to be on the
 * object already when `onCreated` runs, or an error is logged and nothing is shaped.
 */
#include "platform/kits/rolling_hills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/terrain.h"

namespace zf {

namespace {

float smooth(float edge0, float edge1, float x) {
    // The lower bound on the width prevents a division by zero when the edges meet.
    const float t = std::clamp((x - edge0) / std::max(edge1 - edge0, 1e-4f), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void RollingHills::describe(ClassBuilder<RollingHills>& b) {
    b.field("wavelength", &RollingHills::wavelength)
        .field("waves", &RollingHills::waves)
        .field("seed", &RollingHills::seed)
        .field("relief", &RollingHills::relief)
        .field("detail", &RollingHills::detail)
        .field("flat", &RollingHills::flat)
        .field("steps", &RollingHills::steps);
}

float RollingHills::wavesAt(float x, float z) const {
    const int n = std::max(1, waves);
    const float k = 6.2831853f / std::max(1.0f, wavelength);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Each wave crosses the grid at its own angle, with a shorter wavelength and less height.
        float angle = 1.3f * static_cast<float>(seed) + 2.1f * static_cast<float>(i);
        // With 3 waves and a wavelength of 40 the scales are 1, 1.7 and 2.4: lengths of 40, 23.5
        // and 16.7 metres, heights of 1, 0.59 and 0.42.
        float scale = 1.0f + 0.7f * static_cast<float>(i);
        float along = x * std::cos(angle) + z * std::sin(angle);
        sum += std::sin(along * k * scale + static_cast<float>(seed + i)) / scale;
    }
    // The greatest sum the waves can reach (2.0 for three), which keeps the result in 0..1. The
    // 0.7 has to match the one in the loop above.
    float norm = 0.0f;
    for (int i = 0; i < n; ++i) norm += 1.0f / (1.0f + 0.7f * static_cast<float>(i));
    return 0.5f + 0.5f * sum / norm;
}

float RollingHills::fraction(float x, float z, float sizeX, float sizeZ) const {
    const float w = wavesAt(x, z);
    if (relief == Relief::Waves) return w;
    // -1..1 across the terrain, 0 in the middle.
    const float u = sizeX > 0.0f ? 2.0f * x / sizeX - 1.0f : 0.0f;
    const float v = sizeZ > 0.0f ? 2.0f * z / sizeZ - 1.0f : 0.0f;
    // Corners would reach 1.41; the cap puts them level with the rim.
    const float r = std::min(std::sqrt(u * u + v * v), 1.0f);
    const float d = std::clamp(detail, 0.0f, 1.0f);
    // Stopping at 0.95 leaves the slope some width to rise in.
    const float f = std::clamp(flat, 0.0f, 0.95f);
    float shape = w;
    switch (relief) {
        case Relief::Bowl: shape = smooth(f, 1.0f, r); break;
        case Relief::Hill: shape = 1.0f - smooth(f, 1.0f, r); break;
        case Relief::Valley: shape = smooth(f, 1.0f, std::abs(u)); break;
        case Relief::Terraces: {
            const float n = static_cast<float>(std::max(1, steps));
            // With 4 steps, a wave value of 0.6 gives s = 2.4: tread 2 plus an eased 0.055, over
            // 4, is 0.514. Up to s = 2.3 it stays at 0.5.
            const float s = w * n;
            // Level treads joined by short, steep risers.
            shape = (std::floor(s) + smooth(0.3f, 1.0f, s - std::floor(s))) / n;
            // Returns before the blend below, so `detail` has no effect on terraces.
            return std::clamp(shape, 0.0f, 1.0f);
        }
        case Relief::Waves: break;
    }
    return std::clamp(shape * (1.0f - d) + w * d, 0.0f, 1.0f);
}

void RollingHills::onCreated() {
    Terrain* terrain = object().get<Terrain>();
    if (!terrain) {
        log::error("RollingHills on '" + object().name() + "': no Terrain on the object");
        return;
    }
    // The enum can hold a number outside its names, so it is checked as an int before `fraction`
    // switches on it.
    const int r = static_cast<int>(relief);
    if (r < 0 || r > 4) {
        log::error("RollingHills on '" + object().name() + "': relief " + std::to_string(r) + " is not 0..4; using waves");
        relief = Relief::Waves;
    }
    // At least two points a side, because the spacing divides by `res - 1`.
    const int res = std::max(2, terrain->resolution);
    std::vector<float> heights(static_cast<std::size_t>(res) * static_cast<std::size_t>(res));
    for (int row = 0; row < res; ++row)
        for (int col = 0; col < res; ++col) {
            float x = terrain->size.x * static_cast<float>(col) / static_cast<float>(res - 1);
            float z = terrain->size.z * static_cast<float>(row) / static_cast<float>(res - 1);
            heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(res) + static_cast<std::size_t>(col)] =
                fraction(x, z, terrain->size.x, terrain->size.z);
        }
    terrain->setHeights(res, std::move(heights));
}

}  // namespace zf
