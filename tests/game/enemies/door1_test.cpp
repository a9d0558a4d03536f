/*
 * Presses, walks and waits its way through the life of a sliding door in a bare scene built for
 * each test. DoorRig wires the door to a panel, two audio sources and three clips, then the tests
 * move the player or zombie, hold the button for chosen frames and read back the panel's place,
 * the door's flags and the number of sounds started. Order matters: a press counts only once the
 * trigger volume has seen the player, so walking comes before pressing.
 */
#include "game/enemies/door1.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// One physics step a frame, so a frame's press is seen by exactly one step.
constexpr float kStep = 0.02f;

// A doorway volume at the origin with its panel, a player standing away from it and a zombie
// (a kinematic ball) parked further off.
struct DoorRig {
    // The offset should lie along x for tests that read openness(), since that looks at the
    // panel's local x alone.
    explicit DoorRig(GameHarness& h, zf::Vec3 move = {2.0f, 0.0f, 0.0f}) : harness(h) {
        zf::Scene& s = h.emptyScene("level", 2);
        auto& clips = h.engine().get<zf::AudioClipLibrary>();
        s.beginConstruction();
        zf::SceneObject& o = s.createObject("Door");
        auto& volume = o.add<zf::BoxCollider>();
        volume.isTrigger = true;
        // Centred on the origin, this reaches 2 units out in x and z, so the player at 20 and the
        // zombie at -20 start well outside it.
        volume.size = {4.0f, 3.0f, 4.0f};
        panel = &s.createObject("Panel", &o);
        panel->setLocalPosition({0.0f, 1.0f, 0.0f});
        // Two separate sources, so a test can ask whether the loop is still playing without the
        // start and stop sounds confusing the answer.
        loop = &o.add<zf::AudioSource>();
        cue = &o.add<zf::AudioSource>();
        door = &o.add<door1>();
        door->door = panel;
        door->myAudioSource = loop;
        door->myAudioSource2 = cue;
        door->openSound = clips.find("door_loop");
        door->startsound = clips.find("door_start");
        door->stopsound = clips.find("door_stop");
        door->moveposition = move;

        player = &s.createObject("Player");
        player->setTag("Player");
        player->setPosition({20.0f, 1.0f, 0.0f});
        player->add<zf::CapsuleMover>();

        zombie = &s.createObject("Zombie");
        zombie->setTag("flesh");
        zombie->setPosition({-20.0f, 1.0f, 0.0f});
        zombie->add<zf::RigidBody>().isKinematic = true;
        zombie->add<zf::SphereCollider>();
        s.endConstruction();
        h.step(1, kStep);
    }

    // The button is released after the step without running another frame, so the following call
    // counts as a new press.
    void pressAction() {
        harness.input().setHeld("Action", true);
        harness.step(1, kStep);
        harness.input().setHeld("Action", false);
    }
    // Two steps give the volume time to notice the player at the new place before the caller
    // presses or measures.
    void walkPlayer(zf::Vec3 to) {
        player->setPosition(to);
        harness.step(2, kStep);
    }
    // The panel starts at local x 0, so with the default offset 0 is closed and 2 is fully open.
    float openness() const { return panel->localPosition().x; }
    int sounds(const char* clip) const { return harness.sounds().count(clip); }

    // Held by reference, so the harness has to be declared before the rig and outlive it.
    GameHarness& harness;
    door1* door{};
    zf::SceneObject *panel{}, *player{}, *zombie{};
    zf::AudioSource *loop{}, *cue{};
};

TEST(door1, OpensWithSoundsAndComesToRest) {
    GameHarness h;
    DoorRig rig(h);
    rig.pressAction();
    EXPECT_FALSE(rig.door->opendoor) << "no press counts outside the volume";
    rig.walkPlayer({0.0f, 1.0f, 0.0f});
    rig.pressAction();
    EXPECT_TRUE(rig.door->opendoor);
    EXPECT_FALSE(rig.door->closedoor);

    h.run(0.5, kStep);
    // At 0.02 s a frame the panel covers 0.04 units, so the 0.1 tolerance allows for two frames
    // either way around 1.0.
    EXPECT_NEAR(rig.openness(), 2.0f * 0.5f, 0.1f) << "2 units a second in the parent's space";
    EXPECT_TRUE(rig.door->ismoving);
    EXPECT_TRUE(rig.loop->isPlaying());
    EXPECT_EQ(rig.sounds("door_loop"), 1);
    EXPECT_EQ(rig.sounds("door_start"), 1);

    // At the target: the measurement sees no motion within about 0.2 s, the loop stops, the
    // stop sound plays once.
    ASSERT_TRUE(h.runUntil([&] { return rig.openness() >= 2.0f; }, 1.0, kStep));
    const double arrived = h.engine().clock().time();
    ASSERT_TRUE(h.runUntil([&] { return !rig.door->ismoving; }, 1.0, kStep));
    EXPECT_LE(h.engine().clock().time() - arrived, door1::kMeasureSeconds + 2 * kStep);
    // The flag has only just dropped; one more frame lets the sounds follow before they are
    // checked.
    h.step(1, kStep);
    EXPECT_FALSE(rig.loop->isPlaying());
    EXPECT_EQ(rig.sounds("door_stop"), 1);
    // A long rest shows that the stop sound does not repeat and that the panel sits on its target
    // instead of a fraction of a step past it.
    h.run(2.0, kStep);
    EXPECT_EQ(rig.sounds("door_stop"), 1);
    EXPECT_EQ(rig.sounds("door_start"), 1);
    EXPECT_FLOAT_EQ(rig.openness(), 2.0f);
}

TEST(door1, APressMidTravelReversesWithoutANewStart) {
    GameHarness h;
    DoorRig rig(h);
    rig.walkPlayer({0.0f, 1.0f, 0.0f});
    rig.pressAction();
    h.run(0.5, kStep);
    const float halfway = rig.openness();
    rig.pressAction();
    EXPECT_TRUE(rig.door->closedoor);
    h.run(0.2, kStep);
    EXPECT_LT(rig.openness(), halfway) << "the panel turns back at once";
    EXPECT_TRUE(rig.loop->isPlaying());
    EXPECT_EQ(rig.sounds("door_loop"), 1) << "the loop goes on";
    EXPECT_EQ(rig.sounds("door_start"), 1) << "it never came to rest";
    EXPECT_EQ(rig.sounds("door_stop"), 0);
    // The way back ends at the closed place, and the half second after it is longer than the
    // roughly 0.2 s the door needs to notice that it rests.
    ASSERT_TRUE(h.runUntil([&] { return rig.openness() <= 0.0f; }, 2.0, kStep));
    h.run(0.5, kStep);
    EXPECT_EQ(rig.sounds("door_stop"), 1);
}

TEST(door1, KeepsGoingAfterThePlayerLeavesAndFreezesForAnyOtherCollider) {
    GameHarness h;
    DoorRig rig(h);
    rig.walkPlayer({0.0f, 1.0f, 0.0f});
    rig.pressAction();
    rig.walkPlayer({20.0f, 1.0f, 0.0f});
    // Two steps of walking and 0.3 s make 0.34 s of travel, about 0.68 units: past the 0.5 checked
    // below, yet far from 2, so the zombie meets a moving panel.
    h.run(0.3, kStep);
    EXPECT_TRUE(rig.door->enable) << "leaving the volume does not disarm the door";
    EXPECT_GT(rig.openness(), 0.5f);

    rig.zombie->setPosition({0.0f, 1.0f, 0.0f});
    h.step(2, kStep);
    EXPECT_FALSE(rig.door->enable);
    const float frozen = rig.openness();
    // Counted after the freeze, so the later comparison shows that no sound starts while the panel
    // is held.
    const int loops = rig.sounds("door_loop"), stops = rig.sounds("door_stop");
    h.run(1.0, kStep);
    EXPECT_FLOAT_EQ(rig.openness(), frozen);
    EXPECT_TRUE(rig.loop->isPlaying()) << "the sounds are left as they were";
    EXPECT_EQ(rig.sounds("door_loop"), loops);
    EXPECT_EQ(rig.sounds("door_stop"), stops);
}

// The press still flips the flags, but target and start are the same place, so no motion is
// measured and no sound follows.
TEST(door1, WithoutAnOffsetItNeverMovesNorSounds) {
    GameHarness h;
    DoorRig rig(h, {0.0f, 0.0f, 0.0f});
    rig.walkPlayer({0.0f, 1.0f, 0.0f});
    rig.pressAction();
    h.run(1.0, kStep);
    EXPECT_TRUE(rig.door->opendoor);
    EXPECT_FALSE(rig.door->ismoving);
    EXPECT_EQ(h.sounds().played().size(), 0u);
}

TEST(door1, TheToggleIsEvaluatedPerPhysicsStep) {
    GameHarness h;
    DoorRig rig(h);
    rig.walkPlayer({0.0f, 1.0f, 0.0f});
    // Two physics steps in the frame in which the button went down: two toggles.
    h.input().setHeld("Action", true);
    // From closed, the first step opens the door and the second closes it again, which leaves
    // closedoor set.
    h.step(1, 2 * kStep);
    h.input().setHeld("Action", false);
    EXPECT_TRUE(rig.door->closedoor);
    EXPECT_FALSE(rig.door->opendoor);
    // A frame without a physics step misses the press.
    h.input().setHeld("Action", true);
    h.step(1, kStep / 4);
    h.input().setHeld("Action", false);
    EXPECT_TRUE(rig.door->closedoor);
    // Even with the 0.005 s of the short frame carried over, 0.025 s holds a single physics step,
    // so the door toggles once, to open.
    rig.pressAction();
    EXPECT_TRUE(rig.door->opendoor);
}

}  // namespace
}  // namespace game
