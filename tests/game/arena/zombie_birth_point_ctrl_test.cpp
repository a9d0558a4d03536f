/*
 * A spawn point is driven by moving the player and stepping the game: it releases a zombie when
 * the player is more than 40 units away and no earlier zombie of its own is alive. The tests
 * change only the player's position and a zombie's life, then read the released total, the links
 * between point and zombie, and the zombies in the scene.
 */
#include "game/arena/zombie_birth_point_ctrl.h"

#include <gtest/gtest.h>

#include "game/arena/zombie_ctrl.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using test::kStep;
using zf::test::GameHarness;

// One spawn point of the real zombie template at the origin; the player on the x axis.
class BirthPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::loadArena(harness, R"([
            {"id": "Player", "tag": "Player", "position": [10, 0, 0]},
            {"id": "Point", "rotation": [0, 90, 0], "components": [{"type": "ZombieBirthPointCtrl",
                "fields": {"plintZombie": {"template": "arena_zombie"}}}]}
        ])"));
        point = harness.scene().findComponent<ZombieBirthPointCtrl>();
        player = harness.scene().findAny("Player");
    }
    std::vector<ZombieCtrl*> zombies() { return harness.scene().findAllComponents<ZombieCtrl>(); }
    // Dead zombies stay in the scene and are still found by zombies(), so they are left out here.
    int liveZombies() {
        int n = 0;
        for (ZombieCtrl* z : zombies()) n += z->isDead ? 0 : 1;
        return n;
    }

    GameHarness harness;
    ZombieBirthPointCtrl* point = nullptr;
    zf::SceneObject* player = nullptr;
};

TEST_F(BirthPointTest, ReleasesOnlyWhileThePlayerIsBeyondFortyUnits) {
    struct Case {
        float x;
        int released;
    };
    // The cases share one scene and released() is a running total, so the releasing case has to
    // come last. Exactly 40 units is still too near.
    for (Case c : {Case{10.0f, 0}, Case{40.0f, 0}, Case{40.01f, 1}}) {
        player->setPosition({c.x, 0.0f, 0.0f});
        harness.step(1, kStep);
        EXPECT_EQ(point->released(), c.released) << "player at " << c.x;
    }
    ZombieCtrl* zombie = zombies().front();
    EXPECT_EQ(zombie->createPoint.get(), &point->object());
    EXPECT_EQ(point->clone.get(), zombie->object().get<zf::RigidBody>());
    EXPECT_FALSE(point->myZombieIsDead);
    EXPECT_EQ(zombie->object().position(), zf::Vec3(0.0f));
    EXPECT_GT(glm::dot(zombie->object().forward(), zf::Vec3(1, 0, 0)), 0.999f) << "with the point's rotation";
    EXPECT_EQ(zombie->object().tag(), "Zombie");
}

TEST_F(BirthPointTest, KeepsAtMostOneLiveZombieAndRefillsOnlyWhenThePlayerIsFarAgain) {
    player->setPosition({60.0f, 0.0f, 0.0f});
    harness.step(30, kStep);
    EXPECT_EQ(point->released(), 1);
    EXPECT_EQ(liveZombies(), 1);

    // Killed while the player stands near: no new one.
    player->setPosition({20.0f, 0.0f, 0.0f});
    // Life 0 takes effect in the steps that follow, when the zombie marks itself dead and its
    // point learns of it. At 20 units the player then holds back the refill.
    zombies().front()->life = 0;
    harness.step(30, kStep);
    EXPECT_TRUE(point->myZombieIsDead);
    EXPECT_EQ(point->released(), 1);
    EXPECT_EQ(liveZombies(), 0);

    // The player is now 45 units off along z with x at 0, so the rule has to measure distance and
    // not x alone.
    player->setPosition({0.0f, 0.0f, -45.0f});
    harness.step(1, kStep);
    EXPECT_EQ(point->released(), 2);
    EXPECT_EQ(liveZombies(), 1);
    EXPECT_EQ(zombies().size(), 2u) << "the dead one stays";
    // The player stays far away, so only the living second zombie keeps the total at 2.
    harness.step(30, kStep);
    EXPECT_EQ(point->released(), 2);
}

}  // namespace
}  // namespace game
