#include "platform/render/mip_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zf {
namespace {

// Where texel `i` of a row of `to` texels samples a row of `from`: the texel left of the sample
// and the weight (0..255) of the one right of it, from the sample position in 1/256 texels.
struct Tap {
    int first;
    int second;
    int weight;
};

std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const float at = (static_cast<float>(i) + 0.5f) / static_cast<float>(to);
        const int fixed = static_cast<int>(std::lround(at * static_cast<float>(from) * 256.0f)) - 128;
        const int left = fixed >> 8;  // arithmetic: a sample left of the first texel is clamped
        out[static_cast<std::size_t>(i)] = {std::clamp(left, 0, from - 1), std::clamp(left + 1, 0, from - 1), fixed & 255};
    }
    return out;
}

// a + (b - a) * w / 256, rounded, as the rasteriser's 8-bit filtering does.
int lerp(int a, int b, int w) { return a + (((b - a) * w + 128) >> 8); }

}  // namespace

std::vector<std::uint8_t> mipLevelBelow(const std::uint8_t* rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    const std::vector<Tap> across = taps(width, w), down = taps(height, h);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto texel = [&](int x, int y) { return rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4; };
    std::uint8_t* to = out.data();
    for (const Tap& row : down) {
        for (const Tap& col : across) {
            const std::uint8_t *a = texel(col.first, row.first), *b = texel(col.second, row.first);
            const std::uint8_t *c = texel(col.first, row.second), *d = texel(col.second, row.second);
            for (int k = 0; k < 4; ++k)
                *to++ = static_cast<std::uint8_t>(lerp(lerp(a[k], b[k], col.weight), lerp(c[k], d[k], col.weight), row.weight));
        }
    }
    return out;
}

}  // namespace zf
