/*
 * Checks that physics components can be made by name and by copy, and not just by add<T>(). The
 * first test pins the registered class names and field lists. The second builds a collider purely
 * through the registry's create function and field addresses, and the third spawns copies of a
 * template; both then use ray casts to show that the results take part in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/physics/physics_classes.h"
#include "tests/platform/physics/physics_test_scene.h"

namespace zf::test {
namespace {

struct ClassCase {
    std::string name;
    // Compared as a whole vector, so the order of registration counts as well as the names.
    std::vector<std::string> fields;
};

// Scene files name these classes and fields; a rename here breaks every level.
TEST(PhysicsClasses, EveryComponentIsRegisteredWithItsFields) {
    Registry registry;
    registerPhysicsClasses(registry);
    const std::vector<ClassCase> cases{
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"MeshCollider", {"isTrigger"}},
        {"TerrainCollider", {"isTrigger"}},
        {"Terrain", {"resolution", "size"}},
        {"RigidBody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints", "continuousCollision"}},
        {"CapsuleMover", {"isTrigger", "center", "radius", "height", "stepOffset", "slopeLimit", "skinWidth", "layerMask"}},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassInfo* info = registry.findClass(c.name);
        // Stops the test at a missing class, since info is dereferenced next.
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->create);
        std::vector<std::string> names;
        for (const FieldInfo& f : info->fields) names.push_back(f.name);
        EXPECT_EQ(names, c.fields);
    }
}

TEST(PhysicsClasses, AColliderMadeByNameAndFieldsWorks) {
    Registry registry;
    registerPhysicsClasses(registry);
    PhysicsTestScene s;
    const ClassInfo& info = *registry.findClass("SphereCollider");
    // The component exists here without an object; its fields are filled in before attach hands it
    // to one.
    auto made = info.create();
    *static_cast<float*>(info.field("radius")->address(*made)) = 2.0f;
    *static_cast<Vec3*>(info.field("center")->address(*made)) = Vec3(0, 0, 10);
    s.object("ball").attach(made);
    RayHit hit;
    ASSERT_TRUE(s.physics().rayCast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    // The object stays at the origin and the collider's centre is 10 m ahead, so the surface is
    // met at 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST(PhysicsClasses, ACopiedTemplateJoinsTheWorldOnItsOwn) {
    PhysicsTestScene s;
    // Created under the template holder, so the pattern serves only as a source for spawn.
    SceneObject& pattern = s.object("zombie", &s.scene().templateHolder());
    auto& c = pattern.add<CapsuleCollider>();
    c.center = {0, 1, 0};
    pattern.add<RigidBody>().useGravity = false;
    SceneObject& one = s.scene().spawn(pattern, {0, 0, 5}, Quat(1, 0, 0, 0));
    SceneObject& two = s.scene().spawn(pattern, {0, 0, 10}, Quat(1, 0, 0, 0));
    RayHit hit;
    ASSERT_TRUE(s.physics().rayCast({0, 1, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.object, &one);
    EXPECT_NE(hit.body, nullptr);
    std::vector<RayHit> all = s.physics().rayCastAll({0, 1, 0}, {0, 0, 1}, 100.0f, kAllLayers);
    ASSERT_EQ(all.size(), 2u) << "the pattern itself never runs";
    // Hits come nearest first, so the copy at z = 10 is the second one.
    EXPECT_EQ(all[1].object, &two);
}

}  // namespace
}  // namespace zf::test
