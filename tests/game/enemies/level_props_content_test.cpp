// What the level files give the props: huts whose doors open for the player, pickups, lamps,
// drifting mist and editor markers that go as the level starts.
#include <gtest/gtest.h>

#include "game/enemies/dest.h"
#include "game/enemies/door1.h"
#include "game/enemies/health_trigger.h"
#include "game/enemies/lightflicker.h"
#include "game/enemies/simple_translate.h"
#include "platform/audio/audio_source.h"
#include "platform/gui/minimap_item.h"
#include "platform/physics/capsule_mover.h"
#include "platform/render/light.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// Checks the wiring of each level as loaded, before any frame has run, because the markers counted
// here are gone after the first step.
TEST(LevelPropsContent, EveryLevelIsDressed) {
    for (int scene = 2; scene <= 6; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h;
        h.load(scene);
        zf::Scene& s = h.scene();
        const auto doors = s.findAllComponents<door1>();
        ASSERT_GE(doors.size(), 1u);
        for (const door1* d : doors) {
            EXPECT_TRUE(d->door) << d->object().name();
            // Two set references could still lead to one source, so the pair is compared as well.
            EXPECT_TRUE(d->myAudioSource && d->myAudioSource2 && d->myAudioSource.get() != d->myAudioSource2.get());
            EXPECT_TRUE(d->openSound && d->startsound && d->stopsound);
            // With a zero offset a door would toggle but neither move nor sound.
            EXPECT_NE(d->moveposition, zf::Vec3(0.0f));
        }
        const auto pickups = s.findAllComponents<HealthTrigger>();
        ASSERT_GE(pickups.size(), 1u);
        for (const HealthTrigger* p : pickups) {
            EXPECT_TRUE(p->audio);
            // Compared with the item on the pickup's own object, so one wired to another pickup's
            // marker fails.
            EXPECT_EQ(p->destroye.get(), p->object().get<zf::MinimapItem>());
        }
        const auto lamps = s.findAllComponents<Lightflicker>();
        ASSERT_GE(lamps.size(), 1u);
        for (const Lightflicker* l : lamps) EXPECT_NE(l->object().get<zf::Light>(), nullptr);
        EXPECT_GE(s.findAllComponents<SimpleTranslate>().size(), 1u);
        ASSERT_GE(s.findAllComponents<Dest>().size(), 1u);
        h.step();
        EXPECT_TRUE(s.findAllComponents<Dest>().empty()) << "markers go as the level starts";
    }
}

TEST(LevelPropsContent, AHutDoorOpensForThePlayer) {
    GameHarness h;
    h.load(2);
    zf::Scene& s = h.scene();
    zf::SceneObject* player = s.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // Whatever the player is made of, a collider of its own lets triggers see it.
    if (!player->get<zf::Collider>()) player->add<zf::CapsuleMover>();
    door1* door = s.findAllComponents<door1>().front();
    zf::SceneObject* panel = door->door.get();
    h.step(2, 0.02f);
    // The closed place is read from the level instead of assumed to be zero; the open one is this
    // plus the offset, both in the parent's space.
    const zf::Vec3 closed = panel->localPosition();
    player->setPosition(door->object().position() + zf::Vec3(0.0f, 1.0f, 0.0f));
    // The volume has to register the player before the button goes down, or the press would not
    // count.
    h.step(2, 0.02f);
    h.input().setHeld("Action", true);
    h.step(1, 0.02f);
    h.input().setHeld("Action", false);
    // Both the travel and the rest that triggers the stop sound have to fit into these 2 s.
    h.run(2.0, 0.02f);
    EXPECT_NEAR(zf::distance(panel->localPosition(), closed + door->moveposition), 0.0f, 1e-3f);
    // Counts go by clip name, not by door, so the test asks for at least one.
    EXPECT_GE(h.sounds().count("door_start"), 1);
    EXPECT_GE(h.sounds().count("door_stop"), 1);
}

}  // namespace
}  // namespace game
