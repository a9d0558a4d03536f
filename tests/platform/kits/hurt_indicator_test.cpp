/*
 * Tests a hurt effect in two stages. First come the static functions, which turn a view direction
 * and the place of the attacker into a signed bearing, and the bearing into one weight for each
 * screen edge. Then the fixture wires a flash and two edge images to a component, where a call to
 * hurt raises their alpha at once and the following frames let it fall.
 */
#include "platform/kits/hurt_indicator.h"

#include <gtest/gtest.h>

#include "platform/gui/image.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The view at the origin; a bite from a zombie one step away on each side, the view turned
// every way, lights the edge on that side of the screen and no other.
TEST(HurtIndicator, TheEdgeOfABiteIsTheSideItCameFrom) {
    struct Case {
        const char* name;
        Vec3 forward, from;
        float bearing;
        HurtIndicator::Edge edge;
    };
    // Bearings are degrees measured from the view's forward, positive to the right and negative to
    // the left. They use only the ground plane: in the last case dropping y leaves forward (0,
    // 0.1) and offset (0.5, 0) in x and z, which is 90.
    const Case cases[] = {
        {"ahead", {0, 0, 1}, {0, 0, 1}, 0.0f, HurtIndicator::Front},
        {"right", {0, 0, 1}, {1, 0, 0}, 90.0f, HurtIndicator::Right},
        {"behind", {0, 0, 1}, {0, 0, -1}, 180.0f, HurtIndicator::Back},
        {"left", {0, 0, 1}, {-1, 0, 0}, -90.0f, HurtIndicator::Left},
        {"left of a view turned right", {1, 0, 0}, {0, 0, 1}, -90.0f, HurtIndicator::Left},
        {"right of a view turned back", {0, 0, -1}, {-1, 0, 0}, 90.0f, HurtIndicator::Right},
        {"a view looking down still has a side", {0, -0.9f, 0.1f}, {0.5f, 3, 0}, 90.0f, HurtIndicator::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float b = HurtIndicator::bearing({0, 0, 0}, c.forward, c.from);
        EXPECT_NEAR(b, c.bearing, 0.5f);
        const auto w = HurtIndicator::edgeWeights(b);
        // A bearing straight at one edge gives that edge the whole weight and the other three
        // nothing.
        for (int e = 0; e < 4; ++e) EXPECT_NEAR(w[static_cast<std::size_t>(e)], e == c.edge ? 1.0f : 0.0f, 1e-3f) << "edge " << e;
    }
    // Without y the offset is zero and has no direction, so the result is defined as exactly 0.
    EXPECT_EQ(HurtIndicator::bearing({0, 0, 0}, {0, 0, 1}, {0, 2, 0}), 0.0f) << "straight above: no side";
    const auto between = HurtIndicator::edgeWeights(45.0f);
    EXPECT_NEAR(between[HurtIndicator::Front], between[HurtIndicator::Right], 1e-4f) << "front right lights both";
}

struct HurtIndicatorTest : ::testing::Test {
    test::TestWorld world;
    HurtIndicator* hurt = nullptr;
    Image *flash = nullptr, *left = nullptr, *right = nullptr;

    void SetUp() override {
        world.scene().beginConstruction();
        SceneObject& view = world.object("View");
        hurt = &view.add<HurtIndicator>();
        flash = &world.object("Flash", &view).add<Image>();
        left = &world.object("Left", &view).add<Image>();
        right = &world.object("Right", &view).add<Image>();
        hurt->flash = flash;
        hurt->left = left;
        hurt->right = right;
        world.scene().endConstruction();
        world.step(1, kFrame);
    }
};

TEST_F(HurtIndicatorTest, TheFlashFollowsTheHealthLostAndFades) {
    EXPECT_EQ(flash->color.w, 0.0f) << "nothing before a hurt";
    // The view stands unturned at the origin, so a source at x = -1 is on its left.
    hurt->hurt(2.0f, Vec3(-1, 0, 0));
    const float small = flash->color.w;
    EXPECT_GT(small, 0.0f) << "shown in the frame of the hurt";
    EXPECT_GT(left->color.w, 0.5f);
    EXPECT_EQ(right->color.w, 0.0f);
    world.run(4.0, kFrame);
    EXPECT_EQ(flash->color.w, 0.0f);
    EXPECT_EQ(left->color.w, 0.0f) << "the edge is gone after its time";

    hurt->hurt(6.0f);
    // The first flash has faded to zero by now, so the two alphas compare directly: 6 lost against
    // 2.
    EXPECT_NEAR(flash->color.w, 3.0f * small, 1e-4f) << "three times the health lost, three times the flash";
    EXPECT_EQ(left->color.w, 0.0f) << "a hurt from nowhere lights no edge";
    hurt->hurt(500.0f);
    EXPECT_FLOAT_EQ(flash->color.w, hurt->maxFlash) << "a huge hit stops at the ceiling";
    hurt->hurt(-5.0f);
    EXPECT_FLOAT_EQ(flash->color.w, hurt->maxFlash) << "a rise is no hurt";
}

// The level's bites drain health a little every frame: the flash builds up while they last.
TEST_F(HurtIndicatorTest, ASteadyBiteBuildsAFlashThatHolds) {
    for (int i = 0; i < 60; ++i) {
        // At 7.5 health a second each frame takes 0.125, so the flash has to gather over many
        // calls faster than it fades.
        hurt->hurt(7.5f * kFrame, Vec3(1, 0, 0));
        world.step(1, kFrame);
    }
    EXPECT_GT(flash->color.w, 0.1f);
    EXPECT_GT(right->color.w, 0.5f);
}

}  // namespace
}  // namespace zf
