/*
 * Tests the questions game code asks of the physics world: the nearest hit of a ray, all hits
 * along it, and the colliders touching a sphere. Table tests build a fresh scene per case, while
 * the others use the fixture, which is itself a scene. Most rays run along +z from the origin at 2
 * m boxes, so the expected distance is the box's z less 1. Several tests change a layer, a switch
 * or a position between two casts to pin down when the change becomes visible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "tests/platform/physics/physics_test_scene.h"

namespace zf::test {
namespace {

// Passed as the maximum distance for a ray without a limit.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class RayCastTest : public PhysicsTestScene, public ::testing::Test {};

struct KindCase {
    std::string name;
    // Builds the target; the ray then goes from `origin` along `direction`.
    std::function<void(PhysicsTestScene&)> build;
    Vec3 origin;
    // Unit length in each case, because the expected point is computed as origin + direction *
    // distance.
    Vec3 direction;
    float distance;
    Vec3 normal;
    // Whether the hit should also name a rigid body; a collider without one reports null.
    bool onBody;
};

TEST_F(RayCastTest, HitsEveryColliderKindAtItsSurface) {
    // The distances follow from half extents. The scaled box is 1 * 4 m wide, so 10 - 2 = 8; the
    // turned box has its 6 m side along z, so 10 - 3 = 7. The mover's feet are at y = -1 and it is
    // 2 m high, so the ray meets its side at 10 - 0.5 = 9.5.
    const std::vector<KindCase> cases{
        {"box", [](PhysicsTestScene& s) { s.box("target", {0, 0, 10}, {2, 2, 2}); }, {0, 0, 0}, {0, 0, 1}, 9.0f,
         {0, 0, -1}, false},
        {"scaled box",
         [](PhysicsTestScene& s) { s.box("target", {0, 0, 10}, {1, 1, 1}).setLocalScale(Vec3(4.0f)); },
         {0, 0, 0}, {0, 0, 1}, 8.0f, {0, 0, -1}, false},
        {"box turned 90 degrees",
         [](PhysicsTestScene& s) { s.box("target", {0, 0, 10}, {6, 1, 1}).setEulerAngles({0, 90, 0}); },
         {0, 0, 0}, {0, 0, 1}, 7.0f, {0, 0, -1}, false},
        {"sphere", [](PhysicsTestScene& s) { s.sphere("target", {0, 0, 10}, 1.0f); }, {0, 0, 0}, {0, 0, 1}, 9.0f,
         {0, 0, -1}, false},
        {"capsule from the side",
         [](PhysicsTestScene& s) {
             auto& c = s.object("target").add<CapsuleCollider>();
             c.object().setPosition({0, 0, 10});
             c.radius = 0.5f;
         },
         {0, 0, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}, false},
        {"capsule along z, end on",
         [](PhysicsTestScene& s) {
             // Direction 2 lays the capsule along z. Height includes the round ends, so the near
             // tip is at 10 - 4 / 2 = 8.
             auto& c = s.object("target").add<CapsuleCollider>();
             c.object().setPosition({0, 0, 10});
             c.radius = 0.5f;
             c.height = 4.0f;
             c.direction = 2;
         },
         {0, 0, 0}, {0, 0, 1}, 8.0f, {0, 0, -1}, false},
        {"capsule with a centre offset, from above",
         [](PhysicsTestScene& s) {
             // The default height is kept: with the centre at y = 1 the top is at y = 2, which is
             // 8 m below the ray's start.
             auto& c = s.object("target").add<CapsuleCollider>();
             c.center = {0, 1, 0};
         },
         {0, 10, 0}, {0, -1, 0}, 8.0f, {0, 1, 0}, false},
        {"triangle mesh wall",
         [](PhysicsTestScene& s) {
             // Two triangles form the wall, and the ray at (1, 1) runs exactly through the
             // diagonal they share, so the edge must not leave a gap. Their winding gives a normal
             // along +z, but the expected one is -z: the reported normal faces the ray.
             auto& m = s.object("target").add<MeshCollider>();
             m.object().setPosition({0, 0, 10});
             m.setMesh({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}, {0, 1, 2, 0, 2, 3});
         },
         {1, 1, 0}, {0, 0, 1}, 10.0f, {0, 0, -1}, false},
        {"terrain",
         [](PhysicsTestScene& s) {
             // Heights are fractions of size.y: 0.5 * 10 = 5, and 30 - 5 = 25. The grid extends
             // from the object's position towards +x and +z, so (3, 7) lies over it.
             SceneObject& o = s.object("target");
             auto& t = o.add<Terrain>();
             t.size = {20, 10, 20};
             t.setHeights(2, {0.5f, 0.5f, 0.5f, 0.5f});
             o.add<TerrainCollider>();
         },
         {3, 30, 7}, {0, -1, 0}, 25.0f, {0, 1, 0}, false},
        {"capsule mover", [](PhysicsTestScene& s) { s.mover({0, -1, 10}); }, {0, 0, 0}, {0, 0, 1}, 9.5f,
         {0, 0, -1}, false},
        {"box on a rigid body",
         [](PhysicsTestScene& s) { s.box("target", {0, 0, 10}, {2, 2, 2}).add<RigidBody>().useGravity = false; },
         {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}, true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        c.build(s);
        RayHit hit;
        ASSERT_TRUE(s.physics().rayCast(c.origin, c.direction, kInfinity, kAllLayers, hit));
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + c.direction * c.distance)), 0.0f, 2e-3f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f);
        ASSERT_NE(hit.collider, nullptr);
        // The mover helper names its object "player"; the other cases name theirs "target".
        EXPECT_EQ(hit.object, s.scene().find(c.name == "capsule mover" ? "player" : "target"));
        EXPECT_EQ(hit.body != nullptr, c.onBody);
    }
}

struct MaskCase {
    std::string name;
    int layer;
    // Bit n lets layer n through.
    unsigned mask;
    bool hits;
};

TEST_F(RayCastTest, LayerMaskSelectsObjectsByLayer) {
    // Covers both ends of the 32 bits. Layer 40 has no bit of its own, so even the mask with every
    // bit set must miss it.
    const std::vector<MaskCase> cases{
        {"every layer", 5, kAllLayers, true},
        {"its own bit", 5, 1u << 5, true},
        {"every other bit", 5, ~(1u << 5), false},
        {"no layers", 5, 0u, false},
        {"layer 0 in a mask of bit 0", 0, 1u, true},
        {"layer 31", 31, 1u << 31, true},
        {"a layer out of range is in no mask", 40, kAllLayers, false},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        s.box("target", {0, 0, 10}, {2, 2, 2}).setLayer(c.layer);
        RayHit hit;
        EXPECT_EQ(s.physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask, hit), c.hits);
    }
}

TEST_F(RayCastTest, MaskedObjectsLetTheRayThroughToWhatIsBehind) {
    box("near", {0, 0, 5}, {2, 2, 2}).setLayer(2);
    box("far", {0, 0, 10}, {2, 2, 2}).setLayer(3);
    RayHit hit;
    // The mask leaves out only layer 2, so the nearer box neither gets reported nor blocks the
    // ray.
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1u << 2), hit));
    EXPECT_EQ(hit.object->name(), "far");
    // A layer changed a moment ago counts at once.
    scene().find("far")->setLayer(2);
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1u << 2), hit));
}

TEST_F(RayCastTest, TriggersAreSeenOnlyWhenAsked) {
    box("zone", {0, 0, 5}, {2, 2, 2}).get<BoxCollider>()->isTrigger = true;
    box("wall", {0, 0, 10}, {2, 2, 2});
    RayHit hit;
    // Without the last argument the trigger is passed over, although it stands in front of the
    // wall.
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "wall");
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit, true));
    EXPECT_EQ(hit.object->name(), "zone");
}

TEST_F(RayCastTest, DistanceLimitsAndUnusableRays) {
    box("far", {0, 0, 1000}, {2, 2, 2});
    RayHit hit;
    // The near face is at 1000 - 1 = 999, so a limit of 998 ends just short of it.
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 998.0f, kAllLayers, hit));
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 1000.0f, kAllLayers, hit));
    // The direction need not be a unit vector: with length 5 the distance is still 999 in metres,
    // not 999 / 5.
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 5}, kInfinity, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 999.0f, 1e-2f);
    // A ray without direction, one without length and one pointing away all report no hit.
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, 0}, kInfinity, kAllLayers, hit));
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 0.0f, kAllLayers, hit));
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, -1}, kInfinity, kAllLayers, hit));
}

TEST_F(RayCastTest, CastAllReturnsEveryHitNearestFirst) {
    // Created out of order along the ray, so creation order cannot pass for sorting by distance.
    box("c", {0, 0, 12}, {2, 2, 2});
    box("a", {0, 0, 4}, {2, 2, 2});
    box("b", {0, 0, 8}, {2, 2, 2}).setLayer(1);
    std::vector<RayHit> hits = physics().rayCastAll({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name(), "a");
    EXPECT_EQ(hits[1].object->name(), "b");
    EXPECT_EQ(hits[2].object->name(), "c");
    EXPECT_NEAR(hits[1].distance, 7.0f, 2e-3f);
    // This form fills the caller's vector and returns the number of hits. The vector still holds
    // three old hits, and ~2u takes out layer 1, where "b" is, leaving two.
    EXPECT_EQ(physics().rayCastAll({0, 0, 0}, {0, 0, 1}, kInfinity, ~2u, hits), 2u);
    // The near faces are at 3, 7 and 11, so a limit of 5 reaches only "a".
    EXPECT_EQ(physics().rayCastAll({0, 0, 0}, {0, 0, 1}, 5.0f, kAllLayers, hits), 1u);
}

TEST_F(RayCastTest, SwitchedOffCollidersLeaveTheWorldAtOnce) {
    auto& collider = *box("wall", {0, 0, 10}, {2, 2, 2}).get<BoxCollider>();
    RayHit hit;
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    // No step or sync runs in this test, so each switch has to reach the world by itself.
    collider.setEnabled(false);
    EXPECT_FALSE(collider.isInWorld());
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    collider.setEnabled(true);
    EXPECT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    // This time the whole object goes inactive while the collider's own switch stays on.
    collider.object().setActive(false);
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
}

TEST_F(RayCastTest, MovedStaticCollidersAreSeenAfterTheNextStepOrASync) {
    SceneObject& wall = box("wall", {0, 0, 10}, {2, 2, 2});
    RayHit hit;
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    wall.setPosition({0, 0, 20});
    // Setting a position alone is not relied on here: the first move is made visible by an
    // explicit sync, the second by a physics step.
    physics().syncTransforms();
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 19.0f, 2e-3f);
    wall.setPosition({0, 0, 30});
    steps(1);
    ASSERT_TRUE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 29.0f, 2e-3f);
}

TEST_F(RayCastTest, ABodyOfSeveralCollidersReportsThePartThatWasHit) {
    SceneObject& o = object("crate");
    o.setPosition({0, 0, 10});
    auto& left = o.add<BoxCollider>();
    left.center = {-2, 0, 0};
    auto& right = o.add<BoxCollider>();
    right.center = {2, 0, 0};
    auto& body = o.add<RigidBody>();
    body.useGravity = false;
    RayHit hit;
    // Both boxes belong to one body, so the hit has to be traced back to the collider at that
    // place: x = 2 is the right one, x = -2 the left.
    ASSERT_TRUE(physics().rayCast({2, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, &right);
    EXPECT_EQ(hit.body, &body);
    ASSERT_TRUE(physics().rayCast({-2, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, &left);
    EXPECT_EQ(left.attachedBody(), &body);
    // The gap between the boxes stays open; one box around both parts would be hit here.
    EXPECT_FALSE(physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
}

TEST_F(RayCastTest, OverlapSphereFindsWhatItTouchesOnceEach) {
    box("near", {2, 0, 0}, {2, 2, 2});
    sphere("ball", {0, 0, -2.5f}, 1.0f);
    box("far", {10, 0, 0}, {2, 2, 2});
    box("zone", {0, 2, 0}, {2, 2, 2}).get<BoxCollider>()->isTrigger = true;
    // Keeps duplicates and order, so a collider found twice would fail the comparisons.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->object().name());
        return out;
    };
    // The near box's face is 1 m away and the ball's surface 2.5 - 1 = 1.5 m, both within 1.6; the
    // far box starts at 9 m. The zone is also 1 m away, but is a trigger and so must be asked for.
    EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 1.6f, kAllLayers)), (std::vector<std::string>{"near", "ball"}));
    EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 1.6f, kAllLayers, true)),
              (std::vector<std::string>{"near", "ball", "zone"}));
    scene().find("ball")->setLayer(4);
    EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 1.6f, ~(1u << 4))), (std::vector<std::string>{"near"}));
    // The closest surfaces are 1 m away, out of reach of a 0.5 m sphere.
    EXPECT_TRUE(physics().overlapSphere({0, 0, 0}, 0.5f, kAllLayers).empty());
}

}  // namespace
}  // namespace zf::test
