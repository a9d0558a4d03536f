/*
 * Fires a rocket along +z at walls with different names and tags and checks the score, the fate of
 * both objects and the number of explosions. A small range object supplies the scene, the
 * explosion pattern and a stored kill count. Walls are placed before the launch, then frames run
 * until the rocket is gone, a blast appears or its lifetime ends. Weak references tell whether an
 * object still exists.
 */
#include "game/player/rocket.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr float kFrame = 1.0f / 60.0f;

// An empty level with an explosion pattern, three kills counted so far.
struct RocketRange {
    GameHarness h;
    zf::Scene* s = nullptr;
    zf::SceneObject* blast = nullptr;

    RocketRange() {
        s = &h.emptyScene("level", 2);
        s->beginConstruction();
        // The pattern hangs under the template holder and is not counted by blasts(), which finds
        // zero when nothing has exploded.
        blast = &s->createObject("Blast", &s->templateHolder());
        s->endConstruction();
        h.prefs().setInt("creeper", 3);
    }

    zf::SceneObject& wall(const std::string& name, const std::string& tag, zf::Vec3 at) {
        s->beginConstruction();
        zf::SceneObject& o = s->createObject(name);
        o.setTag(tag);
        o.setPosition(at);
        o.add<zf::BoxCollider>().size = {4.0f, 4.0f, 1.0f};
        s->endConstruction();
        return o;
    }

    // A rocket at the origin flying along +z.
    zf::SceneObject& launch() {
        s->beginConstruction();
        zf::SceneObject& o = s->createObject("Rocket");
        auto& body = o.add<zf::RigidBody>();
        // Without gravity the flight stays on the z axis and meets a wall placed at z = 8.
        body.useGravity = false;
        // Continuous collision keeps a fast body from jumping over a thin wall between two physics
        // steps.
        body.continuousCollision = true;
        o.add<zf::SphereCollider>().radius = 0.12f;
        auto& r = o.add<rocket>();
        r.explosion = blast;
        s->endConstruction();
        return o;
    }

    int blasts() const {
        int n = 0;
        // Objects already marked for destruction are left out, so only live explosions count.
        for (zf::SceneObject* o : s->objects())
            if (o->name() == "Blast" && !o->isDestroyed()) ++n;
        return n;
    }
};

struct RocketTest : ::testing::Test, RocketRange {};

TEST_F(RocketTest, ScoringByTagAndName) {
    struct Case {
        const char* name;
        const char* tag;
        int kills;
        bool targetGoes;
    };
    const Case cases[] = {{"Tank", "Enemy", 1, true},     {"Jet", "Enemy", 4, true},   {"Tank", "Untagged", 0, false},
                          {"Jet", "Untagged", 0, false},  {"Truck", "Enemy", 0, false}};
    for (const Case& c : cases) {
        // A fresh range per row keeps walls, blasts and kills of earlier rows out of the count.
        RocketRange t;
        t.h.prefs().setInt("creeper", 0);
        zf::SceneObject& target = t.wall(c.name, c.tag, {0.0f, 0.0f, 8.0f});
        const zf::Ref<zf::SceneObject> targetRef(&target);
        const zf::Ref<zf::SceneObject> r(&t.launch());
        // The reference turns empty once the rocket is destroyed, which ends the run; three
        // seconds without that fail the row.
        ASSERT_TRUE(t.h.runUntil([&] { return !r; }, 3.0, kFrame)) << c.name << " " << c.tag;
        EXPECT_EQ(t.h.prefs().getInt("creeper"), c.kills) << c.name << " " << c.tag;
        // Scoring and destroying the target go together. A Truck tagged Enemy scores nothing and
        // stays, so the tag alone is not enough, and neither is the name.
        EXPECT_EQ(!targetRef, c.targetGoes) << c.name << " " << c.tag;
        EXPECT_EQ(t.blasts(), 1) << c.name << " " << c.tag;
    }
}

TEST_F(RocketTest, TerrainContactExplodesButTheRocketFliesOn) {
    zf::SceneObject& ground = wall("Terrain", "Untagged", {0.0f, 0.0f, 8.0f});
    (void)ground;
    const zf::Ref<zf::SceneObject> r(&launch());
    ASSERT_TRUE(h.runUntil([&] { return blasts() > 0; }, 3.0, kFrame));
    // Two more frames give a pending destruction time to take effect before the rocket is declared
    // alive.
    h.step(2);
    EXPECT_TRUE(r) << "the terrain does not end it";
    EXPECT_EQ(h.prefs().getInt("creeper"), 3);
}

TEST_F(RocketTest, ARocketThatHitsNothingGoesAfterItsLifetimeWithoutABlast) {
    const zf::Ref<zf::SceneObject> r(&launch());
    // Checking at 4.9 s and again at 5.1 s brackets the lifetime from both sides.
    h.run(4.9, kFrame);
    EXPECT_TRUE(r);
    h.run(0.2, kFrame);
    EXPECT_FALSE(r);
    EXPECT_EQ(blasts(), 0);
}

}  // namespace
}  // namespace game
