/*
 * Checks how a weapon holder under the camera sways, bobs and dips with the player's movement. The
 * holder reads the controller's state and keeps its own sway, bob phase and spring values, which
 * the tests read directly. Some tests move the player through whole frames, while the sway test
 * writes the controller's state and calls the holder's update itself to get exact numbers.
 */
#include "game/player/weapon_root.h"

#include <gtest/gtest.h>

#include "tests/game/player/player_rig.h"

namespace game {
namespace {

using test::kFrame;
using test::PlayerRig;
using zf::test::GameHarness;

struct WeaponRootTest : ::testing::Test {
    GameHarness h;
    PlayerRig rig{h};
    WeaponRoot* root = nullptr;
    zf::SceneObject* holder = nullptr;

    void SetUp() override {
        h.scene().beginConstruction();
        holder = &h.scene().createObject("WeaponHolder", rig.camera);
        root = &holder->add<WeaponRoot>();
        root->player = rig.player;
        h.scene().endConstruction();
        // The rig settles after the holder is added, so the holder has run some frames before a
        // test begins.
        rig.settle();
    }
};

TEST_F(WeaponRootTest, SwayGainIsTenRunningFiveWalkingFourAiming) {
    struct Case {
        const char* what;
        bool running;
        bool aim;
        float gain;
    };
    // Running wins over aiming: the last row keeps the gain of 10 and the normal bob although the
    // aim button is held.
    const Case cases[] = {{"running", true, false, 10.0f},
                          {"walking", false, false, 5.0f},
                          {"aiming", false, true, 4.0f},
                          {"aiming while running", true, true, 10.0f}};
    for (const Case& c : cases) {
        h.input().setHeld("Aim", c.aim);
        rig.step();
        // These values are written after the step and the update is called directly, so no other
        // component runs between them. At 0.5 sideways a running gain of 10 gives a rotation of 5.
        rig.pc->running = c.running;
        rig.pc->localvelocity = {0.5f, 0.0f, 0.0f};
        root->everyFrame();
        EXPECT_FLOAT_EQ(root->currentsway, c.gain) << c.what;
        EXPECT_FLOAT_EQ(root->currentrotation, 0.5f * c.gain) << c.what;
        EXPECT_FLOAT_EQ(root->currentbob, c.aim && !c.running ? root->aimbob : root->normalbob) << c.what;
        // Sideways speeds up to 0.2 in either direction count as no sway, so the rotation must be
        // exactly zero.
        for (float slow : {0.2f, -0.2f, 0.0f}) {
            rig.pc->localvelocity = {slow, 0.0f, 0.0f};
            root->everyFrame();
            EXPECT_EQ(root->currentrotation, 0.0f) << c.what << " at " << slow;
        }
    }
}

TEST_F(WeaponRootTest, StandingStillResetsTheBobAndTheAirFreezesIt) {
    h.input().setAxis("Vertical", 1.0f);
    rig.step(40);
    EXPECT_GT(root->headbobStepCounter, 0.0f) << "walking moves the bob phase";
    h.input().setAxis("Vertical", 0.0f);
    rig.step(10);
    EXPECT_EQ(root->headbobStepCounter, 0.0f);
    // The phase resets quickly, but the holder itself needs longer to glide back to its centre.
    rig.step(60);
    EXPECT_NEAR(holder->localPosition().x, 0.0f, 1e-3f);
    // In the air the phase stays as it was.
    h.input().setAxis("Vertical", 1.0f);
    rig.step(20);
    rig.player->setPosition(rig.player->position() + zf::Vec3(0.0f, 3.0f, 0.0f));
    rig.step();
    // Read after one step in the air, so the frame that still counted as ground cannot disturb the
    // comparison.
    const float frozen = root->headbobStepCounter;
    rig.step(5);
    EXPECT_EQ(root->headbobStepCounter, frozen);
    h.input().setAxis("Vertical", 0.0f);
}

TEST_F(WeaponRootTest, TheSpringDipsOnAFallStaysWithinItsLimitsAndSettles) {
    float lowest = 0.0f, highest = 0.0f;
    // A long fall: the parent goes down every frame.
    rig.player->setPosition(rig.player->position() + zf::Vec3(0.0f, 8.0f, 0.0f));
    // Repeats the first-frame setup at the new height, before the fall begins.
    root->beforeFirstFrame();
    // The 300 frames cover the fall, the landing and the spring coming to rest.
    for (int i = 0; i < 300; ++i) {
        rig.step();
        lowest = std::min(lowest, root->springPos);
        highest = std::max(highest, root->springPos);
        EXPECT_LE(std::abs(root->springPos), 0.3f);
    }
    EXPECT_LT(lowest, -0.1f) << "falling dips the holder";
    // Exact zeros are expected, so the spring must really stop and not merely fade towards rest.
    EXPECT_EQ(root->springPos, 0.0f) << "settled";
    EXPECT_EQ(root->springVelocity, 0.0f);
    // The dip at its limit: 0.03 units down and 6 degrees tipped.
    root->springPos = -0.3f;
    EXPECT_NEAR(root->springPos * root->jumplandMove, -0.03f, 1e-6f);
    EXPECT_NEAR(-(root->springPos * root->jumplandRotation), 6.0f, 1e-5f);
}

}  // namespace
}  // namespace game
