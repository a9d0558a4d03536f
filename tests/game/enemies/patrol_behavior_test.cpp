/*
 * Steps real zombies frame by frame and checks how they walk their circuit, stop at points, follow
 * terrain and give way to the chase. Each test builds a zombie through ZombieRig, adds patrol
 * points, advances the GameHarness and reads the state back from the components. PatrolTest keeps
 * the player far off so that the patrol stays in charge. The terrain and activation tests build
 * their own harness, because they need other ground or a player at a chosen distance.
 */
#include "game/enemies/patrol_behavior.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/zombie_rig.h"

namespace game {
namespace {

using test::Zombie;
using test::ZombieRig;
using zf::test::GameHarness;

using test::kFrame;

// A patrolling zombie on a flat floor with its circuit.
class PatrolTest : public ::testing::Test {
protected:
    void SetUp() override { rig.floor(); }

    // Adds the points after the zombie is built but before the first step, so the patrol sees the
    // full circuit in its first frame. The list holds pointers to scene objects, so the points
    // live as long as the scene.
    Zombie walker(zf::Vec3 at, std::vector<zf::Vec3> points) {
        Zombie z = rig.zombie(at, /*chasing=*/false);
        rig.player->setPosition({0.0f, 0.0f, 500.0f});  // far from everything
        for (zf::Vec3 p : points) z.patrol->patrolPoints.push_back(&rig.point(p));
        return z;
    }

    // Must stay declared before rig, which takes a reference to it and creates its scene in its
    // constructor.
    GameHarness harness;
    ZombieRig rig{harness};
};

TEST_F(PatrolTest, AOnePointCircuitStopsAndStartsAgainOnThePoint) {
    Zombie z = walker({8.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 0.0f}});
    // The 3 units take about 1.5 seconds, so the limit of 5 leaves ample room.
    ASSERT_TRUE(harness.runUntil([&] { return z.patrol->patrolBehaviorState == PatrolBehaviorState::WaitingForNextMove; }, 5.0));
    // Walked from 8 to within 5 at 2 units a second.
    EXPECT_NEAR(z.root->position().x, 5.0f, 0.1f);
    EXPECT_TRUE(z.clips->isPlaying("idle"));
    const float firstStop = z.patrol->timeToWaitBeforeNextMove;
    // The lower bound lets one frame's time be gone from a 2 second stop by the time the state is
    // seen.
    EXPECT_GE(firstStop, 2.0f - kFrame);
    EXPECT_LE(firstStop, 5.0f);

    // The stop runs out, the same point is chosen, and it is reached at once.
    ASSERT_TRUE(harness.runUntil([&] { return z.patrol->patrolBehaviorState == PatrolBehaviorState::MovingToNextPatrolPoint; }, 6.0));
    EXPECT_EQ(z.patrol->patrolPointIndex, 0);
    harness.step(1, kFrame);
    EXPECT_EQ(z.patrol->patrolBehaviorState, PatrolBehaviorState::WaitingForNextMove);
    EXPECT_NE(z.patrol->timeToWaitBeforeNextMove, firstStop) << "a fresh stop time";
    EXPECT_LT(zf::distance(z.root->position(), {0.0f, 0.0f, 0.0f}), 5.0f);
}

TEST_F(PatrolTest, APointWithinFiveUnitsIsReachedInTheFirstFrameOfTheLeg) {
    // The start is 3 units from the first point and 37 from the second, so only the first can
    // count as reached.
    Zombie z = walker({3.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}});
    harness.step(1, kFrame);
    EXPECT_EQ(z.patrol->patrolBehaviorState, PatrolBehaviorState::WaitingForNextMove);
    EXPECT_EQ(z.patrol->patrolPointIndex, 0);
}

TEST_F(PatrolTest, TheCircuitGoesRoundInOrder) {
    Zombie z = walker({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 12.0f}});
    // Equal limits fix each stop at 0.1 seconds. With an arrival radius of 5 the legs are about 7,
    // 8 and 7.5 units, some 11 seconds at 2 units a second, well inside the limit of 30.
    z.patrol->delayAtPatrolPointMin = z.patrol->delayAtPatrolPointMax = 0.1f;
    std::vector<int> visited;
    harness.runUntil(
        [&] {
            // The predicate runs repeatedly during one stop, so an index is recorded only when it
            // differs from the last one.
            if (z.patrol->patrolBehaviorState == PatrolBehaviorState::WaitingForNextMove &&
                (visited.empty() || visited.back() != z.patrol->patrolPointIndex))
                visited.push_back(z.patrol->patrolPointIndex);
            return visited.size() >= 4;
        },
        30.0);
    // The fourth entry shows the wrap from the last point to the first. A timeout also fails here,
    // as a shorter list.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(PatrolTest, StandingOnItsPointKeepsItsRotation) {
    Zombie z = walker({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 0.0f}});
    z.root->setEulerAngles({0.0f, 45.0f, 0.0f});
    const zf::Quat before = z.root->rotation();
    harness.step(1, kFrame);
    const zf::Quat after = z.root->rotation();
    // The zombie stands exactly on its target, so the direction to it has zero length, and
    // normalising that would give NaN.
    EXPECT_TRUE(std::isfinite(after.w) && std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(before, after)), 1.0f, 1e-5f);
}

TEST_F(PatrolTest, EmptyListsAreReportedAndStandStill) {
    Zombie z = rig.zombie({5.0f, 0.0f, 0.0f}, /*chasing=*/false);
    z.patrol->patrolWalkAnimationList.clear();
    harness.step(1, kFrame);
    // Ends the test unless there are exactly two errors, because the checks below index entries 0
    // and 1.
    ASSERT_EQ(harness.logs().errors().size(), 2u);
    EXPECT_NE(harness.logs().errors()[0].find("patrolPoints is empty"), std::string::npos);
    EXPECT_NE(harness.logs().errors()[1].find("patrolWalkAnimationList is empty"), std::string::npos);
    EXPECT_NE(harness.logs().errors()[0].find("'Zombie'"), std::string::npos);
}

// A hill: the destination lies above the zombie, so its forward tilts up, yet every frame ends
// with its feet on the ground.
TEST(PatrolTerrain, TheFeetStayOnTheGroundWhileTheForwardTilts) {
    GameHarness harness;
    ZombieRig rig(harness);
    // 3 x 3 samples over 100 x 100 with a peak of 10 in the middle (the world origin).
    zf::Terrain& ground = rig.floor({0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 10.0f);
    // Starts at y 30, well above the slope, so the first frame already has to bring the feet down
    // to the ground.
    Zombie z = rig.zombie({20.0f, 30.0f, 0.0f}, /*chasing=*/false);
    rig.player->setPosition({0.0f, 0.0f, 500.0f});
    z.patrol->patrolPoints.push_back(&rig.point({0.0f, 10.0f, 0.0f}));
    for (int i = 0; i < 30; ++i) {
        harness.step(1, kFrame);
        const zf::Vec3 p = z.root->position();
        ASSERT_NEAR(p.y, ground.sampleHeight(p), 1e-4f) << "frame " << i;
    }
    EXPECT_GT(z.root->forward().y, 0.05f);
    EXPECT_LT(z.root->position().x, 20.0f);
}

TEST(PatrolActivation, ThePlayerWithinTheDistanceSwitchesTheChaseOn) {
    struct Case {
        float distance;
        bool activates;
    };
    const std::vector<Case> cases{{9.0f, true}, {10.0f, true}, {10.01f, false}, {30.0f, false}};
    // Each distance gets a new harness because activation is one way: a zombie reused from an
    // earlier case would still be chasing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        GameHarness harness;
        ZombieRig rig(harness);
        // No floor is built here, so the zombie gets no rigid body that could fall and change the
        // measured distance.
        Zombie z = rig.zombie({0.0f, 0.0f, 0.0f}, /*chasing=*/false, /*withBody=*/false);
        z.patrol->patrolPoints.push_back(&rig.point({0.0f, 0.0f, 0.0f}));
        z.patrol->patrolWalkSpeed = 0.0f;  // measured where it stands
        rig.player->setPosition({0.0f, 0.0f, c.distance});
        harness.step(1, kFrame);
        EXPECT_EQ(z.patrol->isEnabled(), !c.activates);
        EXPECT_EQ(z.ai->isEnabled(), c.activates);
    }
}

TEST(PatrolActivation, LeavingTheRangeDoesNotBringThePatrolBack) {
    GameHarness harness;
    ZombieRig rig(harness);
    Zombie z = rig.zombie({0.0f, 0.0f, 0.0f}, /*chasing=*/false, /*withBody=*/false);
    z.patrol->patrolPoints.push_back(&rig.point({0.0f, 0.0f, 0.0f}));
    rig.player->setPosition({0.0f, 0.0f, 5.0f});
    harness.step(1, kFrame);
    rig.player->setPosition({0.0f, 0.0f, 200.0f});
    harness.run(1.0);
    EXPECT_FALSE(z.patrol->isEnabled());
    EXPECT_TRUE(z.ai->isEnabled());
    // The switch keeps re-enabling the AI while in range (until the body turns both off).
    rig.player->setPosition({0.0f, 0.0f, 5.0f});
    z.ai->setEnabled(false);
    harness.step(1, kFrame);
    EXPECT_TRUE(z.ai->isEnabled());
}

}  // namespace
}  // namespace game
