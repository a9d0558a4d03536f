/*
 * Checks the two ways of dealing damage, a ray and a blast, and that damage sent to a collider's
 * object reaches a receiver on its parent. Targets are a root with a DamageSpy and a child with
 * the collider. After building, a step and syncTransforms() come before the query, so that the
 * physics world has the colliders at their places.
 */
#include "platform/kits/damage_sources.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/kits/weapon_messages.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// Counts the damage each object of the chain receives.
class DamageSpy : public ComponentOf<DamageSpy> {
public:
    static constexpr const char* kClassName = "DamageSpy";
    // Binds Damage to the message, so the spy counts what is delivered as kDamageMessage.
    static void describe(ClassBuilder<DamageSpy>& b) { b.receive(kDamageMessage, &DamageSpy::Damage); }
    void Damage(float amount) {
        total += amount;
        ++hits;
    }
    float total = 0.0f;
    int hits = 0;
};

struct DamageSourcesTest : ::testing::Test {
    test::TestWorld world;
    // Returns the child that has the collider and hands the root's spy back through the pointer.
    // The child keeps its local position, so the sphere is centred on the given point.
    SceneObject& target(const char* name, Vec3 at, DamageSpy** spy) {
        world.scene().beginConstruction();
        SceneObject& root = world.object(name);
        root.setPosition(at);
        *spy = &root.add<DamageSpy>();
        SceneObject& part = world.object("Part", &root);
        part.add<SphereCollider>().radius = 0.5f;
        world.scene().endConstruction();
        return part;
    }
};

TEST_F(DamageSourcesTest, AHitScanShotLooksPastTheShooterAndDamagesUpTheChain) {
    DamageSpy* spy = nullptr;
    target("Zombie", {0.0f, 0.0f, 10.0f}, &spy);
    world.scene().beginConstruction();
    SceneObject& shooter = world.object("Player");
    auto& capsule = shooter.add<CapsuleMover>();
    // Centred on the shooter, the capsule surrounds the start of the ray, so the shot has to
    // ignore the shooter to reach the zombie.
    capsule.center = {0.0f, 0.0f, 0.0f};
    world.scene().endConstruction();
    world.step();
    PhysicsWorld::of(world.scene()).syncTransforms();
    RayHit hit;
    ASSERT_TRUE(hitScan(PhysicsWorld::of(world.scene()), {0.0f, 0.0f, 0.0f}, kForward, 50.0f, kAllLayers, 25.0f,
                        &shooter, hit));
    EXPECT_EQ(spy->total, 25.0f) << "received by the parent of the collider hit";
    // The sphere's centre is at 10 and its radius is 0.5, so the ray meets it at 9.5. The 5 m shot
    // below ends short of that.
    EXPECT_NEAR(hit.point.z, 9.5f, 0.05f);
    EXPECT_FALSE(hitScan(PhysicsWorld::of(world.scene()), {0.0f, 0.0f, 0.0f}, kForward, 5.0f, kAllLayers, 25.0f,
                         &shooter, hit))
        << "out of range";
    EXPECT_FALSE(hitScan(PhysicsWorld::of(world.scene()), {0.0f, 0.0f, 0.0f}, Vec3(0.0f), 50.0f, kAllLayers, 25.0f,
                         &shooter, hit))
        << "no direction";
}

TEST_F(DamageSourcesTest, ABlastFallsOffWithDistanceAndReachesEachObjectOnce) {
    struct Case {
        float distance, radius, damage, expected;
    };
    // Damage falls in a straight line to zero at the radius: 100 * (1 - 3 / 6) = 50. At 9 of 6 the
    // formula would give -50, so it is held at 0, and a radius of 0 gives no damage.
    for (const Case& c : {Case{0.0f, 6.0f, 100.0f, 100.0f}, Case{3.0f, 6.0f, 100.0f, 50.0f}, Case{6.0f, 6.0f, 100.0f, 0.0f},
                          Case{9.0f, 6.0f, 100.0f, 0.0f}, Case{1.0f, 0.0f, 100.0f, 0.0f}})
        EXPECT_FLOAT_EQ(falloffDamage(c.damage, c.radius, c.distance), c.expected) << c.distance << " of " << c.radius;

    DamageSpy *near = nullptr, *far = nullptr, *outside = nullptr;
    target("Near", {1.5f, 0.0f, 0.0f}, &near);
    target("Far", {4.5f, 0.0f, 0.0f}, &far);
    target("Outside", {20.0f, 0.0f, 0.0f}, &outside);
    // A second collider on the near one: still one hit.
    world.scene().beginConstruction();
    world.object("Extra", &near->object()).add<SphereCollider>().radius = 0.3f;
    world.scene().endConstruction();
    world.step();
    PhysicsWorld::of(world.scene()).syncTransforms();
    explode(world.scene(), Vec3(0.0f), 6.0f, 100.0f, 0.0f, kAllLayers);
    EXPECT_EQ(near->hits, 2) << "each collider's object once: the part and the extra, both under Near";
    // Each by its own nearest point: the part 1 m from the centre, the extra 1.2 m.
    EXPECT_NEAR(near->total, falloffDamage(100.0f, 6.0f, 1.0f) + falloffDamage(100.0f, 6.0f, 1.2f), 0.5f);
    // The sphere's near side is at 4.5 - 0.5 = 4, so about 33.3 arrives. The outside one starts at
    // 19.5, well beyond the radius of 6.
    EXPECT_NEAR(far->total, falloffDamage(100.0f, 6.0f, 4.0f), 1.0f);
    EXPECT_EQ(outside->hits, 0);
}

}  // namespace
}  // namespace zf
