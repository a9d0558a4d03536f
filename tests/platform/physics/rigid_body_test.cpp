/*
 * Tests how rigid bodies move and how they stay in line with their scene objects. The usual
 * pattern is to make a body, change its fields or queue a force or move, run fixed steps of kStep
 * seconds, then read the velocity and the object's position. Forces and moves take effect in the
 * next step, so a check made before stepping sees the old state. Expected values are worked out
 * from the step length rather than from continuous motion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/physics/physics_test_scene.h"
#include "tests/support/log_capture.h"

namespace zf::test {
namespace {

class RigidBodyTest : public PhysicsTestScene, public ::testing::Test {
protected:
    // A 1 m sphere body of `mass` kg at `position`, without gravity unless asked.
    RigidBody& ball(Vec3 position, float mass = 1.0f, bool gravity = false, const std::string& name = "ball") {
        // The fields are written after the component has been added, so the simulation has to take
        // them up later than that.
        auto& body = sphere(name, position, 0.5f).add<RigidBody>();
        body.mass = mass;
        body.useGravity = gravity;
        return body;
    }
};

TEST_F(RigidBodyTest, FallsUnderGravityAndTheObjectFollows) {
    RigidBody& body = ball({0, 100, 0}, 1.0f, true);
    steps(50);  // one second
    // Bullet integrates velocity first: after n steps the fall is g dt² n(n+1)/2.
    float fall = 9.81f * kStep * kStep * 50 * 51 / 2;
    EXPECT_NEAR(body.object().position().y, 100.0f - fall, 1e-3f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(body.object().position().x, 0.0f);
}

TEST_F(RigidBodyTest, WithoutGravityItKeepsItsVelocity) {
    RigidBody& body = ball({0, 0, 0});
    body.setVelocity({1, 0, 0});
    steps(50);
    // 50 steps of 0.02 s at 1 m/s make 1 m, which also requires that a new body has no noticeable
    // drag.
    EXPECT_NEAR(body.object().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.object().position().y, 0.0f, 1e-6f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on 2 kg
};

TEST_F(RigidBodyTest, ForceModesScaleByMassAndTimeAsNamed) {
    // For 10 units on 2 kg over 0.02 s the speeds are 0.1, 0.2, 5 and 10 m/s: Force uses mass and
    // time, Acceleration only time, Impulse only mass, and VelocityChange neither.
    const std::vector<ForceCase> cases{
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsTestScene s;
        auto& body = s.sphere("ball", {0, 0, 0}, 0.5f).add<RigidBody>();
        body.mass = 2.0f;
        body.useGravity = false;
        body.addForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body.velocity().x, 0.0f) << "forces wait for the step";
        s.steps(1);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
        // A second step without a new call must add nothing, which shows that the queued force was
        // used up.
        s.steps(1);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << "a force acts for one step only";
    }
}

TEST_F(RigidBodyTest, RelativeForcesFollowTheBodysAxes) {
    RigidBody& body = ball({0, 0, 0});
    body.object().setEulerAngles({0, 90, 0});  // local forward is world +x
    body.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidBodyTest, ConstraintsFreezeAxes) {
    RigidBody& body = ball({0, 0, 0});
    // Any angular drag would take a little off the spin of 5 checked at the end.
    body.angularDrag = 0.0f;
    body.constraints = kFreezePositionX | kFreezeRotation;
    body.addForce({2, 3, 0}, ForceMode::VelocityChange);
    body.addTorque({0, 5, 0}, ForceMode::VelocityChange);
    steps(10);
    EXPECT_EQ(body.object().position().x, 0.0f);
    // 3 m/s over 10 steps of 0.02 s gives 0.6 m; only x is frozen, so y moves freely.
    EXPECT_NEAR(body.object().position().y, 3.0f * 10 * kStep, 1e-4f);
    EXPECT_EQ(body.angularVelocity(), Vec3(0.0f));
    body.constraints = kFreezeNone;
    // The torque given while frozen must be gone: if it had been kept, the spin would come out at
    // 10 instead of 5.
    body.addTorque({0, 5, 0}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 5.0f, 1e-3f);
}

TEST_F(RigidBodyTest, GravitySwitchedWhileRunningTakesEffectAtTheNextStep) {
    RigidBody& body = ball({0, 100, 0});
    steps(10);
    EXPECT_EQ(body.object().position().y, 100.0f);
    body.useGravity = true;
    steps(10);
    float y = body.object().position().y;
    EXPECT_LT(y, 100.0f);
    // Ten steps of gravity give 9.81 * 0.2 = 1.962 m/s.
    EXPECT_NEAR(body.velocity().y, -9.81f * 10 * kStep, 1e-3f);
    body.useGravity = false;
    Vec3 v = body.velocity();
    steps(10);
    EXPECT_NEAR(body.velocity().y, v.y, 1e-4f) << "off again: it keeps its speed and gains none";
}

TEST_F(RigidBodyTest, ABodyFrozenWhileMovingStaysWhereItWas) {
    RigidBody& body = ball({0, 0, 0});
    body.angularDrag = 0.0f;
    body.setVelocity({1, 0, 0});
    body.setAngularVelocity({0, 2, 0});
    steps(5);
    Vec3 held = body.object().position();
    Quat heldRotation = body.object().rotation();
    body.constraints = kFreezeAll;
    steps(20);
    EXPECT_EQ(body.object().position(), held);
    // q and -q are the same rotation, so only the size of the dot product matters.
    EXPECT_NEAR(std::abs(glm::dot(body.object().rotation(), heldRotation)), 1.0f, 1e-6f);
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    body.constraints = kFreezeNone;
    steps(5);
    EXPECT_EQ(body.object().position(), held) << "unfrozen, it does not pick up the old speed again";
}

struct BlastCase {
    Vec3 at;
    // Along the line from the blast to the body; 0 means that the body is out of reach.
    float expectedSpeed;  // for a 10 m/s blast of radius 4 at the origin
};

TEST_F(RigidBodyTest, ExplosionsPushAwayAndFallOffLinearlyToTheRadius) {
    // The speed is 10 * (1 - d / 4), with d measured to the body's centre and not to its surface:
    // d = 1 gives 7.5, d = 3 gives 2.5, and 4.5 is past the radius.
    const std::vector<BlastCase> cases{
        {{1, 0, 0}, 7.5f}, {{0, 0, -2}, 5.0f}, {{0, 3, 0}, 2.5f}, {{4.5f, 0, 0}, 0.0f}, {{0, 0, 0}, 10.0f}};
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.expectedSpeed);
        PhysicsTestScene s;
        auto& body = s.sphere("ball", c.at, 0.5f).add<RigidBody>();
        body.useGravity = false;
        body.addExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
        s.steps(1);
        Vec3 v = body.velocity();
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f);
        // A body exactly at the blast's centre has no direction away from it; it is expected to go
        // straight up at full speed.
        Vec3 away = glm::length(c.at) > 0 ? glm::normalize(c.at) : kUp;
        // A velocity of zero cannot be normalized, so the direction is checked only where a push
        // is expected.
        if (c.expectedSpeed > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(v), away), 1.0f, 1e-4f);
        }
    }
}

TEST_F(RigidBodyTest, TheUpwardsModifierLiftsBodiesLevelWithTheBlast) {
    RigidBody& body = ball({2, 0, 0});
    // A radius of 0 means unlimited reach at full strength. The modifier lowers the centre to (0,
    // -2, 0), so the push runs along (2, 2, 0), about 7.07 m/s on each axis.
    body.addExplosionForce(10.0f, {0, 0, 0}, 0.0f, 2.0f, ForceMode::VelocityChange);
    steps(1);
    Vec3 v = body.velocity();
    EXPECT_NEAR(glm::length(v), 10.0f, 1e-3f) << "no radius: no falloff";
    EXPECT_NEAR(v.x, v.y, 1e-3f) << "the centre seems 2 m below: the push is 45 degrees up";
}

TEST_F(RigidBodyTest, MoveToPlacesADynamicBodyAndKeepsItsVelocity) {
    RigidBody& body = ball({0, 0, 0});
    body.setVelocity({1, 0, 0});
    body.moveTo({5, 2, 0});
    EXPECT_EQ(body.object().position(), Vec3(0.0f)) << "the move waits for the step";
    steps(1);
    // The step first places the body at 5 and then still moves it by its own velocity, 1 * 0.02 m
    // further.
    EXPECT_NEAR(body.object().position().x, 5.0f + kStep, 1e-4f);
    EXPECT_NEAR(body.object().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidBodyTest, GameCodeMovingTheObjectTeleportsTheBody) {
    RigidBody& body = ball({0, 0, 0});
    // Lets the body run once, so the new position is set on a body that is already being
    // simulated.
    steps(1);
    body.object().setPosition({0, 0, 7});
    steps(1);
    EXPECT_NEAR(body.object().position().z, 7.0f, 1e-5f);
    // Checks the body's own position too, not just the object's, so both sides must have taken the
    // move.
    EXPECT_NEAR(body.centerOfMass().z, 7.0f, 1e-5f);
}

TEST_F(RigidBodyTest, AKinematicBodyMovesWhereToldAndPushesDynamicOnes) {
    SceneObject& door = box("door", {0, 0, 0}, {1, 2, 2});
    auto& kinematic = door.add<RigidBody>();
    kinematic.isKinematic = true;
    // The ball starts just touching the door: the door's face and the ball's near side are both at
    // x = 0.5.
    RigidBody& crate = ball({1.0f, 0, 0}, 1.0f, false, "crate");
    steps(1);
    for (int i = 1; i <= 25; ++i) {
        // 0.04 m per step is 2 m/s. The door ends at x = 1 with its face at 1.5, so a ball of
        // radius 0.5 must be near x = 2; the limit of 1.9 below leaves room for slight overlap.
        kinematic.moveTo({i * 0.04f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(door.position().x, 1.0f, 1e-5f);
    EXPECT_GT(crate.object().position().x, 1.9f) << "pushed out of the door's way";
    EXPECT_GT(crate.velocity().x, 0.5f);
    kinematic.addForce({100, 0, 0}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(door.position().x, 1.0f, 1e-5f) << "forces do not move kinematic bodies";
}

TEST_F(RigidBodyTest, ACapsuleWithACentreOffsetRestsWithItsObjectOnTheGround) {
    floor();
    SceneObject& zombie = object("zombie");
    zombie.setPosition({0, 0.5f, 0});
    auto& capsule = zombie.add<CapsuleCollider>();
    // Half the height, so the capsule's lowest point is the object's own position and a resting
    // object ends at y = 0.
    capsule.center = {0, 0.9f, 0};
    capsule.height = 1.8f;
    capsule.radius = 0.3f;
    auto& body = zombie.add<RigidBody>();
    body.constraints = kFreezeRotation;
    body.mass = 70.0f;
    // Two seconds, well over the third of a second the 0.5 m drop takes, so the body has time to
    // settle.
    steps(100);
    EXPECT_NEAR(zombie.position().y, 0.0f, 0.02f);
    EXPECT_NEAR(body.centerOfMass().y, 0.9f, 0.02f);
    EXPECT_NEAR(glm::length(zombie.up() - kUp), 0.0f, 1e-4f) << "frozen rotation keeps it upright";
}

TEST_F(RigidBodyTest, BadMassIsReportedOnceAndReplaced) {
    LogCapture logs;
    RigidBody& body = ball({0, 0, 0});
    body.mass = -3.0f;
    // VelocityChange does not depend on mass, so the expected speed holds whatever value replaces
    // the bad one.
    body.addForce({1, 0, 0}, ForceMode::VelocityChange);
    // Several steps, so that an error repeated on each of them would show up in the count.
    steps(3);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << "still simulated";
    // Must stop the test on failure, because the first entry is read next.
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("RigidBody on 'ball': mass is -3"), std::string::npos) << logs.errors()[0];
}

TEST_F(RigidBodyTest, CollidersLeftWithoutTheirBodyStayWhereTheyAre) {
    RigidBody& body = ball({0, 5, 0}, 1.0f, true);
    steps(10);
    float y = body.object().position().y;
    Collider& c = *body.object().get<SphereCollider>();
    // Switching the body off detaches the collider but leaves it in the world: the object stops
    // falling, and the ray below still hits it at the height it had reached.
    body.setEnabled(false);
    EXPECT_EQ(c.attachedBody(), nullptr);
    steps(10);
    EXPECT_EQ(body.object().position().y, y);
    RayHit hit;
    EXPECT_TRUE(physics().rayCast({0, y, -5}, {0, 0, 1}, 10.0f, kAllLayers, hit));
    body.setEnabled(true);
    steps(10);
    EXPECT_LT(body.object().position().y, y) << "falls on, with the speed it had";
}

}  // namespace
}  // namespace zf::test
