/*
 * Turns 64-bit engine output into bounded numbers, one draw a call; an empty integer range draws
 * none.
 */
#include "platform/device/random_source.h"

#include <algorithm>

namespace zf {

int RandomSource::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Rejection-free modulo bias is negligible for the game's small ranges.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // range(-2, 3) has a span of 5, so remainders 0 to 4 give -2 to 2.
    return static_cast<int>(min + static_cast<std::int64_t>(engine_() % span));
}

float RandomSource::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // The top 53 bits run from 0 to 9007199254740991, so unit can reach both 0 and 1.
    double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace zf
