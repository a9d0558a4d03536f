/*
 * Tries small level props one at a time in bare scenes: a health pickup, a flickering lamp, a
 * drifting object and a marker that removes itself. The pickup and lamp tests share rigs that
 * build the objects and keep pointers to them, while the other two build their scene inline. Each
 * test sets its starting state, runs frames through the harness and then reads health, sounds,
 * logs, light or position. Player health is global to the game, so pickup tests set it before the
 * visit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/enemies/dest.h"
#include "game/enemies/health_trigger.h"
#include "game/enemies/lightflicker.h"
#include "game/enemies/simple_translate.h"
#include "game/flow/game_play.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/gui/minimap_item.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/light.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// Used for the pickup tests, which depend on physics steps; the lamp, drift and marker tests run
// at the harness's default frame length.
constexpr float kStep = 0.02f;

// A pickup at the origin, and a visitor (tagged as asked) that can walk into it.
struct PickupRig {
    // The visitor waits 10 units off with a radius of 0.3, so nothing touches the pickup until
    // visit() is called.
    explicit PickupRig(GameHarness& h) : harness(h) {
        zf::Scene& s = h.emptyScene("level", 2);
        s.beginConstruction();
        pickup = &s.createObject("HealthPickup");
        pickup->add<zf::BoxCollider>().isTrigger = true;
        marker = &pickup->add<zf::MinimapItem>();
        auto& heal = pickup->add<HealthTrigger>();
        heal.audio = h.engine().get<zf::AudioClipLibrary>().find("pickup");
        heal.destroye = marker;
        visitor = &s.createObject("Visitor");
        visitor->setPosition({10.0f, 0.0f, 0.0f});
        visitor->add<zf::RigidBody>().isKinematic = true;
        visitor->add<zf::SphereCollider>().radius = 0.3f;
        s.endConstruction();
        h.step(1, kStep);
    }
    // Walks the visitor in and out again.
    void visit() {
        // Going in and out takes four steps, 0.08 s, so several visits fit into the second before
        // the pickup is destroyed.
        visitor->setPosition({0.0f, 0.0f, 0.0f});
        harness.step(2, kStep);
        visitor->setPosition({10.0f, 0.0f, 0.0f});
        harness.step(2, kStep);
    }

    GameHarness& harness;
    zf::SceneObject *pickup{}, *visitor{};
    zf::MinimapItem* marker{};
};

TEST(HealthTrigger, HealsByTenCappedAtAHundred) {
    struct Case {
        float before, after;
    };
    // 95 ends at 100 and not 105, full health still uses up the pickup, and -5 rises to 5 because
    // the ten is added to the value as it stands.
    for (Case c : {Case{85, 95}, Case{90, 100}, Case{95, 100}, Case{100, 100}, Case{-5, 5}}) {
        GameHarness h;
        PickupRig rig(h);
        rig.visitor->setTag("Player");
        GamePlay::playerHealth = c.before;
        // Cleared after the rig is built, so the count below covers the visit alone.
        h.logs().clear();
        rig.visit();
        EXPECT_FLOAT_EQ(GamePlay::playerHealth, c.after) << c.before;
        EXPECT_EQ(h.logs().count("Trigger"), 1);
        EXPECT_EQ(h.sounds().count("pickup"), 1);
        // The marker is hidden at once, while the pickup itself lasts about a second longer.
        EXPECT_FALSE(rig.marker->markerShown());
    }
}

TEST(HealthTrigger, EveryEntryBeforeItGoesCountsAgain) {
    GameHarness h;
    PickupRig rig(h);
    rig.visitor->setTag("Player");
    GamePlay::playerHealth = 50.0f;
    rig.visit();
    rig.visit();
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 70.0f) << "two entries within the second heal twice";
    EXPECT_EQ(h.sounds().count("pickup"), 2);
    // Keeps the object alive past its removal from the scene, so that isDestroyed() can still be
    // asked.
    auto pickup = rig.pickup->shared_from_this();
    // Counted from after the second visit, 1.1 s covers the one-second delay whichever entry it
    // runs from.
    h.run(1.1, kStep);
    EXPECT_TRUE(pickup->isDestroyed());
    EXPECT_EQ(h.scene().findAny("HealthPickup"), nullptr);
}

// The tag decides only the healing and the log line; the sound, the hidden marker and the removal
// follow for any visitor.
TEST(HealthTrigger, AnyOtherColliderConsumesItWithoutHealing) {
    GameHarness h;
    PickupRig rig(h);
    rig.visitor->setTag("flesh");
    GamePlay::playerHealth = 40.0f;
    h.logs().clear();
    rig.visit();
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 40.0f);
    EXPECT_EQ(h.logs().count("Trigger"), 0);
    EXPECT_EQ(h.sounds().count("pickup"), 1);
    EXPECT_FALSE(rig.marker->markerShown());
    h.run(1.1, kStep);
    EXPECT_EQ(h.scene().findAny("HealthPickup"), nullptr);
}

// Builds a row of lamps with the same bounds, set before the first frame runs, so differences
// between lamps come from their own random values.
struct LampRig {
    explicit LampRig(GameHarness& h, float low, float high, int lamps = 1) {
        zf::Scene& s = h.emptyScene("level", 2);
        for (int i = 0; i < lamps; ++i) {
            zf::SceneObject& o = s.createObject("Lamp");
            o.add<zf::Light>().kind = zf::LightKind::Point;
            auto& f = o.add<Lightflicker>();
            f.minFlickerIntensity = low;
            f.maxFlickerIntensity = high;
            flickers.push_back(&f);
        }
    }
    std::vector<Lightflicker*> flickers;
};

TEST(Lightflicker, StaysBetweenItsBoundsAndLampsFlickerOutOfStep) {
    GameHarness h;
    LampRig rig(h, 0.5f, 2.5f, 2);
    // Starting values outside the bounds on the wrong side, so the first sample replaces both.
    float lo = 10.0f, hi = -10.0f;
    int differ = 0;
    for (int i = 0; i < 300; ++i) {
        h.step();
        const float a = rig.flickers[0]->object().get<zf::Light>()->intensity;
        const float b = rig.flickers[1]->object().get<zf::Light>()->intensity;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        if (std::abs(a - b) > 0.01f) ++differ;
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 2.5f);
    EXPECT_GT(hi - lo, 0.2f) << "it flickers";
    EXPECT_NE(rig.flickers[0]->randomintensity, rig.flickers[1]->randomintensity);
    // More than a fifth of the 300 frames must differ by over 0.01; lamps in step would give none.
    EXPECT_GT(differ, 60) << "two random rows flicker out of step";
    EXPECT_GE(rig.flickers[0]->randomintensity, 0.0f);
    EXPECT_LE(rig.flickers[0]->randomintensity, 6.0f);
}

// With no room between the bounds, the random part has nothing to scale and each frame gives
// exactly 1.5.
TEST(Lightflicker, EqualBoundsGiveASteadyLight) {
    GameHarness h;
    LampRig rig(h, 1.5f, 1.5f);
    for (int i = 0; i < 60; ++i) {
        h.step();
        EXPECT_FLOAT_EQ(rig.flickers[0]->object().get<zf::Light>()->intensity, 1.5f);
    }
}

TEST(SimpleTranslate, DriftsOneUnitASecondAlongWorldX) {
    GameHarness h;
    zf::Scene& s = h.emptyScene("level", 2);
    zf::SceneObject& parent = s.createObject("Turned");
    // A quarter turn about y puts the parent's x axis along world z, so a drift in local space
    // would show up in z and leave x at 0.
    parent.setEulerAngles({0.0f, 90.0f, 0.0f});
    zf::SceneObject& o = s.createObject("Cloud", &parent);
    o.setPosition({0.0f, 5.0f, 0.0f});
    o.add<SimpleTranslate>();
    h.run(2.0);
    EXPECT_NEAR(o.position().x, 2.0f, 0.02f);
    EXPECT_NEAR(o.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(o.position().z, 0.0f, 1e-4f) << "world axes, whatever its parent's turn";
}

TEST(Dest, RemovesItsObjectAsTheLevelStarts) {
    GameHarness h;
    zf::Scene& s = h.emptyScene("level", 2);
    s.createObject("EditorMarker").add<Dest>();
    // A second object without the component shows that only the marker is removed, not the whole
    // scene.
    s.createObject("Kept");
    h.step();
    EXPECT_EQ(s.findAny("EditorMarker"), nullptr);
    EXPECT_NE(s.findAny("Kept"), nullptr);
}

}  // namespace
}  // namespace game
