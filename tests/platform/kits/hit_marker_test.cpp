/*
 * Checks two kinds of hit feedback frame by frame. HitMarker gets a direct showHit call and is
 * judged by which mark objects are active and by the alpha of their image; it also watches the
 * body's tag afterwards to tell a kill. HealthBarHold hears a damage message sent to the zombie
 * and must keep the bar visible for a while, although the fixture hides the bar again before each
 * step as an owner would.
 */
#include "platform/kits/hit_marker.h"

#include <gtest/gtest.h>

#include "platform/core/messaging.h"
#include "platform/gui/image.h"
#include "platform/kits/health_bar_hold.h"
#include "platform/kits/weapon_messages.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct HitMarkerTest : ::testing::Test {
    test::TestWorld world;
    HitMarker* marker = nullptr;
    SceneObject *hits = nullptr, *kills = nullptr, *body = nullptr;
    Image* tick = nullptr;

    void SetUp() override {
        world.scene().beginConstruction();
        SceneObject& m = world.object("HitMarker");
        marker = &m.add<HitMarker>();
        hits = &world.object("Hits", &m);
        tick = &world.object("Tick", hits).add<Image>();
        kills = &world.object("Kills", &m);
        world.object("KillTick", kills).add<Image>();
        marker->hitMarks = hits;
        marker->killMarks = kills;
        body = &world.object("Zombie");
        // The tag matters: a body that loses it shortly after a hit counts as killed by that hit.
        body->setTag("flesh");
        world.scene().endConstruction();
        world.step(1, kFrame);
    }
};

TEST_F(HitMarkerTest, AHitShowsAtOnceAndFadesAndAKillShowsTheStrongerMarks) {
    EXPECT_FALSE(hits->activeSelf());
    EXPECT_FALSE(kills->activeSelf());
    marker->showHit(*body);
    EXPECT_TRUE(hits->activeSelf()) << "in the frame of the hit";
    EXPECT_FLOAT_EQ(tick->color.w, 1.0f);
    // Six frames are 0.1 s, enough to see the alpha fall but not to hide the marks; the 0.3 s
    // after them finish the fade.
    world.step(6, kFrame);
    EXPECT_TRUE(hits->activeSelf());
    EXPECT_LT(tick->color.w, 1.0f) << "fading";
    world.run(0.3, kFrame);
    EXPECT_FALSE(hits->activeSelf());
    EXPECT_FALSE(kills->activeSelf()) << "the body lived";

    marker->showHit(*body);
    world.step(2, kFrame);
    body->setTag("Untagged");  // its owner retags the dead
    world.step(1, kFrame);
    EXPECT_TRUE(kills->activeSelf());
    EXPECT_FALSE(hits->activeSelf()) << "the kill marks take the place of the hit marks";
    world.run(1.0, kFrame);
    EXPECT_FALSE(kills->activeSelf());
    world.step(1, kFrame);
    // The kill cut the hit marks short, yet their image must still end at zero alpha.
    EXPECT_FLOAT_EQ(tick->color.w, 0.0f);
}

TEST_F(HitMarkerTest, ABodyRetaggedLongAfterTheHitIsNoKillOfThisShot) {
    marker->showHit(*body);
    // Half a second is too late for a kill, whereas the test above retags after two frames.
    world.run(0.5, kFrame);
    body->setTag("Untagged");
    world.step(2, kFrame);
    EXPECT_FALSE(kills->activeSelf());
}

// A bar that its owner shows only on frames in which health changed, as a zombie's does.
struct HealthBarHoldTest : ::testing::Test {
    test::TestWorld world;
    SceneObject *zombie = nullptr, *bar = nullptr, *fill = nullptr;

    void SetUp() override {
        world.scene().beginConstruction();
        zombie = &world.object("Zombie");
        auto& hold = zombie->add<HealthBarHold>();
        bar = &world.object("Bar", zombie);
        fill = &world.object("Fill", bar);
        hold.bar = bar;
        hold.fill = fill;
        world.scene().endConstruction();
        bar->setActive(false);
        world.step(1, kFrame);
    }
    // The owner's frame step: the bar only on the frame of the hit.
    void ownerHides() { bar->setActive(false); }
};

TEST_F(HealthBarHoldTest, TheBarStaysUpAfterEachHitAndNotForAnEmptyBar) {
    sendUpwards(*zombie, kDamageMessage, 10.0f);
    bar->setActive(true);  // the owner shows it on the frame of the hit
    world.step(1, kFrame);
    EXPECT_TRUE(bar->activeSelf()) << "the frame of the hit";
    // Thirty frames hold the bar for 0.5 s, and it must be gone by 1.5 s. Hiding comes before the
    // step, so the bar is up only if the component turns it on again within that step.
    for (int i = 0; i < 30; ++i) {
        ownerHides();
        world.step(1, kFrame);
        EXPECT_TRUE(bar->activeSelf()) << "held, frame " << i;
    }
    for (int i = 0; i < 60; ++i) {
        ownerHides();
        world.step(1, kFrame);
    }
    EXPECT_FALSE(bar->activeSelf()) << "gone after its time";

    fill->setLocalScale({0.0f, 1.0f, 1.0f});  // dead: nothing left to show
    // This is the same message as before, so only the zero width of the fill can keep the bar
    // down.
    sendUpwards(*zombie, kDamageMessage, 10.0f);
    ownerHides();
    world.step(1, kFrame);
    EXPECT_FALSE(bar->activeSelf());
}

}  // namespace
}  // namespace zf
