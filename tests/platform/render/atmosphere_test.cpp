#include "platform/render/atmosphere.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/test_world.h"

namespace zf {
namespace {

// The look a scene is drawn with: its own Atmosphere's, the default night without a live one,
// and never a negative colour or fog (which would turn the sky black or the fog to glare).
TEST(Atmosphere, ASceneIsDrawnWithItsOwnLook) {
    test::TestWorld world;
    const NightLook night;
    EXPECT_EQ(Atmosphere::lookOf(world.scene(), night), night) << "no Atmosphere: the default night";

    Atmosphere& a = world.object("Sky").add<Atmosphere>();
    a.horizon = {0.6f, 0.35f, 0.25f};
    a.fogDensity = 0.04f;
    a.groundTint = {0.5f, 0.5f, 0.45f};
    a.ambient = {-1.0f, 0.2f, 0.2f};
    NightLook look = Atmosphere::lookOf(world.scene(), night);
    EXPECT_EQ(look.horizon, Vec3(0.6f, 0.35f, 0.25f));
    EXPECT_FLOAT_EQ(look.fogDensity, 0.04f);
    EXPECT_EQ(look.groundTint, Vec3(0.5f, 0.5f, 0.45f));
    EXPECT_EQ(look.ambient, Vec3(0.0f, 0.2f, 0.2f)) << "a channel below 0 is drawn as 0";
    EXPECT_EQ(look.moonDirection, night.moonDirection) << "what an Atmosphere does not set stays the default";

    a.fogDensity = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Atmosphere::lookOf(world.scene(), night).fogDensity, 0.0f);

    a.setEnabled(false);
    EXPECT_EQ(Atmosphere::lookOf(world.scene(), night), night) << "a switched-off Atmosphere is not used";
}

}  // namespace
}  // namespace zf
