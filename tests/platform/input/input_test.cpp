#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace zf {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { world.engine().addObserver(input); }
    test::TestWorld world;
    Input input;
};

TEST_F(InputTest, ButtonEdgesLastOneFrame) {
    input.setHeld("Jump", true);
    EXPECT_FALSE(input.held("Jump")) << "fed between frames, seen when the next frame begins";
    world.step();
    EXPECT_TRUE(input.held("Jump"));
    EXPECT_TRUE(input.pressed("Jump"));
    world.step();
    EXPECT_TRUE(input.held("Jump"));
    EXPECT_FALSE(input.pressed("Jump"));
    input.setHeld("Jump", false);
    world.step();
    EXPECT_FALSE(input.held("Jump"));
    EXPECT_TRUE(input.released("Jump"));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsStillAPress) {
    input.setHeld("Action", true);
    input.setHeld("Action", false);
    world.step();
    EXPECT_TRUE(input.pressed("Action"));
    EXPECT_TRUE(input.released("Action"));
    EXPECT_FALSE(input.held("Action"));
}

TEST_F(InputTest, AxesEaseTowardTheirValue) {
    input.setAxis("Vertical", 1.0f);
    world.step(1, 0.1f);
    EXPECT_FLOAT_EQ(input.axisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(input.axis("Vertical"), 0.3f, 1e-5);
    world.step(5, 0.1f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
    input.setAxis("Vertical", -1.0f);
    world.step(1, 0.1f);
    EXPECT_NEAR(input.axis("Vertical"), -0.3f, 1e-5) << "a reversal snaps through zero";
}

TEST_F(InputTest, MouseAxesAreDeltasAndNeverEase) {
    input.setAxis("Mouse X", 7.5f);
    world.step(1, 0.1f);
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 7.5f);
}

TEST_F(InputTest, ReleaseAllLetsGo) {
    input.setHeld("Fire1", true);
    input.setAxis("Horizontal", 1.0f);
    world.step();
    input.releaseAll();
    world.step(1, 1.0f);
    EXPECT_FALSE(input.held("Fire1"));
    EXPECT_TRUE(input.released("Fire1"));
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace zf
