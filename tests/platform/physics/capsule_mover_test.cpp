/*
 * Moves a capsule through small physics scenes and checks where its feet end, whether it is
 * grounded and which sides it touched. simpleMove takes a speed and is called once per physics
 * step, while move takes a displacement, acts at once and returns the contact flags. Expected
 * positions follow from the radius of 0.5, the height of 2 and the skin, a gap kept to surfaces.
 * The fixture supplies a floor and a player; the slope and step tests build a scene of their own
 * for each case, so no case meets the geometry of another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "tests/platform/physics/physics_test_scene.h"

namespace zf::test {
namespace {

constexpr float kSkin = 0.08f;

// A floor with its top at y = 0 and a player capsule (radius 0.5, height 2) standing on it at
// the origin; the mover's object position is at its feet.
class CapsuleMoverTest : public PhysicsTestScene, public ::testing::Test {
protected:
    void SetUp() override {
        floor();
        player = &mover({0, kSkin, 0});
    }
    // Walks at `speed` (m/s) for `seconds`, one simple move each frame.
    void walk(Vec3 speed, float seconds) {
        // The division can land just under a whole number, and a plain cast would then lose a
        // step, so it is rounded.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            player->simpleMove(speed);
            steps(1);
        }
    }
    Vec3 feet() const { return player->object().position(); }
    CapsuleMover* player = nullptr;
};

TEST_F(CapsuleMoverTest, WalksOnFlatGroundAtTheSkinsHeight) {
    walk({2, 0, 0}, 1.0f);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(feet().x, 2.0f, 0.05f);
    EXPECT_NEAR(feet().y, kSkin, 0.01f);
    EXPECT_NEAR(player->velocity().x, 2.0f, 0.01f);
    EXPECT_TRUE(has(player->collisionFlags(), CollisionFlags::Below));
}

TEST_F(CapsuleMoverTest, FallsAndLands) {
    player->object().setPosition({0, 3, 0});
    player->simpleMove({0, 0, 0});
    EXPECT_FALSE(player->isGrounded());
    // The fall is nearly 3 m. At ordinary gravity 0.3 s gives about 3 m/s downward, and landing
    // takes a little under 0.8 s, so the second walk covers it.
    walk({0, 0, 0}, 0.3f);
    EXPECT_FALSE(player->isGrounded());
    EXPECT_LT(player->velocity().y, -2.0f);
    walk({0, 0, 0}, 0.8f);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(feet().y, kSkin, 0.01f);
    EXPECT_NEAR(player->velocity().y, 0.0f, 0.1f);
}

TEST_F(CapsuleMoverTest, WalkingOffALedgeFalls) {
    scene().find("floor")->setPosition({-49.5f, -0.5f, 0});  // the floor now ends at x = 0.5
    // The floor was moved through its scene object, so the physics side has to be told before the
    // next move tests against it.
    physics().syncTransforms();
    // This covers only 0.3 m, which keeps the centre over the floor; the second walk carries it
    // well past the edge.
    walk({3, 0, 0}, 0.1f);
    EXPECT_TRUE(player->isGrounded());
    walk({3, 0, 0}, 1.0f);
    EXPECT_FALSE(player->isGrounded());
    EXPECT_LT(feet().y, -1.0f);
}

struct SlopeCase {
    float degrees;
    bool climbs;
};

TEST_F(CapsuleMoverTest, ClimbsSlopesUpToTheLimitOnly) {
    const std::vector<SlopeCase> cases{{20, true}, {40, true}, {50, false}, {70, false}};
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
        PhysicsTestScene s;
        s.floor();
        // A ramp rising toward +x from x = 2, long enough to climb for a while.
        SceneObject& ramp = s.box("ramp", {0, 0, 0}, {20, 1, 6});
        float a = glm::radians(c.degrees);
        ramp.setEulerAngles({0, 0, c.degrees});
        // Puts the lower end of the ramp's top face at exactly (2, 0) for every angle, by adding
        // the turned half length 10 and half thickness 0.5. At 20 degrees the centre is at about
        // (11.57, 2.95).
        ramp.setPosition({2 + 10 * std::cos(a) + 0.5f * std::sin(a), 10 * std::sin(a) - 0.5f * std::cos(a), 0});
        CapsuleMover& m = s.mover({0, kSkin, 0});
        for (int i = 0; i < 150; ++i) {
            m.simpleMove({2, 0, 0});
            s.steps(1);
        }
        Vec3 at = m.object().position();
        if (c.climbs) {
            EXPECT_GT(at.y, 0.8f);
            EXPECT_TRUE(m.isGrounded());
        } else {
            // The capsule may ride up the foot of the ramp a little, but must not get past the
            // point where it begins.
            EXPECT_LT(at.y, 0.25f);
            EXPECT_LT(at.x, 2.0f);
        }
    }
}

struct StepCase {
    float height;
    bool climbs;
};

TEST_F(CapsuleMoverTest, StepsUpLedgesNoHigherThanTheStepOffset) {
    const std::vector<StepCase> cases{{0.1f, true}, {0.25f, true}, {0.4f, false}, {0.6f, false}};
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " m");
        PhysicsTestScene s;
        s.floor();
        // A platform from x = 1.5 on, c.height tall.
        s.box("step", {6.5f, c.height * 0.5f, 0}, {10, c.height, 6});
        CapsuleMover& m = s.mover({0, kSkin, 0});
        // The heights in the table are chosen around this value, 0.25 below and 0.4 above, so
        // another default would make the cases meaningless.
        ASSERT_FLOAT_EQ(m.stepOffset, 0.3f);
        for (int i = 0; i < 100; ++i) {
            m.simpleMove({2, 0, 0});
            s.steps(1);
        }
        Vec3 at = m.object().position();
        if (c.climbs) {
            EXPECT_NEAR(at.y, c.height + kSkin, 0.02f);
            EXPECT_GT(at.x, 3.0f);
        } else {
            EXPECT_NEAR(at.y, kSkin, 0.02f);
            // The step's face is at x = 1.5 and the capsule's radius is 0.5, so its centre can get
            // no further than 1.0.
            EXPECT_LE(at.x, 1.5f - 0.5f + 1e-3f);
            EXPECT_TRUE(has(m.collisionFlags(), CollisionFlags::Sides));
        }
        EXPECT_TRUE(m.isGrounded());
    }
}

TEST_F(CapsuleMoverTest, StopsUnderACeiling) {
    box("ceiling", {0, 3.0f, 0}, {10, 1, 10});  // underside at y = 2.5
    CollisionFlags flags = player->move({0, 2, 0});
    EXPECT_TRUE(has(flags, CollisionFlags::Above));
    // The feet therefore end near 0.42, although the move asked for a rise of 2.
    EXPECT_NEAR(feet().y + 2.0f, 2.5f - kSkin, 0.01f) << "the top of the capsule stops a skin short";
    EXPECT_FALSE(player->isGrounded());
}

TEST_F(CapsuleMoverTest, WallsStopItAndItSlidesAlongThem) {
    box("wall", {3, 1, 0}, {1, 2, 20});  // face at x = 2.5
    // A single move of 5 m would end beyond the wall, so the path must be tested and not just its
    // end. The centre stops at 2.5 - 0.5 - 0.08 = 1.92.
    CollisionFlags flags = player->move({5, 0, 0});
    EXPECT_TRUE(has(flags, CollisionFlags::Sides));
    EXPECT_NEAR(feet().x, 2.0f - kSkin, 0.01f);
    player->move({1, 0, 1});
    EXPECT_NEAR(feet().x, 2.0f - kSkin, 0.01f);
    EXPECT_NEAR(feet().z, 1.0f, 0.01f) << "the part along the wall is kept";
}

TEST_F(CapsuleMoverTest, MeetsOnlyCollidersOnTheLayersOfItsMask) {
    constexpr int kLimbs = 9;
    struct Case {
        const char* what;
        int wallLayer;
        bool stops;
    };
    // Every bit is set except bit 9, so the mover meets all layers but kLimbs.
    player->layerMask = static_cast<int>(~(1u << kLimbs));
    const std::vector<Case> cases{{"a wall on a layer of the mask", 0, true},
                                  {"a wall on a layer outside it", kLimbs, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->object().setPosition({0, kSkin, 0});
        SceneObject& wall = box(std::string("wall") + std::to_string(c.wallLayer), {3, 1, 0}, {1, 2, 20});
        wall.setLayer(c.wallLayer);
        // The wall's layer and the player's position were both changed by hand, so physics is
        // synchronised before the move.
        physics().syncTransforms();
        player->move({5, 0, 0});
        EXPECT_EQ(has(player->collisionFlags(), CollisionFlags::Sides), c.stops);
        EXPECT_NEAR(feet().x, c.stops ? 2.0f - kSkin : 5.0f, 0.01f);
        scene().destroy(wall);
        // The step follows the destroy so that the first wall is gone before the second case,
        // which expects a free path.
        steps(1);
    }
    // Nor does it push out of a collider outside the mask that it stands inside, as a character
    // stands inside its own limbs; it stays where it is.
    SceneObject& limb = box("limb", {0.2f, 1, 0}, {0.3f, 1, 0.3f});
    // The limb spans x from 0.05 to 0.35, well inside the capsule around the origin.
    limb.setLayer(kLimbs);
    player->object().setPosition({0, kSkin, 0});
    physics().syncTransforms();
    player->move({0, 0, 0});
    EXPECT_NEAR(feet().x, 0.0f, 1e-4f);
    limb.setLayer(0);
    // Even a move of zero resolves overlaps. The limb's near face is at 0.05, so a capsule of
    // radius 0.5 is clear of it at about -0.45.
    player->move({0, 0, 0});
    EXPECT_LT(feet().x, -0.2f) << "on a layer of the mask the same overlap pushes it out";
}

TEST_F(CapsuleMoverTest, CrouchingPassesUnderALowBeam) {
    box("beam", {3, 2.0f, 0}, {1, 1, 6});  // underside at y = 1.5
    player->move({5, 0, 0});
    EXPECT_LT(feet().x, 2.5f);
    // Height and centre change together: a centre at half the height keeps the bottom of the
    // capsule at the feet. The top is then near 1.28, below the beam's underside at 1.5.
    player->height = 1.2f;
    player->center = {0, 0.6f, 0};
    player->move({5, 0, 0});
    // The first move stopped at about 1.92, so a free move of 5 ends near 6.92.
    EXPECT_GT(feet().x, 6.5f) << "got past the beam";
}

TEST_F(CapsuleMoverTest, PushesOutOfGeometryItWasPlacedInside) {
    box("crate", {0.6f, 1, 0}, {1, 2, 1});  // overlaps the capsule by 0.4 m
    player->move({0, 0, 0});
    // The crate's near face is at 0.6 - 0.5 = 0.1, and the radius takes the centre back to -0.4 or
    // further.
    EXPECT_LT(feet().x, 0.6f - 0.5f - 0.5f + 1e-3f);
}

TEST(CapsuleMoverOnTerrain, FollowsGentleHillsStayingGrounded) {
    PhysicsTestScene s;
    SceneObject& ground = s.object("ground");
    // The terrain extends from its object toward +x and +z, so this offset puts the world's origin
    // in its middle.
    ground.setPosition({-50, 0, -50});
    auto& terrain = ground.add<Terrain>();
    terrain.size = {100, 6, 100};
    std::vector<float> h(33 * 33);
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x) h[z * 33 + x] = 0.5f + 0.3f * std::sin(x * 0.4f) * std::cos(z * 0.3f);
    terrain.setHeights(33, h);
    ground.add<TerrainCollider>();
    CapsuleMover& m = s.mover({0, terrain.sampleHeight({0, 0, 0}) + 0.5f, 0});
    // The mover starts half a metre above the ground, and these steps let it land before the walk
    // is judged.
    for (int i = 0; i < 25; ++i) {
        m.simpleMove({0, 0, 0});
        s.steps(1);
    }
    ASSERT_TRUE(m.isGrounded());
    for (int i = 0; i < 200; ++i) {
        m.simpleMove({3, 0, 1});
        s.steps(1);
        Vec3 feet = m.object().position();
        ASSERT_TRUE(m.isGrounded()) << "frame " << i;
        // On a slope the round bottom touches beside its lowest point, so the gap under the feet
        // varies and the tolerance allows for it.
        ASSERT_NEAR(feet.y, terrain.sampleHeight(feet) + kSkin, 0.08f) << "frame " << i;
    }
    // 200 steps of 0.02 s at 3 m/s make 12 m.
    EXPECT_NEAR(m.object().position().x, 12.0f, 0.5f);
}

TEST_F(CapsuleMoverTest, DoesNothingWhileDisabled) {
    player->setEnabled(false);
    // A disabled mover reports no contact at all, not even with the floor beneath it.
    EXPECT_EQ(player->move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(feet().x, 0.0f);
}

}  // namespace
}  // namespace zf::test
