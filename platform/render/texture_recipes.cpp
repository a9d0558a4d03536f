/*
 * Makes square RGBA pictures by calculation: a name selects a row of the recipe table, and that
 * row's functions are called once for each pixel with the coordinates of its centre. The recipes
 * build colours from seeded hash noise and simple waves or grids, and keep no state, so a pixel
 * depends on nothing but its coordinates. Clamping and conversion to bytes happen in one place, at
 * the end, so a recipe need not keep its result within 0..1.
 */
#include "platform/render/texture_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/math.h"

namespace zf {
namespace {

// Hash of an integer lattice point, wrapped at `period` so the noise tiles.
float lattice(int x, int y, int period, std::uint32_t seed) {
    // The remainder takes the sign of x in C++, so the period is added and the remainder taken
    // again: -1 with period 8 becomes 7, and 8 becomes 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Unsigned arithmetic wraps on overflow by definition, which the hash relies on.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Smooth value noise in [0, 1] at (u, v) in [0, 1), `cells` lattice cells across, tiling.
float valueNoise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // This curve has zero slope at 0 and 1, so neighbouring cells join without a visible crease. A
    // fraction of 0.25 becomes 0.15625.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    const float a = lattice(x0, y0, cells, seed), b = lattice(x0 + 1, y0, cells, seed);
    const float c = lattice(x0, y0 + 1, cells, seed), d = lattice(x0 + 1, y0 + 1, cells, seed);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

// Octaves of value noise, each twice as fine and half as strong; in [0, 1].
float fractal(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // The cell count is also the wrapping period, so doubling it keeps each octave seamless.
        // The seed changes with the octave so that the layers do not repeat one pattern at
        // different scales.
        sum += valueNoise(u, v, cells << i, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Four octaves have weights adding up to 0.9375; dividing by that sum restores the full range.
    return sum / total;
}

using Recipe = std::function<Vec3(float u, float v)>;

// Separate seeds keep the broad shade, the fine blades and the dry patches from lining up. The
// weights 0.7 and 0.3 add up to 1, so the mix stays between the two greens.
Vec3 grass(float u, float v) {
    const float n = fractal(u, v, 8, 4, 11);
    const float blades = valueNoise(u * 1.0f, v, 64, 12);
    const Vec3 dark{0.10f, 0.20f, 0.06f}, light{0.26f, 0.38f, 0.12f};
    Vec3 c = glm::mix(dark, light, n * 0.7f + blades * 0.3f);
    // Patches of dry grass.
    const float dry = glm::smoothstep(0.55f, 0.75f, fractal(u, v, 4, 2, 13));
    return glm::mix(c, Vec3(0.34f, 0.32f, 0.16f), dry * 0.5f);
}

// Where the earth lies between its darkest and its lightest colour: soil, and paler pebbles.
float earthShade(float u, float v) {
    const float n = fractal(u, v, 8, 5, 21);
    const float pebbles = glm::smoothstep(0.78f, 0.84f, valueNoise(u, v, 32, 22));
    // Soil stops at 0.85, which leaves room for pebbles to stand out. With n at 0.5, soil is 0.425
    // and a full pebble 0.425 + 0.6 * 0.575 = 0.77.
    return glm::mix(n * 0.85f, 1.0f, pebbles * 0.6f);
}

// Uses the same earthShade that fills the alpha of "ground", so a change to that function alters
// both textures together.
Vec3 earth(float u, float v) {
    const TextureRecipes::Ramp ramp = TextureRecipes::earthRamp();
    return glm::mix(ramp.dark, ramp.light, earthShade(u, v));
}

// Fourteen whole waves fit across u, so the ridges meet at the edge; the noise moves their phase
// by up to three waves.
Vec3 bark(float u, float v) {
    // Ridges run along v (up the trunk), broken by noise.
    const float ridges = 0.5f + 0.5f * std::sin((u * 14.0f + fractal(u, v, 4, 3, 31) * 3.0f) * 6.2831853f);
    const float n = fractal(u, v, 8, 3, 32);
    return glm::mix(Vec3(0.12f, 0.08f, 0.05f), Vec3(0.32f, 0.23f, 0.15f), ridges * 0.6f + n * 0.4f);
}

Vec3 leaves(float u, float v) {
    const float n = fractal(u, v, 16, 3, 41);
    const float spots = glm::smoothstep(0.6f, 0.7f, valueNoise(u, v, 24, 42));
    return glm::mix(Vec3(0.05f, 0.14f, 0.05f), Vec3(0.16f, 0.32f, 0.10f), n) + Vec3(0.06f, 0.08f, 0.02f) * spots;
}

Vec3 brick(float u, float v) {
    constexpr float rows = 8.0f, cols = 4.0f, mortar = 0.06f;
    const float row = std::floor(v * rows);
    // Odd rows move by half a brick. The number of rows must stay even, or two rows with the same
    // shift would meet where the texture repeats.
    const float shift = std::fmod(row, 2.0f) * 0.5f;
    const float bu = u * cols + shift, bv = v * rows;
    const float fu = bu - std::floor(bu), fv = bv - std::floor(bv);
    // A brick is a quarter of the texture wide and an eighth high, so the doubled limit makes both
    // joints equally thick: 0.06 / 4 and 0.12 / 8 are both 0.015.
    const bool joint = fu < mortar || fv < mortar * 2.0f;
    // One tone for a whole brick. In a shifted row the last half brick has column 4, which lattice
    // wraps to 0, so it matches the half at the left edge.
    const float id = lattice(static_cast<int>(std::floor(bu)), static_cast<int>(row), static_cast<int>(cols), 51);
    const float n = fractal(u, v, 16, 2, 52);
    if (joint) return Vec3(0.38f, 0.36f, 0.33f) * (0.8f + 0.2f * n);
    return glm::mix(Vec3(0.36f, 0.13f, 0.08f), Vec3(0.52f, 0.24f, 0.14f), id) * (0.8f + 0.3f * n);
}

Vec3 plaster(float u, float v) {
    const float n = fractal(u, v, 8, 5, 61);
    const float stain = glm::smoothstep(0.6f, 0.9f, fractal(u, v, 2, 3, 62));
    return glm::mix(Vec3(0.62f, 0.60f, 0.55f), Vec3(0.72f, 0.70f, 0.66f), n) * (1.0f - 0.35f * stain);
}

Vec3 metal(float u, float v) {
    const float brushed = valueNoise(u * 0.05f, v, 128, 71);
    const float n = fractal(u, v, 4, 3, 72);
    const float rust = glm::smoothstep(0.62f, 0.8f, fractal(u, v, 4, 4, 73));
    Vec3 c = Vec3(0.42f, 0.44f, 0.46f) * (0.85f + 0.15f * brushed + 0.1f * n);
    return glm::mix(c, Vec3(0.35f, 0.18f, 0.08f), rust * 0.7f);
}

Vec3 wood(float u, float v) {
    // Planks across u, grain along v.
    constexpr float planks = 4.0f;
    const float pu = u * planks;
    const float plank = std::floor(pu), fu = pu - plank;
    // The second smoothstep has its edges reversed and falls from 1 at 0.96 to 0 at 1. The product
    // is 0 in the crack and 1 on the plank; at fu = 0.98 it is 0.5, which scales the colour by
    // 0.675.
    const float gap = glm::smoothstep(0.0f, 0.04f, fu) * glm::smoothstep(1.0f, 0.96f, fu);
    const float grain = 0.5f + 0.5f * std::sin((fu * 9.0f + fractal(u, v, 4, 3, 81) * 4.0f) * 6.2831853f);
    // The second coordinate is fixed, so a plank has one tone along its whole length.
    const float tone = lattice(static_cast<int>(plank), 0, static_cast<int>(planks), 82);
    const Vec3 c = glm::mix(Vec3(0.30f, 0.19f, 0.10f), Vec3(0.48f, 0.33f, 0.19f), grain * 0.5f + tone * 0.5f);
    return c * (0.35f + 0.65f * gap);
}

Vec3 skin(float u, float v) {
    // Rotting grey-green skin with darker blotches and veins.
    const float n = fractal(u, v, 8, 4, 91);
    const float blotch = glm::smoothstep(0.55f, 0.8f, fractal(u, v, 4, 3, 92));
    // Veins follow the contour where the noise crosses 0.5, which gives thin winding lines: full
    // strength on the contour, half at a distance of 0.02, none from 0.04.
    const float vein = 1.0f - glm::smoothstep(0.0f, 0.04f, std::abs(fractal(u, v, 8, 3, 93) - 0.5f));
    Vec3 c = glm::mix(Vec3(0.42f, 0.46f, 0.36f), Vec3(0.55f, 0.56f, 0.44f), n);
    c = glm::mix(c, Vec3(0.30f, 0.24f, 0.22f), blotch * 0.6f);
    return glm::mix(c, Vec3(0.25f, 0.12f, 0.12f), vein * 0.5f);
}

// At the default 128 pixels each of the 64 waves covers two pixels, whose centres fall on its
// crest and its trough, so weave takes the values 0, 0.5 and 1.
Vec3 cloth(float u, float v) {
    // A coarse weave, torn and stained.
    const float weave = 0.5f + 0.25f * (std::sin(u * 64.0f * 6.2831853f) + std::sin(v * 64.0f * 6.2831853f));
    const float n = fractal(u, v, 8, 4, 101);
    const float stain = glm::smoothstep(0.6f, 0.85f, fractal(u, v, 4, 3, 102));
    Vec3 c = glm::mix(Vec3(0.55f, 0.55f, 0.55f), Vec3(0.75f, 0.75f, 0.75f), weave * 0.4f + n * 0.6f);
    return glm::mix(c, Vec3(0.30f, 0.10f, 0.08f), stain * 0.7f);
}

Vec3 concrete(float u, float v) {
    // Cast slabs, two by two, with sunken joints, hairline cracks and dark oil stains.
    constexpr float slabs = 2.0f, joint = 0.012f;
    const float su = u * slabs, sv = v * slabs;
    const float fu = su - std::floor(su), fv = sv - std::floor(sv);
    // Distance to the nearest slab edge, in slab widths. At 128 pixels a slab is 64 wide, so the
    // first pixel centre (0.5 / 64 = 0.0078) is within the joint and the second (0.0234) is not:
    // the line is two pixels across, one from each slab.
    const float seam = std::min(std::min(fu, 1.0f - fu), std::min(fv, 1.0f - fv));
    const float tone = lattice(static_cast<int>(std::floor(su)), static_cast<int>(std::floor(sv)), static_cast<int>(slabs), 111);
    const float n = fractal(u, v, 16, 4, 112);
    Vec3 c = glm::mix(Vec3(0.50f, 0.50f, 0.48f), Vec3(0.66f, 0.65f, 0.62f), tone * 0.4f + n * 0.6f);
    const float crack = 1.0f - glm::smoothstep(0.0f, 0.012f, std::abs(fractal(u, v, 4, 4, 113) - 0.5f));
    const float stain = glm::smoothstep(0.62f, 0.8f, fractal(u, v, 4, 3, 114));
    c *= 1.0f - 0.4f * crack;
    c = glm::mix(c, Vec3(0.2f, 0.19f, 0.18f), stain * 0.5f);
    return c * (seam < joint ? 0.55f : 1.0f);
}

struct Entry {
    std::string_view name;
    Vec3 (*recipe)(float, float);
    float (*alpha)(float, float) = nullptr;  // opaque without
};

// Names must be unique, since make takes the first match. The size has to match the rows: a larger
// one would leave entries with a null recipe that names() still lists.
constexpr std::array<Entry, 12> kRecipes{{{"grass", grass},
                                          {"ground", grass, earthShade},
                                          {"earth", earth},
                                          {"bark", bark},
                                          {"leaves", leaves},
                                          {"brick", brick},
                                          {"plaster", plaster},
                                          {"metal", metal},
                                          {"wood", wood},
                                          {"skin", skin},
                                          {"cloth", cloth},
                                          {"concrete", concrete}}};

// Derived from the table at compile time, so the listed names and those make accepts cannot drift
// apart.
constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
    std::array<std::string_view, kRecipes.size()> out{};
    for (std::size_t i = 0; i < kRecipes.size(); ++i) out[i] = kRecipes[i].name;
    return out;
}();

}  // namespace

std::span<const std::string_view> TextureRecipes::names() { return kNames; }

TextureRecipes::Ramp TextureRecipes::earthRamp() { return {{0.20f, 0.14f, 0.09f}, {0.45f, 0.38f, 0.29f}}; }

std::optional<TextureImage> TextureRecipes::make(std::string_view name, int size) {
    const auto it = std::find_if(kRecipes.begin(), kRecipes.end(), [&](const Entry& e) { return e.name == name; });
    // The size is checked before the casts below, where a negative value would turn into a huge
    // unsigned one.
    if (it == kRecipes.end() || size <= 0) return std::nullopt;
    TextureImage img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the spacing even across the repeat: at size 128, u
            // runs from 0.5 / 128 to 127.5 / 128.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const Vec3 c = glm::clamp(it->recipe(u, v), Vec3(0.0f), Vec3(1.0f));
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
            // Adding 0.5 rounds to nearest: 0.45 gives 115.25, stored as 115. The clamp above
            // keeps 1.0 at 255.5, which still fits a byte.
            p[0] = static_cast<std::uint8_t>(c.x * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(c.y * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(c.z * 255.0f + 0.5f);
            p[3] = it->alpha ? static_cast<std::uint8_t>(std::clamp(it->alpha(u, v), 0.0f, 1.0f) * 255.0f + 0.5f) : 255;
        }
    }
    return img;
}

}  // namespace zf
