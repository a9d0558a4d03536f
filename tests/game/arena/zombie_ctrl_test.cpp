/*
 * One zombie is placed at chosen distances from a player and stepped, to pin down its reach rule,
 * the flags it hands to its state machine, the arming of its hand, its death and its damage table.
 * Within a step the flags go to the state machine before the reach rule updates them, so tests
 * that read the machine need one step more than tests that read the zombie's own fields.
 */
#include "game/arena/zombie_ctrl.h"

#include <gtest/gtest.h>

#include "game/arena/zombie_birth_point_ctrl.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using test::kStep;
using zf::test::GameHarness;

// The real zombie facing a player at the origin.
class ZombieCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        zombie = test::arenaZombieAt(harness, 10.0f);
        ASSERT_NE(zombie, nullptr);
        // At 10 units this step already sets isWalking, which stays set, so the test of the unset
        // flag builds its own zombie within reach instead of using this fixture.
        harness.step(1, kStep);
        ASSERT_TRUE(zombie->anim);
        ASSERT_TRUE(zombie->attackHand);
    }

    void placeAt(float distance) { zombie->object().setPosition({0.0f, 0.0f, distance}); }
    zf::AnimationStateMachine& machine() { return *zombie->anim; }
    zf::Collider& hand() { return *zombie->attackHand->get<zf::Collider>(); }

    GameHarness harness;
    ZombieCtrl* zombie = nullptr;
};

TEST_F(ZombieCtrlTest, AttacksWithinOnePointThreeUnitsAndWalksBeyond) {
    struct Case {
        float distance;
        bool attacking;
    };
    // The reach includes its limit: 1.3 attacks and 1.31 does not. The zombie is placed anew for
    // each case, so movement in an earlier step cannot shift the distance.
    for (Case c : {Case{0.4f, true}, Case{1.3f, true}, Case{1.31f, false}, Case{8.0f, false}}) {
        placeAt(c.distance);
        harness.step(1, kStep);
        EXPECT_EQ(zombie->isAtking, c.attacking) << "at " << c.distance;
        EXPECT_TRUE(zombie->isWalking) << "it walked in SetUp and never stops walking";
    }
}

TEST_F(ZombieCtrlTest, TheStateMachineSeesEachFlagOneStepLate) {
    ASSERT_FALSE(zombie->isAtking);
    placeAt(1.0f);
    // Step one sets isAtking after the old value has been passed on, and step two passes on the
    // new one. Leaving reach lags in the same way, so passing the flags on after the rule would
    // fail both halves of this test.
    harness.step(1, kStep);
    EXPECT_TRUE(zombie->isAtking);
    EXPECT_FALSE(machine().getBool("attack")) << "written before the reach rule ran";
    harness.step(1, kStep);
    EXPECT_TRUE(machine().getBool("attack"));

    placeAt(5.0f);
    harness.step(1, kStep);
    EXPECT_FALSE(zombie->isAtking);
    EXPECT_TRUE(machine().getBool("attack"));
    harness.step(1, kStep);
    EXPECT_FALSE(machine().getBool("attack"));
}

TEST(ZombieCtrlWalking, IsFalseUntilTheFirstWalkAndNeverClearedAfter) {
    GameHarness harness;
    ZombieCtrl* zombie = test::arenaZombieAt(harness, 0.5f);
    ASSERT_NE(zombie, nullptr);
    // Three steps outlast the one-step delay of the flags, so a false "walking" in the machine is
    // not merely late.
    harness.step(3, kStep);
    EXPECT_TRUE(zombie->isAtking);
    EXPECT_FALSE(zombie->isWalking) << "it has never been out of reach";
    EXPECT_FALSE(zombie->anim->getBool("walking"));

    zombie->object().setPosition({0.0f, 0.0f, 6.0f});
    harness.step(2, kStep);
    EXPECT_TRUE(zombie->isWalking);
    zombie->object().setPosition({0.0f, 0.0f, 1.0f});
    harness.step(3, kStep);
    EXPECT_TRUE(zombie->isAtking);
    EXPECT_TRUE(zombie->isWalking) << "walking stays set while it attacks";
    EXPECT_TRUE(zombie->anim->getBool("walking"));
    EXPECT_TRUE(zombie->anim->getBool("attack"));
}

TEST_F(ZombieCtrlTest, TheHandIsArmedOnlyInTheAttackState) {
    struct Case {
        const char* state;
        bool armed;
    };
    // Attack comes up a second time to show that the hand is armed again after having been
    // switched off.
    for (Case c : {Case{"Attack", true}, Case{"Walk", false}, Case{"Idle", false}, Case{"Attack", true},
                   Case{"Death", false}}) {
        machine().playState(c.state);
        // What the next physics step reads (before the frame's advance moves on).
        zombie->everyPhysicsStep();
        EXPECT_EQ(hand().isEnabled(), c.armed) << c.state;
        EXPECT_EQ(zombie->currentBaseState.name, c.state);
    }
    // The constant is the hash of the full path with the layer's name, unlike currentState().name,
    // which is just "Attack".
    EXPECT_EQ(ZombieCtrl::AttackState, static_cast<int>(zf::stateHash("Base Layer.Attack")));
}

TEST_F(ZombieCtrlTest, DiesOnceAtZeroLifeAndFreesItsSpawnPoint) {
    auto* point = harness.scene().findComponent<ZombieBirthPointCtrl>();
    ASSERT_FALSE(point->myZombieIsDead);
    // Earlier sounds are dropped so that the count below holds only the groan of this death.
    harness.sounds().clear();
    zombie->life = 0;
    harness.step(1, kStep);
    EXPECT_TRUE(zombie->isDead);
    EXPECT_TRUE(zombie->object().get<zf::RigidBody>()->isKinematic);
    EXPECT_FALSE(zombie->object().get<zf::CapsuleMover>()->isInWorld())
        << "no upright capsule is left standing where the body falls";
    EXPECT_TRUE(point->myZombieIsDead);
    // The link to the spawn point is dropped at death, so code that runs afterwards must check
    // createPoint before using it.
    EXPECT_FALSE(zombie->createPoint);
    EXPECT_EQ(harness.sounds().count("zombie_groan3"), 1);

    // Life is still at or below zero on the following steps, so without the guard of isDead the
    // groan would sound again.
    zombie->life = -50;
    harness.step(5, kStep);
    EXPECT_EQ(harness.sounds().count("zombie_groan3"), 1) << "death is handled once";
    harness.step(1, kStep);
    EXPECT_TRUE(machine().getBool("die"));
    // The flag alone does not put the machine in Death; these steps give the transition time to
    // finish.
    harness.step(10, kStep);
    EXPECT_EQ(machine().currentState().name, "Death");
}

TEST_F(ZombieCtrlTest, FacesThePlayerInThreeDimensions) {
    harness.scene().findAny("Player")->setPosition({0.0f, 6.0f, 0.0f});
    placeAt(8.0f);
    harness.step(1, kStep);
    // From (0, 0, 8) to (0, 6, 0) the direction is (0, 0.6, -0.8). Turning about the vertical axis
    // alone would give (0, 0, -1), whose dot product with it is 0.8, far below the limit.
    const zf::Vec3 wanted = glm::normalize(zf::Vec3(0.0f, 6.0f, -8.0f));
    EXPECT_GT(glm::dot(zombie->object().forward(), wanted), 0.9999f) << "it pitches up toward a higher player";
}

TEST_F(ZombieCtrlTest, TheDamageTableGoesByBodyPart) {
    // Four different values show which field each part reads.
    zombie->headShoot = 101;
    zombie->TorsoShoot = 21;
    zombie->upperLegShoot = 11;
    zombie->LegShoot = 6;
    struct Case {
        const char* part;
        int damage;
    };
    // Names are matched whole: "Spine1" is not "Spine" and, like the empty name, falls through to
    // the leg value.
    for (Case c : {Case{"Head", 101}, Case{"Spine", 21}, Case{"LeftUpLeg", 11}, Case{"RightUpLeg", 11},
                   Case{"LeftLeg", 6}, Case{"RightLeg", 6}, Case{"Spine1", 6}, Case{"", 6}})
        EXPECT_EQ(zombie->damageFor(c.part), c.damage) << c.part;
}

}  // namespace
}  // namespace game
