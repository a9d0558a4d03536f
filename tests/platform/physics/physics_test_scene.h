#pragma once
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace zf::test {

// One frame of this length runs exactly one physics step.
inline constexpr float kStep = 0.02f;

// A test world with shorthands for the physics objects the tests keep building.
class PhysicsTestScene : public TestWorld {
public:
    PhysicsWorld& physics() { return PhysicsWorld::of(scene()); }

    // Runs `count` frames of one physics step each.
    void steps(int count) { step(count, kStep); }

    SceneObject& box(const std::string& name, Vec3 position, Vec3 size) {
        SceneObject& o = object(name);
        o.setPosition(position);
        o.add<BoxCollider>().size = size;
        return o;
    }

    // A large static floor whose top is at y = 0.
    SceneObject& floor(float half = 50.0f) { return box("floor", Vec3(0, -0.5f, 0), Vec3(2 * half, 1, 2 * half)); }

    SceneObject& sphere(const std::string& name, Vec3 position, float radius) {
        SceneObject& o = object(name);
        o.setPosition(position);
        o.add<SphereCollider>().radius = radius;
        return o;
    }

    // A capsule mover whose object position is at its feet.
    CapsuleMover& mover(Vec3 feet, float radius = 0.5f, float height = 2.0f) {
        SceneObject& o = object("player");
        o.setPosition(feet);
        auto& m = o.add<CapsuleMover>();
        m.radius = radius;
        m.height = height;
        m.center = Vec3(0, height * 0.5f, 0);
        return m;
    }
};

}  // namespace zf::test
