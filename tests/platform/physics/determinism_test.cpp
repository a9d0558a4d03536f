/*
 * Plays one scripted level several times in the same process and demands that two runs of equal
 * length agree to the last bit. runLevel takes its variation from fixed formulas and a generator
 * it seeds itself, steps the world frame by frame and flattens the final state into floats. The
 * test compares two such buffers byte by byte, then a long run against a short one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "tests/platform/physics/physics_test_scene.h"

namespace zf::test {
namespace {

// Builds a small level (a hilly terrain, a pile of zombie capsules and crates, a player
// walking, a rocket blast) and runs it; returns every object's position and rotation.
std::vector<float> runLevel(int steps) {
    PhysicsTestScene s;
    SceneObject& ground = s.object("ground");
    ground.setPosition({-20, 0, -20});
    auto& terrain = ground.add<Terrain>();
    terrain.size = {40, 4, 40};
    std::vector<float> h(17 * 17);
    // Heights repeat in elevenths from 0 to 10/11: sample 1 gives 37 % 11 = 4, so 4/11.
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = static_cast<float>((i * 37) % 11) / 11.0f;
    terrain.setHeights(17, h);
    ground.add<TerrainCollider>();

    std::uint32_t seed = 12345;
    // The state wraps modulo 2^32. Dropping the low 8 bits leaves 24, which a float holds exactly,
    // so the result is at least 0 and below 1.
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = s.object("body" + std::to_string(i));
        // Values in a braced list are evaluated left to right, so the draws for x, y and z come in
        // a fixed order.
        o.setPosition({next() * 20 - 10, 5 + next() * 10, next() * 20 - 10});
        // Every third body is a box: 14 boxes and 26 capsules out of 40.
        if (i % 3 == 0) {
            o.add<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
        } else {
            auto& c = o.add<CapsuleCollider>();
            c.radius = 0.3f;
            c.height = 1.8f;
            c.center = {0, 0.9f, 0};
        }
        auto& b = o.add<RigidBody>();
        b.mass = 50 + next() * 30;
        if (i % 3 != 0) b.constraints = kFreezeRotation;
        bodies.push_back(&b);
    }
    CapsuleMover& player = s.mover({0, 8, 0});
    for (int i = 0; i < steps; ++i) {
        player.simpleMove({1.5f, 0, 0.5f});
        if (i == 60)
            for (RigidBody* b : bodies) b->addExplosionForce(8000, {0, 2, 0}, 12, 1, ForceMode::Impulse);
        s.steps(1);
    }
    std::vector<float> out;
    for (SceneObject* o : s.scene().objects()) {
        Vec3 p = o->position();
        Quat q = o->rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitIdenticalResults) {
    std::vector<float> first = runLevel(150);
    std::vector<float> second = runLevel(150);
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Something really moved (a run that did nothing would also be "deterministic").
    std::vector<float> early = runLevel(5);
    // Both runs build the same objects, so the length of the first buffer also fits the short one.
    EXPECT_NE(std::memcmp(first.data(), early.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace zf::test
