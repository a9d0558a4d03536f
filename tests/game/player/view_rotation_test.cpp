/*
 * Checks how look input, recoil, the Escape key, aiming and ladders change the view. Pitch is kept
 * by the camera's component and yaw by the one on the player, and both are worked out during a
 * frame. Input or recoil is therefore set first, the rig is stepped, and only then are the angles
 * read. Recoil is the exception, since it changes the pitch at once and the next frame brings it
 * back within limits.
 */
#include <gtest/gtest.h>

#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"
#include "platform/input/input.h"
#include "tests/game/player/player_rig.h"

namespace game {
namespace {

using test::kFrame;
using test::PlayerRig;
using zf::test::GameHarness;

struct ViewRotationTest : ::testing::Test {
    GameHarness h;
    PlayerRig rig{h};
};

TEST_F(ViewRotationTest, PitchIsBackInsideTheClampAfterEveryFrameWhateverTheRecoil) {
    rig.step();
    for (float recoil : {10.0f, 1000.0f, 1e6f, -1e6f}) {
        rig.view->dorecoil(recoil);
        rig.step();
        EXPECT_GE(rig.view->rotationY, rig.view->minimumY) << recoil;
        EXPECT_LE(rig.view->rotationY, rig.view->maximumY) << recoil;
        const float pitch = -rig.view->rotationY;
        const float shown = rig.camera->localEulerAngles().x;
        // The camera shows the negated pitch, and its angle may come back a full turn away: 300
        // against -60 differ by 360, which the remainder folds to 0.
        EXPECT_NEAR(std::remainder(shown - pitch, 360.0f), 0.0f, 0.01f) << recoil;
    }
    // Between a recoil and the next frame the pitch may stand outside.
    rig.view->rotationY = 0.0f;
    rig.view->dorecoil(1e5f);
    EXPECT_GT(rig.view->rotationY, rig.view->maximumY);
}

TEST_F(ViewRotationTest, DamageKicksTheViewUpByAThirdTimesTwentyTimesTheFrameTime) {
    // The kick is scaled by the frame time, so a frame must have run before the hit. At 60 frames
    // a second 50 points give 16.67 * 20 / 60, about 5.56 degrees.
    rig.step();
    const float before = rig.view->rotationY;
    rig.pc->Damage(50.0f);
    EXPECT_NEAR(rig.view->rotationY - before, 50.0f / 3.0f * 20.0f * kFrame, 1e-4f);
}

TEST_F(ViewRotationTest, EscapeHeldForNFramesInvertsTheCursorNTimes) {
    for (int frames : {1, 2, 3, 4}) {
        // Each count starts from a locked cursor, so the result depends only on the frames held.
        rig.view->stop = false;
        rig.step();
        ASSERT_EQ(h.input().cursorLock(), zf::CursorLock::Locked);
        h.input().setHeld("Escape", true);
        rig.step(frames);
        h.input().setHeld("Escape", false);
        rig.step();
        // Every held frame inverts the state: three frames give released, locked, released. The
        // extra step after letting go must not invert it again.
        const bool released = frames % 2 == 1;
        EXPECT_EQ(rig.view->stop, released) << frames;
        EXPECT_EQ(h.input().cursorLock(), released ? zf::CursorLock::Confined : zf::CursorLock::Locked) << frames;
        if (released) {
            EXPECT_TRUE(h.input().cursorVisible());
        }
    }
}

TEST_F(ViewRotationTest, AimingTurnsYawAndPitchAtAThirdOfTheRate) {
    rig.step();
    struct Case {
        bool aim;
        float sensitivity;
    };
    for (const Case& c : {Case{false, 6.0f}, Case{true, 2.0f}}) {
        h.input().setHeld("Aim", c.aim);
        h.input().setAxis("Mouse X", 1.0f);
        h.input().setAxis("Mouse Y", 1.0f);
        // Pitch and yaw start from zero, so the angles read after one step are exactly that
        // frame's turn.
        rig.view->rotationY = 0.0f;
        rig.player->setEulerAngles({0.0f, 0.0f, 0.0f});
        rig.step();
        // At 60 frames a second the sensitivity of 6 turns 0.05 degrees and the aiming value of 2
        // a third of that.
        const float expected = 1.0f * c.sensitivity * 0.5f * kFrame;
        EXPECT_NEAR(rig.turn->rotationX, expected, 1e-5f) << "aim " << c.aim;
        EXPECT_NEAR(rig.view->rotationY, expected, 1e-5f) << "aim " << c.aim;
        h.input().setAxis("Mouse X", 0.0f);
        h.input().setAxis("Mouse Y", 0.0f);
        rig.step();
    }
}

TEST_F(ViewRotationTest, OnALadderTheBodyKeepsItsYawButThePitchFollows) {
    rig.settle();
    rig.player->setPosition(rig.player->position() + zf::Vec3(0.0f, 1.0f, 0.0f));
    rig.step();
    h.input().setAxis("Mouse X", 5.0f);
    h.input().setAxis("Mouse Y", 5.0f);
    const zf::Vec3 facing = rig.player->forward();
    for (int i = 0; i < 10; ++i) {
        rig.pc->climbladder = true;
        rig.pc->ladderposition = rig.player->position();
        // The ladder faces the way the player already looks, so aligning with it needs no turn and
        // any yaw would have to come from the mouse.
        rig.pc->ladderforward = facing;
        rig.step();
    }
    EXPECT_TRUE(rig.pc->climbing());
    EXPECT_NEAR(glm::dot(rig.player->forward(), facing), 1.0f, 1e-4f) << "no yaw from the look input";
    EXPECT_GT(rig.view->rotationY, 0.0f);
}

}  // namespace
}  // namespace game
