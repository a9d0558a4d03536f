#pragma once
#include <cstdint>
#include <random>

namespace zf {

// The game's one random source. Seeded, so a headless run with the same seed and inputs
// repeats exactly.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // A float in [min, max] (either order).
    float range(float min, float max);
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace zf
