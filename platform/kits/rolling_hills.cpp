#include "platform/kits/rolling_hills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/terrain.h"

namespace zf {

void RollingHills::describe(ClassBuilder<RollingHills>& b) {
    b.field("wavelength", &RollingHills::wavelength).field("waves", &RollingHills::waves).field("seed", &RollingHills::seed);
}

float RollingHills::fraction(float x, float z) const {
    const int n = std::max(1, waves);
    const float k = 6.2831853f / std::max(1.0f, wavelength);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Each wave crosses the grid at its own angle, with a shorter wavelength and less height.
        float angle = 1.3f * static_cast<float>(seed) + 2.1f * static_cast<float>(i);
        float scale = 1.0f + 0.7f * static_cast<float>(i);
        float along = x * std::cos(angle) + z * std::sin(angle);
        sum += std::sin(along * k * scale + static_cast<float>(seed + i)) / scale;
    }
    float norm = 0.0f;
    for (int i = 0; i < n; ++i) norm += 1.0f / (1.0f + 0.7f * static_cast<float>(i));
    return 0.5f + 0.5f * sum / norm;
}

void RollingHills::onCreated() {
    Terrain* terrain = object().get<Terrain>();
    if (!terrain) {
        log::error("RollingHills on '" + object().name() + "': no Terrain on the object");
        return;
    }
    const int res = std::max(2, terrain->resolution);
    std::vector<float> heights(static_cast<std::size_t>(res) * static_cast<std::size_t>(res));
    for (int row = 0; row < res; ++row)
        for (int col = 0; col < res; ++col) {
            float x = terrain->size.x * static_cast<float>(col) / static_cast<float>(res - 1);
            float z = terrain->size.z * static_cast<float>(row) / static_cast<float>(res - 1);
            heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(res) + static_cast<std::size_t>(col)] = fraction(x, z);
        }
    terrain->setHeights(res, std::move(heights));
}

}  // namespace zf
