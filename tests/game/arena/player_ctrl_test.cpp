/*
 * Plays the arms controller against a small firing range and a separate trigger scene, and reads
 * the outcome from life values, counters, sounds and spawned objects. Many tests aim the camera
 * and call Shoot or Injured directly, so no frame passes between the call and the check; others
 * hold the button or an axis and step, which leaves the work to the controller's own update. Life
 * changes at once, while timed effects and the zombie's death are read after stepping. The last
 * scene approaches injury from the other side, moving hand colliders through the player's trigger.
 */
#include "game/arena/player_ctrl.h"

#include <gtest/gtest.h>

#include "game/arena/zombie_ctrl.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/gui/canvas.h"
#include "platform/gui/image.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using test::kStep;
using zf::test::GameHarness;

// The arena's arms on a camera at eye height looking along +z, a zombie 6 units ahead (held
// in place), a wall behind it, and a decoy tagged "Zombie" without a zombie's controller.
constexpr const char* kRange = R"([
    {"id": "MainCamera", "name": "Main Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
    {"id": "Arms", "parent": "MainCamera", "components": [
        {"type": "PlayerCtrl", "fields": {
            "blood": {"template": "arena_blood"}, "endBlood": {"template": "arena_end_blood"},
            "plintShoot": {"template": "arena_muzzle_flash"}, "plintBloodShoot": {"template": "arena_blood_impact"},
            "plintDustShoot": {"template": "arena_dust_impact"}, "shootOrigin": {"ref": "Muzzle"},
            "walkStep": "footstep1", "weaponShoot": "shot"}},
        {"type": "ClipPlayer", "fields": {"clipSet": "arena_arms"}},
        {"type": "AudioSource", "fields": {"loop": true}}]},
    {"id": "Muzzle", "parent": "Arms", "position": [0.2, -0.2, 0.6]},
    {"id": "Player", "tag": "Player", "position": [0, 0, -50]},
    {"id": "z", "template": "arena_zombie", "position": [0, 0, 6], "rotation": [0, 180, 0],
     "overrides": {"zombie": {"AnimationStateMachine": {"applyRootMotion": false}}}},
    {"id": "Wall", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "fields": {"size": [40, 10, 1]}}]},
    {"id": "Decoy", "tag": "Zombie", "position": [-8, 1, 6], "components": [{"type": "BoxCollider"}]}
])";

class PlayerCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::loadArena(harness, kRange));
        player = harness.scene().findComponent<PlayerCtrl>();
        zombie = harness.scene().findComponent<ZombieCtrl>();
        eye = harness.scene().findAny("Main Camera");
        harness.step(2, kStep);
        // The scene text sets shootOrigin but not shootRayOrigin, so the controller has to find
        // the camera itself. The tests aim by turning this object, and their shots would go
        // elsewhere if it were not the ray's origin.
        ASSERT_EQ(player->shootRayOrigin.get(), eye);
    }

    // Turns the view to the middle of a collider's bounds.
    void aimAt(const zf::SceneObject& target) {
        // The bounds are read anew for each call because the colliders sit on animated bones. A
        // failed assertion here ends this helper only, not the test that called it.
        zf::Vec3 lo, hi;
        ASSERT_TRUE(target.get<zf::Collider>()->bounds(lo, hi)) << target.name();
        eye->lookAt((lo + hi) * 0.5f);
    }
    zf::SceneObject& part(const char* name) { return *zombie->object().findChild(name); }
    // Counts by exact name, so "Blood" does not include "Blood Impact" or "Blood Screen". Objects
    // marked destroyed can still be in the scene's list and are left out.
    int live(const char* name) {
        int n = 0;
        for (zf::SceneObject* o : harness.scene().objects())
            if (o->name() == name && !o->isDestroyed()) ++n;
        return n;
    }

    GameHarness harness;
    PlayerCtrl* player = nullptr;
    ZombieCtrl* zombie = nullptr;
    zf::SceneObject* eye = nullptr;
};

TEST_F(PlayerCtrlTest, AShotTakesLifeByTheBodyPartHit) {
    struct Case {
        const char* part;
        int loss;
    };
    // The losses add up to 50, so the zombie lives through all five shots. No frame is stepped
    // between them, which keeps every impact alive for the count of five below.
    for (Case c : {Case{"Spine", 20}, Case{"LeftUpLeg", 10}, Case{"RightUpLeg", 10}, Case{"LeftLeg", 5},
                   Case{"RightLeg", 5}}) {
        aimAt(part(c.part));
        const int before = zombie->life;
        player->Shoot();
        EXPECT_EQ(before - zombie->life, c.loss) << c.part;
        EXPECT_EQ(player->hits().at(c.part), 1) << c.part;
    }
    EXPECT_EQ(live("Blood Impact"), 5);
    EXPECT_EQ(live("Dust Impact"), 0);
    // 16 steps of 0.02 s make 0.32 s, just past the impact's 0.3 s.
    harness.step(16, kStep);
    EXPECT_EQ(live("Blood Impact"), 0) << "impacts go after 0.3 s";
}

TEST_F(PlayerCtrlTest, AHeadShotKillsADefaultZombie) {
    aimAt(part("Head"));
    player->Shoot();
    EXPECT_EQ(zombie->life, 0);
    // The shot itself takes the life away; the step gives the zombie's controller a chance to
    // notice and mark itself dead.
    harness.step(1, kStep);
    EXPECT_TRUE(zombie->isDead);
    EXPECT_EQ(player->hits().at("Head"), 1);
}

TEST_F(PlayerCtrlTest, AnythingElseTakesNothingAndRaisesDust) {
    eye->lookAt({5.0f, 1.6f, 20.0f});  // the wall, beside the zombie
    player->Shoot();
    EXPECT_EQ(zombie->life, 100);
    EXPECT_EQ(live("Dust Impact"), 1);
    const zf::SceneObject* dust = harness.scene().findAny("Dust Impact");
    // The wall is centred at z = 20 and 1 thick, so its near face is at 19.5.
    EXPECT_NEAR(dust->position().z, 19.5f, 1e-3f) << "at the hit point";

    eye->lookAt({0.0f, 50.0f, 1.0f});  // the sky: no impact at all
    player->Shoot();
    EXPECT_EQ(live("Dust Impact"), 1);
    // A shot that meets nothing still counts as a shot, while hits stay empty because neither ray
    // met a zombie.
    EXPECT_EQ(player->shots(), 2);
    EXPECT_TRUE(player->hits().empty());
}

// The tag alone chooses blood over dust, but damage and the hit count need a ZombieCtrl, which the
// decoy lacks.
TEST_F(PlayerCtrlTest, AZombieTagWithoutAZombieDamagesNothingAndDoesNotFail) {
    aimAt(*harness.scene().findAny("Decoy"));
    player->Shoot();
    EXPECT_EQ(live("Blood Impact"), 1) << "it still bleeds as a zombie does";
    EXPECT_TRUE(player->hits().empty());
    EXPECT_EQ(zombie->life, 100);
}

TEST_F(PlayerCtrlTest, HoldingTheButtonFiresOncePerPlayOfTheShootClip) {
    eye->lookAt({0.0f, 50.0f, 1.0f});
    // The clip plays faster or slower by kShootSpeed, so one cycle lasts its length divided by
    // that speed. If a cycle were 0.25 s, two seconds would give 8 shots, and 7 to 9 would pass,
    // since the first and last plays may fall across the ends of the hold.
    const float cycle = player->object().get<zf::ClipPlayer>()->clipLength(PlayerCtrl::kShootClip) / PlayerCtrl::kShootSpeed;
    ASSERT_GT(cycle, 0.1f);
    harness.input().setHeld("Mouse0", true);
    harness.run(2.0, 1.0f / 60.0f);
    harness.input().setHeld("Mouse0", false);
    harness.step(1);
    const int expected = static_cast<int>(2.0f / cycle);
    EXPECT_GE(player->shots(), expected - 1);
    EXPECT_LE(player->shots(), expected + 1);
    EXPECT_EQ(harness.sounds().count("shot"), player->shots());

    // A tap shorter than a cycle is one shot.
    const int before = player->shots();
    // The wait lets the last play run out before the tap. The count was taken before it, so a shot
    // fired after the button was released would fail the check too.
    harness.run(0.5);
    harness.input().setHeld("Mouse0", true);
    harness.step(1);
    harness.input().setHeld("Mouse0", false);
    harness.run(0.5);
    EXPECT_EQ(player->shots(), before + 1);
}

TEST_F(PlayerCtrlTest, TheMuzzleFlashGoesAfterThreeHundredthsOfASecond) {
    eye->lookAt({0.0f, 50.0f, 1.0f});
    harness.input().setHeld("Mouse0", true);
    harness.step(1);
    harness.input().setHeld("Mouse0", false);
    EXPECT_EQ(live("Muzzle Flash"), 1);
    const zf::SceneObject* flash = harness.scene().findAny("Muzzle Flash");
    const zf::Vec3 toEye = glm::normalize(eye->position() - flash->position());
    // Both vectors have length one, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(glm::dot(flash->forward(), toEye), 0.999f) << "it looks back at the view";
    harness.step(2);
    EXPECT_EQ(live("Muzzle Flash"), 0);
}

TEST_F(PlayerCtrlTest, LifeFallsInStepsOfTwentyAndStopsAtZeroOrBelow) {
    struct Case {
        int start;
        std::vector<int> after;
        int bloods;
        int endBloods;
    };
    // From 100, five hits bring life to exactly 0 with a Blood each, and the two further hits make
    // End Bloods. From 50, the third hit jumps from 10 to -10, where life stays and neither effect
    // is made, as End Blood belongs to exactly 0.
    const std::vector<Case> cases{
        {100, {80, 60, 40, 20, 0, 0, 0}, 5, 2},
        {50, {30, 10, -10, -10, -10}, 3, 0},
    };
    for (const Case& c : cases) {
        player->life = c.start;
        // Effects from the previous case are still in the scene, as no frame has been stepped, so
        // each case counts from its own starting numbers.
        const int bloods = live("Blood"), ends = live("End Blood");
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            player->Injured();
            EXPECT_EQ(player->life, c.after[i]) << "from " << c.start << ", hit " << i + 1;
        }
        EXPECT_EQ(live("Blood") - bloods, c.bloods) << "from " << c.start;
        EXPECT_EQ(live("End Blood") - ends, c.endBloods) << "from " << c.start;
    }
}

TEST_F(PlayerCtrlTest, AHitReddensTheWholeScreenForAMoment) {
    struct Case {
        int life;
        const char* effect;
        const char* screen;
        double lasts;
    };
    // The starting life picks the effect: a hit at 100 makes Blood, a hit at 0 makes End Blood.
    for (Case c : {Case{100, "Blood", "Blood Screen", 0.3}, Case{0, "End Blood", "End Blood Screen", 0.5}}) {
        SCOPED_TRACE(c.effect);
        player->life = c.life;
        player->Injured();
        harness.step(1, kStep);
        zf::SceneObject* screen = nullptr;
        for (zf::SceneObject* o : harness.scene().objects())
            if (o->name() == c.screen && !o->isDestroyed() && o->activeInScene()) screen = o;
        ASSERT_NE(screen, nullptr);
        const auto* canvas = screen->get<zf::Canvas>();
        const auto* image = screen->get<zf::Image>();
        ASSERT_TRUE(canvas && image);
        EXPECT_TRUE(canvas->isLive());
        EXPECT_FALSE(canvas->worldSpace);
        EXPECT_EQ(image->rect, zf::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_GT(image->color.x, 0.4f) << "red";
        EXPECT_GT(image->color.w, 0.0f);
        // With the step above, the first case is checked at 0.02 + 0.3 + 0.05 = 0.37 s. The screen
        // must be gone by then while its parent effect remains, so the two have separate
        // lifetimes.
        harness.run(c.lasts + 0.05);
        EXPECT_EQ(live(c.screen), 0) << "gone after " << c.lasts << " s";
        EXPECT_EQ(live(c.effect), 1) << "the hurt sound plays on";
        // Then the sound's object goes too: a player at zero life is swiped for as long as the
        // arena runs, and nothing else would ever take these away.
        harness.run(1.0);
        EXPECT_EQ(live(c.effect), 0) << "the effect is gone once its sound is over";
    }
}

TEST_F(PlayerCtrlTest, FootstepsLoopWhileWalkingAndStopAtOnceWithoutInput) {
    auto* audio = player->object().get<zf::AudioSource>();
    harness.input().setAxis("Vertical", 1.0f);
    harness.step(2);
    ASSERT_TRUE(audio->clip);
    EXPECT_EQ(audio->clip->name(), "footstep1");
    EXPECT_TRUE(audio->isPlaying());
    harness.input().setAxis("Vertical", 0.0f);
    harness.run(1.0);
    // The source is set to loop, so the sound would not end by itself; the controller has to clear
    // the clip and stop it.
    EXPECT_FALSE(audio->clip);
    EXPECT_FALSE(audio->isPlaying());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The player's trigger, and two hands that enter it: only the zombie's left hand hurts.
TEST(PlayerCtrlTrigger, EachEntryOfALeftHandCostsTwentyLife) {
    GameHarness harness;
    ASSERT_TRUE(test::loadArena(harness, R"([
        {"id": "Arms", "components": [{"type": "PlayerCtrl"},
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.9}}]},
        {"id": "LeftHand", "position": [5, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}},
            {"type": "RigidBody", "fields": {"isKinematic": true}}]},
        {"id": "RightHand", "position": [-5, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}},
            {"type": "RigidBody", "fields": {"isKinematic": true}}]}
    ])"));
    auto* player = harness.scene().findComponent<PlayerCtrl>();
    zf::SceneObject* left = harness.scene().findAny("LeftHand");
    zf::SceneObject* right = harness.scene().findAny("RightHand");
    harness.step(2, kStep);

    right->setPosition({0.3f, 0.0f, 0.0f});
    harness.step(3, kStep);
    EXPECT_EQ(player->life, 100) << "any other hand is harmless";

    for (int entry = 1; entry <= 2; ++entry) {
        left->setPosition({0.3f, 0.0f, 0.0f});
        harness.step(5, kStep);
        EXPECT_EQ(player->life, 100 - 20 * entry) << "staying inside costs nothing more";
        left->setPosition({5.0f, 0.0f, 0.0f});
        harness.step(2, kStep);
    }
    // Disarming and arming the hand inside the trigger is a new entry, as in an attack.
    left->setPosition({0.3f, 0.0f, 0.0f});
    harness.step(2, kStep);
    auto* hand = left->get<zf::Collider>();
    // Life is 40 by now, after the two entries in the loop and the one just made. Switching the
    // collider off and on without moving it costs another 20, and the steps in between let physics
    // see the hand gone first.
    hand->setEnabled(false);
    harness.step(2, kStep);
    hand->setEnabled(true);
    harness.step(2, kStep);
    EXPECT_EQ(player->life, 20);
}

}  // namespace
}  // namespace game
