/*
 * Plays the molotov through throw, reload, running dry and refill, and checks the hand grenade
 * thrown beside it. SetUp hangs the weapon on the rig's camera, as the selector's single weapon,
 * and waits for the player to land. The tests then hold buttons for a number of frames and watch
 * clips, objects and counters. Two counters matter most: currentammo is the loaded bottle and ammo
 * the reserve, and the selector has to show the same figures. Tests that throw call untilIdle()
 * first, since a throw is refused while another clip plays.
 */
#include "game/player/molotov.h"

#include <gtest/gtest.h>

#include "platform/kits/grenade_thrower.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "tests/game/player/player_rig.h"

namespace game {
namespace {

using test::kFrame;
using test::PlayerRig;
using zf::test::GameHarness;

// The molotov as the player template sets it up, with the clip lengths of content/anims/molotov.json.
struct MolotovTest : ::testing::Test {
    GameHarness h;
    // Must stay below h, because members are built in this order and the rig builds its scene
    // through h.
    PlayerRig rig{h};
    molotov* m = nullptr;
    zf::ClipPlayer* clips = nullptr;
    zf::SceneObject* hand = nullptr;
    zf::SceneObject* lighter = nullptr;
    zf::SceneObject* flame = nullptr;
    zf::SceneObject* thrower = nullptr;
    zf::AudioSource* ready = nullptr;

    void SetUp() override {
        zf::Scene& s = h.scene();
        s.beginConstruction();
        // Held under the template holder, this bottle is not counted by bottlesInFlight(), which
        // can therefore be read as 0 before the first throw.
        zf::SceneObject& pattern = s.createObject("Bottle", &s.templateHolder());
        pattern.add<zf::RigidBody>();
        pattern.add<zf::SphereCollider>().radius = 0.1f;

        zf::SceneObject& w = s.createObject("Molotov", rig.camera);
        w.setLocalPosition({0.2f, -0.25f, 0.4f});
        clips = &w.add<zf::ClipPlayer>();
        clips->clipSet = "molotov";
        ready = &w.add<zf::AudioSource>();
        zf::SceneObject& fire = s.createObject("Fire", &w);
        hand = &s.createObject("hand", &w);
        lighter = &s.createObject("Lighter", &w);
        flame = &s.createObject("BottleFlame", hand);
        thrower = &s.createObject("GrenadeThrower", rig.camera);
        thrower->add<zf::ClipPlayer>().clipSet = "molotov";
        thrower->add<zf::GrenadeThrower>();
        thrower->setActive(false);

        m = &w.add<molotov>();
        m->player = rig.player;
        m->myAudioSource = ready;
        m->fireAudioSource = &fire.add<zf::AudioSource>();
        const auto& sounds = h.engine().get<zf::AudioClipLibrary>();
        // One clip serves all three sounds, so a count of footstep1 cannot tell them apart; a test
        // has to clear the sounds before the one it means.
        m->fireSound = m->emptySound = m->readySound = sounds.find("footstep1");
        m->emptyAnim = {"empty"};
        m->reloadAnim = {"reload"};
        m->idleAnim = {"idle"};
        m->fireAnim = {"throw"};
        m->readyAnim = {"ready"};
        m->hideAnim = {"hide"};
        m->projectile = &pattern;
        m->lighterparticles = lighter;
        m->bottleparticles = flame;
        m->grenadethrower = thrower;
        m->handmolotov = hand;
        m->normalposition = w.localPosition();
        rig.selector->weapons = {&w};
        s.endConstruction();
        rig.settle();
    }

    int bottlesInFlight() {
        int n = 0;
        for (zf::SceneObject* o : h.scene().objects())
            if (o->name() == "Bottle" && !o->isDestroyed()) ++n;
        return n;
    }
    // Frames until the idle clip plays alone (the hand is ready to throw): a throw is refused
    // while the clip before it still fades out.
    bool untilIdle(double limit = 3.0) {
        const bool idle = h.runUntil([&] { return clips->isPlaying("idle"); }, limit, kFrame);
        rig.step(30);
        return idle && clips->isPlaying("idle");
    }
};

TEST_F(MolotovTest, SixThrowsWithTheDefaultsThenOnlyADryClick) {
    EXPECT_EQ(rig.selector->reserveOf(0), 5) << "the reserve handed to the selector at arming";
    int thrown = 0;
    // Starts with 1 loaded and 5 in reserve, and each reload moves one over: 1/5, 1/4, down to
    // 1/0, and 0/0 after the sixth throw. The limit of 10 just stops the loop if the counters
    // never run out.
    for (int i = 0; i < 10 && (m->ammo > 0 || m->currentammo > 0); ++i) {
        ASSERT_TRUE(untilIdle()) << "throw " << i;
        const int before = bottlesInFlight();
        h.input().setHeld("Fire1", true);
        rig.step();
        h.input().setHeld("Fire1", false);
        ASSERT_TRUE(h.runUntil([&] { return bottlesInFlight() > before; }, 2.0, kFrame));
        ++thrown;
        // Waits out the reload. After the last throw the reserve is 0 and nothing will be loaded,
        // so the second half of the condition lets the loop go on.
        ASSERT_TRUE(h.runUntil([&] { return !m->isreloading && (m->currentammo > 0 || m->ammo == 0); }, 3.0, kFrame));
        rig.step(5);
        EXPECT_EQ(rig.selector->reserveOf(0), m->ammo);
        EXPECT_EQ(rig.selector->loadedCount, m->currentammo);
    }
    EXPECT_EQ(thrown, 6);
    EXPECT_EQ(m->ammo, 0);
    EXPECT_EQ(m->currentammo, 0);
    rig.step(40);
    EXPECT_FALSE(m->canfire);
    EXPECT_TRUE(clips->isPlaying("empty"));
    // Fire now only clicks, and the click does not restart while it still sounds.
    ready->stop();
    h.sounds().clear();
    h.input().setHeld("Fire1", true);
    rig.step(2);
    EXPECT_TRUE(ready->isPlaying());
    rig.step(3);
    EXPECT_EQ(h.sounds().count("footstep1"), 1) << "one click while it sounds";
    h.input().setHeld("Fire1", false);
    rig.step(40);
    // Ammunition while empty refills the reserve; arming again makes it throwable.
    rig.selector->pickAmmo(0, 2);
    EXPECT_EQ(m->ammo, 2);
    EXPECT_FALSE(m->canfire);
    m->doNormal();
    EXPECT_TRUE(m->canfire);
}

TEST_F(MolotovTest, TheThrowSplitsItsClip30_30_40AndTheReloadBlocksClimbingAndSwitching) {
    ASSERT_TRUE(untilIdle());
    const float length = clips->clipLength("throw");
    const float reload = clips->clipLength("reload");
    h.input().setHeld("Fire1", true);
    rig.step();
    h.input().setHeld("Fire1", false);
    // Taken after the frame that saw the press, so measured times can be a frame short; the
    // tolerance of 2.5 frames, about 0.04 s, covers that.
    const double start = h.engine().clock().time();
    double lighterOn = -1, lighterOff = -1, released = -1, reloading = -1, refilled = -1, done = -1;
    while (h.engine().clock().time() < start + length + reload + 0.5) {
        rig.step();
        const double t = h.engine().clock().time() - start;
        if (lighterOn < 0 && lighter->activeSelf()) lighterOn = t;
        if (lighterOn >= 0 && lighterOff < 0 && !lighter->activeSelf()) lighterOff = t;
        if (released < 0 && bottlesInFlight() > 0) released = t;
        if (reloading < 0 && m->isreloading) {
            reloading = t;
            EXPECT_FALSE(rig.pc->canclimb);
            EXPECT_FALSE(rig.selector->canSwitch);
        }
        // A bottle is loaded before the throw too, so a count of 1 means a refill only once the
        // old bottle has left the hand.
        if (released >= 0 && refilled < 0 && m->currentammo == 1) refilled = t;
        if (reloading >= 0 && done < 0 && !m->isreloading) {
            done = t;
            EXPECT_TRUE(rig.pc->canclimb);
            EXPECT_TRUE(rig.selector->canSwitch);
        }
    }
    const double tol = 2.5 * kFrame;
    EXPECT_NEAR(lighterOn, 0.0, tol);
    // For a throw clip of 1 s the lighter goes out at 0.3 s, the bottle leaves at 0.6 s and the
    // reload starts at 1 s, with the new bottle loaded halfway through the reload clip.
    EXPECT_NEAR(lighterOff, 0.3 * length, tol);
    EXPECT_NEAR(released, 0.6 * length, tol);
    EXPECT_NEAR(reloading, length, tol);
    EXPECT_NEAR(refilled, length + 0.5 * reload, tol);
    EXPECT_NEAR(done, length + reload, tol);
}

TEST_F(MolotovTest, TheFireControlIsIgnoredWhileAClipPlaysOrWhileReloading) {
    ASSERT_TRUE(untilIdle());
    clips->play("hide");
    h.input().setHeld("Fire1", true);
    rig.step(3);
    EXPECT_EQ(m->currentammo, 1) << "no throw while another clip plays";
    h.input().setHeld("Fire1", false);
    ASSERT_TRUE(untilIdle());
    m->isreloading = true;
    h.input().setHeld("Fire1", true);
    rig.step(3);
    h.input().setHeld("Fire1", false);
    EXPECT_TRUE(clips->isPlaying("idle"));
    m->isreloading = false;
}

TEST_F(MolotovTest, AHandGrenadeAtMostOnceASecondWithOneLeftAndTheIdleClipPlaying) {
    ASSERT_TRUE(untilIdle());
    rig.selector->grenades = 5;
    h.input().setHeld("ThrowGrenade", true);
    std::vector<double> starts;
    float last = rig.selector->lastGrenadeTime;
    // 200 frames are about 3.3 s, room for at most four throws a second apart, so the five
    // grenades cannot run out.
    for (int i = 0; i < 200; ++i) {
        rig.step();
        if (rig.selector->lastGrenadeTime != last) {
            last = rig.selector->lastGrenadeTime;
            starts.push_back(last);
        }
    }
    h.input().setHeld("ThrowGrenade", false);
    rig.step(60);
    ASSERT_GE(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i] - starts[i - 1], 1.0 - 1e-4);
    EXPECT_EQ(rig.selector->grenades, 5 - static_cast<int>(starts.size())) << "the thrower takes them, one a throw";
    // None left: none thrown.
    rig.step(120);
    // Two seconds have just passed, so the limit of one throw a second cannot be what holds this
    // one back.
    rig.selector->grenades = 0;
    const float before = rig.selector->lastGrenadeTime;
    h.input().setHeld("ThrowGrenade", true);
    rig.step(30);
    EXPECT_EQ(rig.selector->lastGrenadeTime, before);
}

TEST_F(MolotovTest, RunningTipsTheHandDown) {
    rig.step(60);
    // No frame runs between this line and everyFrame(), so the controller cannot change the flag
    // before the molotov reads it.
    rig.pc->running = true;
    m->everyFrame();
    EXPECT_FLOAT_EQ(m->wantedrotation.x, m->runXrotation);
}

}  // namespace
}  // namespace game
