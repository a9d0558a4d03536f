/*
 * Damage is sent up from a zombie's model, as a weapon would do, and its effects are checked in
 * two stages. The message itself lowers the health and may start a hurt sound; the next frame
 * shows the health bar and, at zero or below, runs the death sequence. That is why some checks
 * stand between the hit and the step and others after it. Kills are kept outside the zombie, in
 * the preferences under "creeper", and the fixture's zombie starts with 100 health.
 */
#include "game/enemies/creeper.h"

#include <gtest/gtest.h>

#include "game/enemies/damage_message.h"
#include "platform/core/messaging.h"
#include "platform/prefs/preferences_store.h"
#include "tests/game/enemies/zombie_rig.h"

namespace game {
namespace {

using test::Zombie;
using test::ZombieRig;
using zf::test::GameHarness;

using test::kFrame;

// A patrolling zombie far from the player, with a blood pattern, a started first frame, and
// hits delivered the way the weapons deliver them.
class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.floor();
        rig.player->setPosition({0.0f, 0.0f, 500.0f});
        z = rig.zombie({0.0f, 0.0f, 0.0f}, /*chasing=*/false);
        // A patrol without points logs an error at the start, so it gets one point, right where
        // the zombie stands.
        z.patrol->patrolPoints.push_back(&rig.point({0.0f, 0.0f, 0.0f}));
        auto& pattern = rig.scene().createObject("Blood", &rig.scene().templateHolder());
        z.body->blood = &pattern;
        harness.step(1, kFrame);
        // Whatever the first frame played is forgotten, so the tests count only the sounds they
        // cause.
        harness.sounds().clear();
    }

    // As a bullet does: up the parent chain from what it hit.
    void hit(float amount) { zf::sendUpwards(*z.model, kDamage, amount); }
    int kills() { return harness.prefs().getInt("creeper"); }
    int bloodCount() {
        int n = 0;
        for (zf::SceneObject* o : rig.scene().objects())
            if (o->name() == "Blood" && !o->isDestroyed()) ++n;
        return n;
    }
    // Which hurt clip is played can vary, so the starts of the three are added up.
    int hurtStarts() {
        return harness.sounds().count("hurt1") + harness.sounds().count("hurt2") + harness.sounds().count("hurt3");
    }

    GameHarness harness;
    ZombieRig rig{harness};
    Zombie z;
};

TEST_F(BodyTest, ALethalHitRunsTheDeathSequenceOnceAndCountsOnce) {
    z.body->hitpoints = 30.0f;
    // Both values are set together, so the only difference between them is the one the hit makes.
    // The health is not clamped: 30 - 50 leaves -20, already before the frame runs.
    z.body->oldhitpoints = 30.0f;
    hit(50.0f);
    EXPECT_FLOAT_EQ(z.body->hitpoints, -20.0f);
    harness.step(1, kFrame);

    EXPECT_EQ(kills(), 1);
    // The two flags differ: dead stays set for good, while isDead is down again once the sequence
    // has run. Code that asks whether a zombie has died needs dead.
    EXPECT_TRUE(z.body->dead);
    EXPECT_FALSE(z.body->isDead) << "the death sequence has run";
    EXPECT_FALSE(z.patrol->isEnabled());
    EXPECT_FALSE(z.ai->isEnabled());
    EXPECT_FALSE(z.activation->isEnabled());
    EXPECT_FALSE(z.capsule->isEnabled());
    EXPECT_EQ(z.root->tag(), "Untagged");
    EXPECT_FALSE(z.marker->markerShown()) << "removed at once";
    EXPECT_FALSE(z.bar->activeSelf()) << "shown by the bar step, hidden by the death sequence";
    EXPECT_FALSE(z.model->activeSelf()) << "burst into fragments";
    EXPECT_FALSE(z.clips->isPlaying());
    EXPECT_EQ(bloodCount(), 1);
    // The blood appears one unit above the root, which stands at y = 0.
    EXPECT_NEAR(rig.scene().findAny("Blood")->position().y, 1.0f, 1e-4f);

    // The health stays below zero for this whole second, so a sequence that ran in each such frame
    // would raise both counts.
    harness.run(1.0);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(bloodCount(), 1);
}

TEST_F(BodyTest, TheRemainsStayWhereTheyFell) {
    // With the constraints gone and the capsule disabled by the death, the body could fall through
    // the floor: about 20 units in two seconds under ordinary gravity. The position is taken after
    // the death frame, so only later movement counts.
    z.rigid->constraints = zf::kFreezeNone;
    hit(200.0f);
    harness.step(1, kFrame);
    const zf::Vec3 fell = z.root->position();
    harness.run(2.0);
    EXPECT_LT(zf::distance(z.root->position(), fell), 0.01f) << "no collider under it, yet it does not sink";
}

TEST_F(BodyTest, DamageAfterDeathCountsNothingAndPlaysNoHurtSound) {
    hit(100.0f);
    harness.step(1, kFrame);
    ASSERT_EQ(kills(), 1);
    harness.sounds().clear();

    hit(10.0f);
    EXPECT_FLOAT_EQ(z.body->hitpoints, -10.0f);
    EXPECT_EQ(hurtStarts(), 0);
    harness.step(1, kFrame);
    // The death frame hides the bar again within the same frame, but the sequence does not run
    // twice, so a later hit leaves it showing until the next frame.
    EXPECT_TRUE(z.bar->activeSelf()) << "the bar shows for the frame of the hit";
    EXPECT_EQ(kills(), 1);
    harness.step(1, kFrame);
    EXPECT_FALSE(z.bar->activeSelf());
}

TEST_F(BodyTest, HurtSoundsDependOnTheSourceAndTheHealth) {
    struct Case {
        const char* name;
        float health;
        bool sourceBusy;
        int starts;  // two per sound: the one-shot object and the zombie's own source
    };
    // The health before the hit decides: at 0 the sound still plays although the hit leaves -5,
    // while at -1 it does not. No frame is stepped between the cases, so the death sequence plays
    // no part.
    const std::vector<Case> cases{
        {"alive and idle", 50.0f, false, 2},
        {"exactly 0 and idle", 0.0f, false, 2},
        {"below 0", -1.0f, false, 0},
        {"own source playing", 50.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a hurt sound running, which would make the source busy
        // and silence this one.
        z.audio->stop();
        // A groan occupies the source without being one of the clips that hurtStarts() counts.
        if (c.sourceBusy) z.audio->playOnce(rig.clip("zombie_groan1"));
        z.body->hitpoints = c.health;
        harness.sounds().clear();
        hit(5.0f);
        EXPECT_EQ(hurtStarts(), c.starts);
        EXPECT_FLOAT_EQ(z.body->hitpoints, c.health - 5.0f);
    }
}

TEST_F(BodyTest, AHurtListOfFewerThanTwoClipsPlaysNothing) {
    struct Case {
        std::vector<std::string> clips;
        int starts;
    };
    // An empty list and a list of one must both be harmless, and the damage still applies: 80 - 5
    // = 75 in each case.
    const std::vector<Case> cases{{{}, 0}, {{"hurt2"}, 0}, {{"hurt1", "hurt2"}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips.size());
        z.audio->stop();
        z.body->hurtSounds.clear();
        for (const std::string& name : c.clips) z.body->hurtSounds.push_back(rig.clip(name));
        z.body->hitpoints = 80.0f;
        harness.sounds().clear();
        hit(5.0f);
        EXPECT_EQ(hurtStarts(), c.starts);
        // Entry 0 is never played.
        if (c.starts > 0) {
            EXPECT_EQ(harness.sounds().count("hurt2"), c.starts);
        }
        EXPECT_FLOAT_EQ(z.body->hitpoints, 75.0f);
    }
}

TEST_F(BodyTest, TheBarShowsExactlyInFramesWithDamage) {
    harness.run(0.5);
    EXPECT_FALSE(z.bar->activeSelf()) << "no damage, no bar";
    for (int i = 0; i < 5; ++i) {
        hit(2.0f);
        harness.step(1, kFrame);
        EXPECT_TRUE(z.bar->activeSelf()) << "frame " << i;
    }
    // Five hits of 2 leave 90 of 100, so the fill is scaled to 0.9 and temp holds the same
    // fraction.
    EXPECT_FLOAT_EQ(z.fill->object().localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(z.body->temp, 0.9f);
    harness.step(1, kFrame);
    EXPECT_FALSE(z.bar->activeSelf());
    // The log line appears once per frame with damage; neither the idle half second nor the last
    // frame adds one.
    EXPECT_EQ(harness.logs().count("DamageRunning"), 5);
}

// A dead zombie switched off and on again (a pooled or reloaded object) keeps its kill counted.
TEST_F(BodyTest, ReEnablingADeadZombieDoesNotCountItAgain) {
    hit(150.0f);
    harness.step(1, kFrame);
    ASSERT_EQ(kills(), 1);
    z.body->setEnabled(false);
    z.body->setEnabled(true);
    // The health is -50 here, so if enabling cleared this flag the next frame would count the
    // zombie a second time.
    EXPECT_TRUE(z.body->dead);
    EXPECT_FLOAT_EQ(z.body->oldhitpoints, z.body->hitpoints) << "the rest of the enable step runs";
    harness.step(3, kFrame);
    // Switching the whole object off and on is a separate path from switching the component, and
    // it must keep the count too.
    z.root->setActive(false);
    z.root->setActive(true);
    harness.step(3, kFrame);
    EXPECT_EQ(kills(), 1);
}

TEST(BodyStart, AStartHealthAtOrBelowZeroIsReported) {
    GameHarness harness;
    ZombieRig rig(harness);
    Zombie z = rig.zombie({0.0f, 0.0f, 0.0f}, /*chasing=*/false, /*withBody=*/false);
    // The value has to be in place before the first frame, when the start step checks it and sets
    // the maximum.
    z.body->hitpoints = 0.0f;
    harness.step(1, kFrame);
    ASSERT_EQ(harness.logs().errors().size(), 2u);  // the patrol's empty circuit, then the health
    EXPECT_NE(harness.logs().errors()[1].find("creeper on 'Zombie': hitpoints must be above 0"), std::string::npos);
    // The maximum falls back to 1 instead of taking the 0, so dividing by it stays possible.
    EXPECT_FLOAT_EQ(z.body->Max_HitPoints, 1.0f);
    EXPECT_EQ(harness.prefs().getInt("creeper"), 1) << "it is dead from the start";
}

TEST(BodyCounter, KillsAddToTheStoredCounter) {
    GameHarness harness;
    ZombieRig rig(harness);
    rig.floor();
    harness.prefs().setInt("creeper", 4);
    std::vector<Zombie> zombies;
    for (int i = 0; i < 3; ++i) zombies.push_back(rig.zombie({5.0f * static_cast<float>(i), 0.0f, 30.0f}, false));
    harness.step(1, kFrame);
    // The three die in the same frame, and each must add to the value the one before it stored: 4
    // + 3 = 7. A total read once at the start and written back would lose kills.
    for (Zombie& z : zombies) zf::send(*z.root, kDamage, 100.0f);
    harness.step(1, kFrame);
    EXPECT_EQ(harness.prefs().getInt("creeper"), 7);
}

}  // namespace
}  // namespace game
