#include "game/enemies/marine_troop_hit_down_to_run.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/game_play.h"
#include "tests/game/enemies/zombie_rig.h"

namespace game {
namespace {

using test::Zombie;
using test::ZombieRig;
using zf::test::GameHarness;

using test::kFrame;

// One frame of a chasing zombie that has had its first contact, for each situation the frame
// step tells apart.
TEST(ChaseFrame, EachSituationTakesItsStep) {
    struct Case {
        const char* name;
        float distance;
        bool paused = false;
        bool heldBack = false;    // another enemy's first contact is being held
        int activation = 60;      // zombieActivationDistance
        bool attackPlays = false;
        bool runPlays = false;
        bool drains = false;
        int constraints = zf::kFreezeRotation;  // what the body is left with
    };
    const std::vector<Case> cases{
        {"inside reach", 1.0f, false, false, 60, true, false, true, zf::kFreezeAll},
        // The clip choice keeps running (not closer than reach) while the attack routine fades the
        // attack clip in on the model: both play this frame.
        {"exactly at reach", 2.0f, false, false, 60, true, true, true, zf::kFreezeAll},
        {"beyond reach", 6.0f, false, false, 60, false, true, false, zf::kFreezeNone},
        {"paused in reach", 1.0f, true, false, 60, true, false, false, zf::kFreezeRotation},
        {"player beyond activation", 6.0f, false, false, 5, false, true, false, zf::kFreezeAll},
        {"held back by another's contact", 6.0f, false, true, 60, false, true, false, zf::kFreezeRotation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness harness;
        ZombieRig rig(harness);
        rig.floor();
        Zombie z = rig.zombie({c.distance, 0.0f, 0.0f});
        z.ai->isEnemyReloadComplete = true;
        z.ai->zombieActivationDistance = c.activation;
        GamePlay::isPause = c.paused;
        MarineTroopHitDownToRun::isEnemyHitDown = c.heldBack;

        harness.step(1, kFrame);

        EXPECT_EQ(z.clips->isPlaying("attack"), c.attackPlays);
        EXPECT_EQ(z.clips->isPlaying("run"), c.runPlays);
        const float drained = 100.0f - GamePlay::playerHealth;
        EXPECT_NEAR(drained, c.drains ? 2.0f * kFrame * 5.0f : 0.0f, 1e-4f);
        EXPECT_EQ(MarineTroopHitDownToRun::isAttacked, c.drains);
        EXPECT_EQ(harness.sounds().count("zombie_attack"), c.drains ? 2 : 0);
        EXPECT_EQ(z.rigid->constraints, c.constraints);
        // Only the attack holds the speed at 0.
        EXPECT_FLOAT_EQ(z.ai->localSpeed, c.drains ? 0.0f : 5.0f);
    }
}

// The first enemy to reach the player stops for one frame; from the next it attacks, and for
// 2 s no enemy outside reach runs its chase step.
TEST(ChaseFirstContact, HoldsEveryChaseForTwoSeconds) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    Zombie first = rig.zombie({1.0f, 0.0f, 0.0f});
    Zombie other = rig.zombie({-20.0f, 0.0f, 0.0f});

    harness.step(1, kFrame);
    EXPECT_TRUE(MarineTroopHitDownToRun::isEnemyHitDown);
    EXPECT_TRUE(first.ai->isEnemyReloadComplete);
    EXPECT_FALSE(other.ai->isEnemyReloadComplete);
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 100.0f) << "the contact frame drains nothing";
    EXPECT_EQ(first.rigid->constraints, zf::kFreezeAll);

    // A chase step would free the body; while the hold lasts it stays as it is.
    other.rigid->constraints = zf::kFreezeAll;
    harness.step(1, kFrame);
    EXPECT_LT(GamePlay::playerHealth, 100.0f) << "the first enemy attacks from the next frame";
    harness.run(1.9 - 2 * kFrame);
    EXPECT_TRUE(MarineTroopHitDownToRun::isEnemyHitDown);
    EXPECT_EQ(other.rigid->constraints, zf::kFreezeAll);
    EXPECT_GT(zf::distance(other.root->position(), rig.player->position()), 2.0f);

    harness.run(0.2);
    EXPECT_FALSE(MarineTroopHitDownToRun::isEnemyHitDown);
    EXPECT_EQ(other.rigid->constraints, zf::kFreezeNone) << "the chase is back";
}

TEST(ChaseDrain, FiveTimesTheFactorPerSecondAtAnyFrameRate) {
    struct Case {
        float fps;
        int enemies;
        float lost;
    };
    const std::vector<Case> cases{{30.0f, 1, 10.0f}, {60.0f, 1, 10.0f}, {60.0f, 2, 20.0f}, {30.0f, 2, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.enemies) + " enemies");
        GameHarness harness;
        ZombieRig rig(harness);
        rig.floor();
        for (int i = 0; i < c.enemies; ++i) {
            Zombie z = rig.zombie({i == 0 ? 1.0f : -1.0f, 0.0f, 0.0f});
            z.ai->isEnemyReloadComplete = true;
        }
        harness.run(1.0, 1.0f / c.fps);
        EXPECT_NEAR(100.0f - GamePlay::playerHealth, c.lost, 0.05f);
        EXPECT_TRUE(MarineTroopHitDownToRun::isAttacked);
    }
}

TEST(ChaseSound, TheAttackSoundRestsTwoSeconds) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    Zombie z = rig.zombie({1.0f, 0.0f, 0.0f});
    z.ai->isEnemyReloadComplete = true;
    harness.run(3.0);
    // Each sound is two starts at one moment: the one-shot object and the zombie's own source.
    EXPECT_EQ(harness.sounds().count("zombie_attack"), 4);
    EXPECT_EQ(harness.logs().count("invoke called"), 1);
}

TEST(ChaseHitReaction, HoldsTheChaseButNotTheClipChoiceMove) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    Zombie z = rig.zombie({8.0f, 0.0f, 0.0f});
    z.ai->isEnemyReloadComplete = true;
    harness.step(1, kFrame);
    z.clips->setLayer("hit1", 1);
    z.clips->play("hit1");
    z.rigid->constraints = zf::kFreezeAll;
    z.rigid->useGravity = false;
    const zf::Vec3 before = z.root->position();

    harness.step(3, kFrame);
    EXPECT_TRUE(z.rigid->useGravity);
    EXPECT_EQ(z.rigid->constraints, zf::kFreezeAll) << "the constraints stay as they were";
    EXPECT_LT(std::abs(z.root->position().x), std::abs(before.x)) << "the clip choice still moves it";
}

TEST(ChaseTurn, StandingOnThePlayerKeepsTheRotation) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    Zombie z = rig.zombie({0.0f, 0.0f, 0.0f});
    z.ai->isEnemyReloadComplete = true;
    z.root->setEulerAngles({0.0f, 30.0f, 0.0f});
    const zf::Quat before = z.root->rotation();
    harness.step(2, kFrame);
    const zf::Quat after = z.root->rotation();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z) && std::isfinite(after.w));
    EXPECT_NEAR(std::abs(glm::dot(before, after)), 1.0f, 1e-5f);
    EXPECT_LT(GamePlay::playerHealth, 100.0f);
}

TEST(ChaseTurn, OnlyEverYaws) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    Zombie z = rig.zombie({0.0f, 0.0f, 10.0f});
    rig.player->setPosition({6.0f, 8.0f, 0.0f});  // above and to the side
    harness.run(0.5);
    const zf::Vec3 forward = z.root->forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_GT(forward.x, 0.1f) << "it has turned toward the player";
}

// A level left within 2 s of a first contact takes the contact's delayed clear with it.
TEST(ChaseFirstContact, ALevelLeftDuringTheHoldDoesNotKeepTheFlag) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    rig.zombie({1.0f, 0.0f, 0.0f});
    harness.step(1, kFrame);
    ASSERT_TRUE(MarineTroopHitDownToRun::isEnemyHitDown);
    harness.emptyScene("next level", 3);
    EXPECT_FALSE(MarineTroopHitDownToRun::isEnemyHitDown);
}

TEST(ChaseDisabled, NeitherMovesNorDrains) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    Zombie near = rig.zombie({1.0f, 0.0f, 0.0f}, /*chasing=*/false);
    near.patrol->setEnabled(false);
    near.activation->setEnabled(false);
    harness.run(1.0);
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 100.0f);
    EXPECT_FALSE(MarineTroopHitDownToRun::isAttacked);
}

}  // namespace
}  // namespace game
