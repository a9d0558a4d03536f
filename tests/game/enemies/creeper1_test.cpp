/*
 * A creature receives damage as a message, and the outcome is read after a frame has been stepped.
 * Above zero only its health drops; at zero it gives way to a copy of its pattern, adds one to the
 * stored "creeper" counter and pushes loose bodies within 5 units.
 */
#include "game/enemies/creeper1.h"

#include <gtest/gtest.h>

#include "game/enemies/damage_message.h"
#include "platform/core/messaging.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/preferences_store.h"
#include "tests/game/enemies/zombie_rig.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

using test::kFrame;

// A creature with its replacement pattern, and two loose crates: one within the push, one not.
class CreatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        zf::Scene& s = harness.emptyScene();
        // The pattern lives under the template holder, which keeps it out of count(): after the
        // death "Remains" is found once, not twice.
        auto& pattern = s.createObject("Remains", &s.templateHolder());
        creature = &s.createObject("Crawler");
        creature->setPosition({0.0f, 0.0f, 0.0f});
        creature->add<zf::SphereCollider>();
        body = &creature->add<creeper1>();
        body->hitpoints = 40.0f;
        body->spawnobject = &pattern;
        // At 2 and 8 units the crates lie on either side of the push's reach, and a push from the
        // origin drives the near one along +x.
        nearCrate = crate(s, {2.0f, 0.0f, 0.0f});
        farCrate = crate(s, {8.0f, 0.0f, 0.0f});
        harness.step(1, kFrame);
    }

    static zf::RigidBody* crate(zf::Scene& s, zf::Vec3 at) {
        auto& o = s.createObject("Crate");
        o.setPosition(at);
        o.add<zf::SphereCollider>().radius = 0.3f;
        auto& rb = o.add<zf::RigidBody>();
        // Without gravity a crate's velocity comes from the push alone, so the far one must stay
        // at exactly zero and any rise of the near one is lift.
        rb.useGravity = false;
        return &rb;
    }

    int count(const std::string& name) {
        int n = 0;
        // An object may still be listed once it is marked destroyed, so the flag is checked as
        // well as the name.
        for (zf::SceneObject* o : harness.scene().objects())
            if (o->name() == name && !o->isDestroyed()) ++n;
        return n;
    }

    GameHarness harness;
    zf::SceneObject* creature = nullptr;
    creeper1* body = nullptr;
    zf::RigidBody* nearCrate = nullptr;
    zf::RigidBody* farCrate = nullptr;
};

TEST_F(CreatureTest, DamageOnlyLowersHealth) {
    zf::send(*creature, kDamage, 15.0f);
    harness.step(1, kFrame);
    EXPECT_FLOAT_EQ(body->hitpoints, 25.0f);
    EXPECT_EQ(count("Crawler"), 1);
    EXPECT_EQ(harness.prefs().getInt("creeper"), 0);
    EXPECT_EQ(harness.sounds().played().size(), 0u);
}

TEST_F(CreatureTest, AtZeroItIsReplacedPushesNearBodiesCountsAndGoes) {
    // The hit takes exactly the 40 points there are, which shows that reaching zero is enough to
    // die.
    zf::send(*creature, kDamage, 40.0f);
    harness.step(1, kFrame);
    EXPECT_EQ(count("Crawler"), 0);
    EXPECT_EQ(count("Remains"), 1);
    EXPECT_EQ(harness.prefs().getInt("creeper"), 1);
    harness.step(2, kFrame);
    EXPECT_GT(nearCrate->velocity().x, 0.1f) << "pushed away from the centre";
    EXPECT_GT(nearCrate->velocity().y, 0.0f) << "and lifted";
    EXPECT_FLOAT_EQ(glm::length(farCrate->velocity()), 0.0f) << "beyond the 5 units";
    // Further frames must not count the same death again.
    harness.step(5, kFrame);
    EXPECT_EQ(harness.prefs().getInt("creeper"), 1);
}

TEST_F(CreatureTest, AttackWithoutAPlayerDoesNothing) {
    // The fixture creates no player, so Attack has no target here and must neither change the
    // health nor log an error.
    body->Attack();
    harness.step(1, kFrame);
    EXPECT_FLOAT_EQ(body->hitpoints, 40.0f);
    EXPECT_EQ(harness.logs().errors().size(), 0u);
}

}  // namespace
}  // namespace game
