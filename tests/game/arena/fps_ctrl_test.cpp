// The arena's walking and looking, driven through the input service.
#include <gtest/gtest.h>

#include "game/arena/fps_cam_ctrl.h"
#include "game/arena/fps_player_ctrl.h"
#include "platform/input/input.h"
#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using zf::test::GameHarness;

// Body and Eye each carry an FPSCamCtrl with one axis switched off: Body takes yaw, with its pitch
// limits at 0, and Eye takes pitch. The floor box is centred at -0.5 and 1 thick, so its top is y
// = 0, where the 1.8 high capsule centred at 0.9 ends.
class FpsCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::loadArena(harness, R"([
            {"id": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
            {"id": "Body", "rotation": [0, 90, 0], "components": [
                {"type": "FPSPlayerCtrl"},
                {"type": "FPSCamCtrl", "fields": {"sensitivityY": 0, "minY": 0, "maxY": 0}},
                {"type": "CapsuleMover", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}}]},
            {"id": "Eye", "parent": "Body", "position": [0, 1.6, 0], "components": [
                {"type": "FPSCamCtrl", "fields": {"sensitivityX": 0, "sensitivityY": 2}}]}
        ])"));
        body = harness.scene().findAny("Body");
        eye = harness.scene().findAny("Eye");
        harness.step();
    }
    GameHarness harness;
    zf::SceneObject* body = nullptr;
    zf::SceneObject* eye = nullptr;
};

// An axis keeps its value until it is set again, so two steps apply the motion twice: yaw goes 90,
// 100, 110. The pitch of 60 reads back as 300 because Euler angles wrap, 360 - 60.
TEST_F(FpsCtrlTest, TheMouseTurnsTheBodyAndTiltsTheViewWithinItsLimits) {
    harness.input().setAxis("Mouse X", 10.0f);
    harness.input().setAxis("Mouse Y", 20.0f);
    harness.step(2);
    EXPECT_NEAR(body->localEulerAngles().y, 110.0f, 1e-3f) << "yaw adds up frame by frame";
    EXPECT_NEAR(body->localEulerAngles().x, 0.0f, 1e-3f) << "the body never tilts";
    EXPECT_FLOAT_EQ(eye->get<FPSCamCtrl>()->rotationY, 60.0f) << "40 then 80, held at maxY";
    EXPECT_NEAR(eye->localEulerAngles().x, 300.0f, 1e-3f) << "looking up is a negative pitch";
    EXPECT_NEAR(eye->localEulerAngles().y, 0.0f, 1e-3f);

    harness.input().setAxis("Mouse X", 0.0f);
    // One frame asks for -200 * 2 = -400, far past the lower limit from any start, so a single
    // step is enough to reach -60.
    harness.input().setAxis("Mouse Y", -200.0f);
    harness.step();
    EXPECT_FLOAT_EQ(eye->get<FPSCamCtrl>()->rotationY, -60.0f);
}

// No mouse axis is set here, so the body keeps its yaw of 90 degrees. Walking along world axes
// instead of the body's own would show up in z.
TEST_F(FpsCtrlTest, WalksRelativeToTheBodysOwnFacing) {
    const zf::Vec3 start = body->position();
    harness.input().setAxis("Vertical", 1.0f);
    harness.run(2.0);
    const zf::Vec3 moved = body->position() - start;
    EXPECT_GT(moved.x, 3.0f) << "facing +x, forward is +x";
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 0.1f) << "it stays on the floor (within the mover's skin)";
    EXPECT_NEAR(glm::length(body->get<FPSPlayerCtrl>()->moveVector), 3.0f, 1e-3f);
}

}  // namespace
}  // namespace game
