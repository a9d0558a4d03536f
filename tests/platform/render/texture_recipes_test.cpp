#include "platform/render/texture_recipes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zf {
namespace {

// The terrain reads one texture for grass and earth: its colour must be the grass texture and its
// alpha the shade that, on the earth's ramp, gives the earth texture. Were they to drift apart, the
// ground would show another earth than the props made of it.
TEST(TextureRecipesTest, TheGroundHoldsTheGrassAndTheEarthsShade) {
    const auto ground = TextureRecipes::make("ground", 32), grass = TextureRecipes::make("grass", 32),
               earth = TextureRecipes::make("earth", 32);
    ASSERT_TRUE(ground && grass && earth);
    const TextureRecipes::Ramp ramp = TextureRecipes::earthRamp();
    int shades = 0;
    for (std::size_t i = 0; i < ground->rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) ASSERT_EQ(ground->rgba[i + c], grass->rgba[i + c]) << "pixel " << i / 4;
        const float shade = static_cast<float>(ground->rgba[i + 3]) / 255.0f;
        const Vec3 fromShade = glm::mix(ramp.dark, ramp.light, shade) * 255.0f;
        for (int c = 0; c < 3; ++c)
            ASSERT_LE(std::abs(fromShade[c] - static_cast<float>(earth->rgba[i + static_cast<std::size_t>(c)])), 1.5f)
                << "pixel " << i / 4 << " channel " << c;
        EXPECT_EQ(earth->rgba[i + 3], 255) << "the earth itself is opaque";
        shades |= 1 << (ground->rgba[i + 3] / 32);
    }
    EXPECT_GT(__builtin_popcount(static_cast<unsigned>(shades)), 3) << "the shade varies";
}

TEST(TextureRecipesTest, UnknownNamesAndSizesGiveNothing) {
    EXPECT_FALSE(TextureRecipes::make("marble"));
    EXPECT_FALSE(TextureRecipes::make("grass", 0));
    for (std::string_view name : TextureRecipes::names()) EXPECT_TRUE(TextureRecipes::make(name, 4)) << name;
}

}  // namespace
}  // namespace zf
