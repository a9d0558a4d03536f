#pragma once
#include <algorithm>

#include "platform/core/math.h"

namespace game {

// Normalised linear interpolation of rotations by the shorter way, t clamped to [0, 1].
inline zf::Quat nlerp(zf::Quat from, zf::Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace game
