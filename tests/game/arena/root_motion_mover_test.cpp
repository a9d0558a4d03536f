// The real zombie template walking by its clips' root motion among walls, cover and the player.
#include "game/arena/root_motion_mover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/capsule_mover.h"
#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr float kZombieRadius = 0.3f;
constexpr float kPlayerRadius = 0.35f;
constexpr float kSkin = 0.08f;

// A floor with its top at y = 0, a player standing at the origin (its mover as in the arena:
// it meets every layer but the zombies' limbs, 9), and `more` objects.
std::string yardWith(const std::string& more) {
    return R"([
        {"id": "Player", "tag": "Player", "components": [
            {"type": "CapsuleMover", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8, "layerMask": -513}}]},
        {"id": "Floor", "position": [0, -1, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [60, 1, 60]}}]})" +
           more + "]";
}

// A box across the zombie's way whose near face (seen from +z) is at z = 5.5.
std::string barrier(float height) {
    const std::string h = std::to_string(height);
    return R"(, {"id": "Barrier", "position": [0, 0, 5], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, )" +
           std::to_string(height * 0.5f) + R"(, 0], "size": [8, )" + h + R"(, 1]}}]})";
}

constexpr const char* kZombieAt10 = R"(, {"id": "z", "template": "arena_zombie", "position": [0, 0, 10]})";

TEST(RootMotionMover, AWalkingZombieStopsAtWallsAndCoverButNotAtItsOwnLimbs) {
    struct Case {
        const char* what;
        std::string barrier;
        float stopsAtZ;  // where its feet come to rest
        bool attacks;
    };
    const Case cases[] = {
        {"a wall", barrier(3.0f), 5.5f + kZombieRadius + kSkin, false},
        {"low cover", barrier(1.2f), 5.5f + kZombieRadius + kSkin, false},
        // In the open it goes on until the attack rule holds it, a little inside 1.3 units
        // (the blend into the attack still walks), and well short of the player's capsule.
        {"the open yard", "", 1.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        ASSERT_NE(test::loadArena(h, yardWith(c.barrier + kZombieAt10)), nullptr);
        auto* zombie = h.scene().findComponent<ZombieCtrl>();
        ASSERT_NE(zombie, nullptr);
        h.run(8.0);
        const zf::Vec3 feet = zombie->object().position();
        EXPECT_NEAR(feet.x, 0.0f, 1e-3f);
        EXPECT_NEAR(feet.y, 0.0f, 1e-3f) << "it neither sinks nor climbs";
        EXPECT_NEAR(feet.z, c.stopsAtZ, c.attacks ? 0.15f : 0.01f);
        EXPECT_GT(feet.z, kZombieRadius + kPlayerRadius);
        EXPECT_EQ(zombie->isAtking, c.attacks);
        EXPECT_EQ(zombie->anim->currentState().name, c.attacks ? "Attack" : "Walk")
            << "stopped by a wall it keeps walking into it";
    }
}

TEST(RootMotionMover, AZombieSlidesAlongAWallItMeetsAtAnAngleAndGoesRoundItsEnd) {
    GameHarness h;
    // The wall covers x from 1.5 to 9.5 and z from 4.5 to 5.5; the zombie comes at the player
    // across it, meets it at a slant, and slides toward its end at x = 1.5.
    ASSERT_NE(test::loadArena(h, yardWith(R"(, {"id": "Wall", "position": [5.5, 0, 5], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 1.5, 0], "size": [8, 3, 1]}}]},
        {"id": "z", "template": "arena_zombie", "position": [6, 0, 10]})")),
              nullptr);
    auto* zombie = h.scene().findComponent<ZombieCtrl>();
    ASSERT_NE(zombie, nullptr);
    float closest = 100.0f;  // to the wall's footprint, from the zombie's middle
    bool slid = false;       // along the face, a skin away from it
    const bool reached = h.runUntil(
        [&] {
            const zf::Vec3 p = zombie->object().position();
            const float dx = std::max({1.5f - p.x, 0.0f, p.x - 9.5f});
            const float dz = std::max({4.5f - p.z, 0.0f, p.z - 5.5f});
            closest = std::min(closest, std::hypot(dx, dz));
            slid = slid || (p.x > 2.0f && p.z < 5.5f + kZombieRadius + kSkin + 0.01f);
            return zombie->isAtking;
        },
        20.0);
    EXPECT_TRUE(reached) << "it went round the wall's end and on to the player";
    EXPECT_TRUE(slid);
    // Grazing the corner on its way round, the capsule may dip a few millimetres into it.
    EXPECT_GT(closest, kZombieRadius - 0.01f) << "it never walked into the wall";
    EXPECT_LT(zombie->object().position().z, 4.5f);
}

TEST(RootMotionMover, ThePlayerWalkingIntoAZombieStopsAtItsCapsule) {
    GameHarness h;
    ASSERT_NE(test::loadArena(h, R"([
        {"id": "Player", "tag": "Player", "components": [{"type": "FPSPlayerCtrl"},
            {"type": "CapsuleMover", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8, "layerMask": -513}}]},
        {"id": "Floor", "position": [0, -1, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [60, 1, 60]}}]},
        {"id": "z", "template": "arena_zombie", "position": [0, 0, 3],
         "overrides": {"zombie": {"AnimationStateMachine": {"applyRootMotion": false}}}}
    ])"),
              nullptr);
    h.input().setAxis("Vertical", 1.0f);
    h.run(3.0);
    const float gap = 3.0f - h.scene().findAny("Player")->position().z;
    // The player's mover, like the arena's, passes through zombie limbs (a swiping hand would
    // shove it, a body lying on the floor would trip it), so the capsule is all that holds it.
    EXPECT_NEAR(gap, kZombieRadius + kPlayerRadius + kSkin, 0.02f);
}

}  // namespace
}  // namespace game
