/*
 * Checks how values fed between frames become the held, pressed, released and axis values read
 * during a frame. The tests feed Input, run world.step() and then read; until that step the reads
 * still give the previous frame's state. The later tests cover touch controls, whose visibility
 * decides whether the player's buttons and axes get through.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace zf {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Input takes over fed values as an observer of the engine, so without this the steps would
    // not reach it.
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

// The button ends up where it began, so comparing its state in two frames would miss the tap; the
// edges have to be remembered.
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
    // 0.3 after 0.1 s is a rate of 3 per second. Five more such frames would add 1.5, so the next
    // check also shows the axis stopping at its target of 1.
    EXPECT_NEAR(input.axis("Vertical"), 0.3f, 1e-5);
    world.step(5, 0.1f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
    input.setAxis("Vertical", -1.0f);
    world.step(1, 0.1f);
    // Easing down from 1 would give 0.7; restarting from 0 gives -0.3.
    EXPECT_NEAR(input.axis("Vertical"), -0.3f, 1e-5) << "a reversal snaps through zero";
}

TEST_F(InputTest, MouseAxesAreDeltasAndNeverEase) {
    input.setAxis("Mouse X", 7.5f);
    world.step(1, 0.1f);
    // Eased, the axis would have reached just 0.3 in this frame.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 7.5f);
}

TEST_F(InputTest, ReleaseAllLetsGo) {
    input.setHeld("Fire1", true);
    input.setAxis("Horizontal", 1.0f);
    world.step();
    input.releaseAll();
    // The long frame gives the eased axis time to return to 0.
    world.step(1, 1.0f);
    EXPECT_FALSE(input.held("Fire1"));
    EXPECT_TRUE(input.released("Fire1"));
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
}

// On a phone the touch controls are the only way in, so a hidden set of controls (the pause
// dialog's) stopped the player there but not the desktop's keys: a paused run walked 8 units.
TEST_F(InputTest, HiddenTouchControlsSilenceEveryPlayerControlButNotThePauseOrEscapeKeys) {
    // Just the addresses are used, as identities of two separate controls; the values mean
    // nothing.
    const int stick = 0, button = 0;
    input.controlShown(&stick, true);
    input.controlShown(&button, true);
    input.setAxis("Vertical", 1.0f);
    input.setAxis("Mouse X", 4.0f);
    for (const char* b : {"Fire1", "W", "2", "P", "Escape", "Mouse0"}) input.setHeld(b, true);
    world.step();
    ASSERT_TRUE(input.playerControlsLive());
    ASSERT_TRUE(input.held("Fire1"));

    input.controlShown(&stick, false);
    world.step();
    EXPECT_TRUE(input.held("Fire1")) << "one control still shown";
    input.controlShown(&button, false);
    EXPECT_FALSE(input.playerControlsLive());
    world.step();
    for (const char* b : {"Fire1", "W", "2"}) {
        EXPECT_FALSE(input.held(b)) << b;
        input.setHeld(b, false);
        // Up and down again would be a fresh press if the controls were live. It also leaves the
        // buttons fed as down, which is why Fire1 is held once a control is shown again.
        input.setHeld(b, true);
    }
    world.step();
    for (const char* b : {"Fire1", "W", "2"}) EXPECT_FALSE(input.pressed(b)) << b << ": a press while hidden is lost";
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_EQ(input.axisRaw("Mouse X"), 0.0f);
    for (const char* b : {"P", "Escape", "Mouse0"}) EXPECT_TRUE(input.held(b)) << b << " is not the player's";

    input.controlShown(&button, true);
    world.step();
    EXPECT_TRUE(input.held("Fire1")) << "still down when the controls come back";
    EXPECT_EQ(input.axisRaw("Mouse X"), 4.0f);
    EXPECT_GT(input.axis("Vertical"), 0.0f);
    EXPECT_LT(input.axis("Vertical"), 1.0f) << "eases in again from rest";
}

TEST_F(InputTest, AScenesControlsGoWithItAndASceneWithoutAnyIsNeverSilenced) {
    const int control = 0;
    input.setHeld("Jump", true);
    world.step();
    EXPECT_TRUE(input.held("Jump")) << "no touch controls at all (a menu, the arena)";
    input.controlShown(&control, true);
    // A control that was shown and then hidden silences the player, unlike having had none.
    input.controlShown(&control, false);
    world.step();
    EXPECT_FALSE(input.held("Jump"));
    input.sceneChanged(world.engine());
    world.step();
    // Jump was not fed again: its state was kept while silenced and comes through once the old
    // scene's controls are forgotten.
    EXPECT_TRUE(input.held("Jump")) << "the next scene has none";
}

}  // namespace
}  // namespace zf
