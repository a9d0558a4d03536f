/*
 * Computes gradient noise by hashing the four lattice corners around a point to slopes and
 * blending what each contributes. perlinNoise() calls gradient() for each corner and fade() for
 * each axis.
 */
#include "platform/device/noise.h"

#include <cmath>
#include <cstdint>

namespace zf {
namespace {

// A fixed hash instead of a permutation table: no state, and no table to get out of step.
float gradient(int ix, int iy, float dx, float dy) {
    // Unsigned arithmetic lets negative coordinates and overflow wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(ix) * 374761393u + static_cast<std::uint32_t>(iy) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    switch (h & 7u) {
        case 0: return dx + dy;
        case 1: return -dx + dy;
        case 2: return dx - dy;
        case 3: return -dx - dy;
        case 4: return dx;
        case 5: return -dx;
        case 6: return dy;
        default: return -dy;
    }
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease; fade(0.5) is
// 0.5.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float perlinNoise(float x, float y) {
    // floor rather than a bare cast, which would put -0.3 in cell 0; floor gives cell -1 and fx
    // 0.7.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    float u = fade(fx), v = fade(fy);
    float n00 = gradient(x0, y0, fx, fy);
    float n10 = gradient(x0 + 1, y0, fx - 1, fy);
    float n01 = gradient(x0, y0 + 1, fx, fy - 1);
    float n11 = gradient(x0 + 1, y0 + 1, fx - 1, fy - 1);
    float nx0 = n00 + (n10 - n00) * u;
    float nx1 = n01 + (n11 - n01) * u;
    float n = nx0 + (nx1 - nx0) * v;  // about [-1, 1]
    float out = 0.5f + 0.5f * n;
    return out < 0.0f ? 0.0f : (out > 1.0f ? 1.0f : out);
}

}  // namespace zf
