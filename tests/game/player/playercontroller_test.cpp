/*
 * Drives the player controller through whole simulated frames and checks what a game would notice:
 * stance, speed, jump timing, landing damage, sounds, ladder climbing and death. The fixture
 * builds a harness and a player rig. Input goes in through the harness, outside events are
 * imitated by writing the controller's public fields or stored preferences, and effects show only
 * once the rig has stepped. Most tests settle the player first, because the rules differ in the
 * air. Table rows often share one rig, so a row resets whatever the row before it left behind.
 */
#include "game/player/playercontroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/prefs/preferences_store.h"
#include "tests/game/player/player_rig.h"

namespace game {
namespace {

using test::kFrame;
using test::PlayerRig;
using zf::test::GameHarness;

struct PlayerControllerTest : ::testing::Test {
    GameHarness h;
    PlayerRig rig{h};
    playercontroller& pc = *rig.pc;

    // The comparison is exact, so any height other than the crouch height, even one between the
    // two stances, counts as standing.
    bool crouched() const { return rig.mover->height == pc.crouchHeight; }
};

TEST_F(PlayerControllerTest, StanceToggleInvertsOnEveryPressAndACeilingKeepsTheCrouch) {
    rig.settle();
    struct Press {
        bool ceiling;
        bool crouchedAfter;
        bool flagAfter;
    };
    // The first press re-applies the standing stance; under a low ceiling a press that would
    // stand changes nothing but the flag, and the next one crouches again.
    const Press presses[] = {{false, false, true}, {false, true, false}, {true, true, true},
                             {true, true, false},  {false, false, true}};
    zf::SceneObject* ceiling = nullptr;
    for (const Press& p : presses) {
        if (p.ceiling && !ceiling) {
            h.scene().beginConstruction();
            ceiling = &h.scene().createObject("Ceiling");
            ceiling->setPosition({0.0f, 1.6f, 0.0f});
            ceiling->add<zf::BoxCollider>().size = {4.0f, 0.2f, 4.0f};
            h.scene().endConstruction();
            // The new collider gets a frame in the scene before the press that has to notice it.
            rig.step();
        }
        if (!p.ceiling && ceiling) {
            // Destruction takes effect at the end of a frame, so the step below must come before
            // the press, or the ceiling would still block it. The pointer is cleared because it
            // must not be used afterwards.
            h.scene().destroy(*ceiling);
            ceiling = nullptr;
            rig.step();
        }
        rig.tap("Crouch");
        EXPECT_EQ(crouched(), p.crouchedAfter);
        EXPECT_EQ(pc.crouching, p.flagAfter);
        // The abilities follow the stance and not the flag: on the third press the flag is true,
        // yet running and climbing stay forbidden because the ceiling kept the player down.
        EXPECT_EQ(pc.canrun, !p.crouchedAfter);
        EXPECT_EQ(pc.canclimb, !p.crouchedAfter);
        EXPECT_EQ(pc.cameranextposition, p.crouchedAfter ? pc.cameralowposition : pc.camerahighposition);
        EXPECT_EQ(rig.machine().getBool("crouch"), p.crouchedAfter);
    }
}

// One row grants all the conditions and the others each take one away, so a failing row names the
// condition that was ignored. Backing up still moves at the ordinary speed.
TEST_F(PlayerControllerTest, RunningNeedsFire2TheStandingStanceAndForwardSpeed) {
    rig.settle();
    struct Case {
        const char* what;
        bool crouch;
        float vertical;
        bool fire2;
        bool runs;
    };
    const Case cases[] = {{"forward with Fire2", false, 1.0f, true, true},
                          {"forward without Fire2", false, 1.0f, false, false},
                          {"backing up", false, -1.0f, true, false},
                          {"standing still", false, 0.0f, true, false},
                          {"crouched", true, 1.0f, true, false}};
    for (const Case& c : cases) {
        if (c.crouch != crouched()) {
            rig.tap("Crouch");
            // One tap may not be enough: from a settled start the first press only re-applies
            // standing, and the second one crouches. Two presses reach either stance when nothing
            // is overhead.
            if (c.crouch != crouched()) rig.tap("Crouch");
        }
        ASSERT_EQ(crouched(), c.crouch) << c.what;
        h.input().setAxis("Vertical", c.vertical);
        h.input().setHeld("Fire2", c.fire2);
        rig.step(20);
        EXPECT_EQ(pc.running, c.runs) << c.what;
        // The speed is read after the steps, so the crouched row is compared with the value the
        // controller holds in that stance. The length below drops the sign, which lets backing up
        // share the formula, and leaves out y so that vertical motion does not count.
        const float expected = c.vertical == 0.0f ? 0.0f : (c.runs ? pc.runspeed : pc.speed);
        EXPECT_NEAR(glm::length(glm::vec2(rig.mover->velocity().x, rig.mover->velocity().z)), expected, 0.2f) << c.what;
        h.input().setAxis("Vertical", 0.0f);
        h.input().setHeld("Fire2", false);
        // Lets the player come to rest, so that the next row does not start with this row's speed.
        rig.step(20);
    }
}

// Each jump comes as soon as both rules allow: the clock past `nextjump` (1.2 s at the start)
// and `jumpinterval` past the last airborne frame.
TEST_F(PlayerControllerTest, JumpsWaitForTheStartAndForTheIntervalAfterTheLastAirborneFrame) {
    struct Case {
        const char* what;
        float interval;
        bool startGrounded;  // no airborne frame yet: only the 1.2 s of the start holds it back
    };
    for (const Case& c : {Case{"the start", 0.2f, true}, Case{"the interval", 1.5f, false}}) {
        // Each case has its own engine, because the limit at the start is measured on the clock
        // and an older clock would already be past it.
        GameHarness fresh;
        PlayerRig r(fresh);
        r.pc->jumpinterval = c.interval;
        r.settle();
        // Settling may have moved the limit, so it is put back to 1.2 s, which leaves the start
        // rule alone to decide the first jump.
        if (c.startGrounded) r.pc->nextjump = 1.2f;
        // The button stays held throughout, so a jump comes in the first frame that permits it and
        // its time reveals the limit.
        fresh.input().setHeld("Jump", true);
        double lastAirborne = 0.0;
        int jumps = 0;
        while (fresh.engine().clock().time() < 5.0) {
            const bool airborneBefore = !r.mover->isGrounded();
            // Read before the step, because the jump made in that step may already move the limit
            // on.
            const float allowedAt = r.pc->nextjump;
            const float before = r.pc->moveDirection.y;
            r.step();
            const double now = fresh.engine().clock().time();
            // A frame that began in the air restarts the wait, and no jump is looked for in it.
            if (airborneBefore) {
                lastAirborne = now;
                continue;
            }
            // A jump is recognised by the vertical speed becoming exactly the jump speed in this
            // step. If it had that value before the step, the same jump would be counted twice.
            if (r.pc->moveDirection.y != r.pc->jumpHeight || before == r.pc->jumpHeight) continue;
            ++jumps;
            EXPECT_GT(now, allowedAt) << c.what;
            if (jumps == 1 && c.startGrounded) {
                EXPECT_GT(now, 1.2) << c.what;
                EXPECT_LT(now, 1.2 + 2 * kFrame) << c.what;
            } else {
                // The small tolerance absorbs rounding between float and double. With an interval
                // of 1.5 s and a last airborne frame at 2.0 s, the jump must fall between 3.5 s
                // and about two frames later.
                EXPECT_GE(now, lastAirborne + c.interval - 1e-4) << c.what;
                EXPECT_LT(now, lastAirborne + c.interval + 2 * kFrame) << c.what;
            }
        }
        // Two jumps are required so that the interval after a landing is really exercised; with
        // fewer, the checks above could pass without testing it.
        EXPECT_GE(jumps, 2) << c.what;
    }
}

TEST_F(PlayerControllerTest, LandingHurtsOnlyAfterMoreThanTheThresholdInTheAir) {
    struct Case {
        float falldamage;
        float airTime;  // when the fall begins
        bool hurts;
    };
    const Case cases[] = {{10.0f, 0.5f, false}, {10.0f, 2.5f, true}, {0.0f, 5.0f, false}};
    // Without regeneration the lost points come from the landing alone.
    pc.regen = 0.0f;
    for (const Case& c : cases) {
        rig.settle();
        pc.falldamage = c.falldamage;
        pc.hitpoints = 1000.0f;
        rig.player->setPosition(rig.player->position() + zf::Vec3(0.0f, 0.3f, 0.0f));
        rig.step();
        ASSERT_FALSE(rig.mover->isGrounded());
        // The drop is only 0.3 units, so a long fall is imitated by writing the time already spent
        // in the air. This comes after the first airborne step, when the fall has begun.
        pc.airTime = c.airTime;
        float airAtLanding = 0.0f;
        while (!rig.mover->isGrounded()) {
            // The value is predicted before the step, since the landing step may reset the
            // counter. The loop's last pass therefore leaves the air time at touchdown.
            airAtLanding = pc.airTime + kFrame;
            rig.step();
        }
        const float lost = 1000.0f - pc.hitpoints;
        EXPECT_EQ(lost > 0.0f, c.hurts) << "air time " << airAtLanding << ", fall damage " << c.falldamage;
        EXPECT_EQ(lost > 0.0f, airAtLanding > pc.falltreshold && c.falldamage > 0.0f);
        if (c.hurts) {
            // Damage grows with the whole air time, not just the part above the threshold: 2.7 s
            // at a fall damage of 10 costs 2.7 * 10 * 2 = 54 points.
            EXPECT_NEAR(lost, airAtLanding * c.falldamage * 2.0f, 0.01f);
        }
    }
}

TEST_F(PlayerControllerTest, RocketHitOfOneCosts500OnceOtherValuesAreLeft) {
    rig.settle();
    pc.regen = 0.0f;
    auto& prefs = h.prefs();
    EXPECT_EQ(prefs.getInt("rocketkhit"), 0) << "reset before the first frame";
    struct Case {
        int stored;
        float cost;
        int after;
    };
    for (const Case& c : {Case{1, 500.0f, 0}, Case{2, 0.0f, 2}, Case{-1, 0.0f, -1}, Case{0, 0.0f, 0}}) {
        pc.hitpoints = 1000.0f;
        prefs.setInt("rocketkhit", c.stored);
        // Ten frames show that the hit is charged once: a stored 1 that was not put back to 0
        // would cost 500 again in later frames.
        rig.step(10);
        EXPECT_EQ(1000.0f - pc.hitpoints, c.cost) << c.stored;
        EXPECT_EQ(prefs.getInt("rocketkhit"), c.after) << c.stored;
    }
}

TEST_F(PlayerControllerTest, HurtSoundsNeverRepeatAndSkipWhileOneIsPlaying) {
    rig.settle();
    const zf::AudioClip* last = nullptr;
    std::set<const zf::AudioClip*> heard;
    for (int i = 0; i < 30; ++i) {
        // A hit is silent while a clip plays, so the previous one is stopped to make this hit
        // choose a new clip.
        rig.audio->stop();
        pc.Damage(1.0f);
        ASSERT_TRUE(rig.audio->isPlaying());
        const zf::AudioClip* now = rig.audio->clip.get();
        EXPECT_NE(now, last) << "hit " << i;
        EXPECT_EQ(pc.hurtsounds[0].get(), now) << "slot 0 holds the clip played last";
        EXPECT_GE(rig.audio->pitch, 0.9f);
        EXPECT_LE(rig.audio->pitch, 1.0f);
        heard.insert(now);
        last = now;
    }
    // Alternating between two clips would also never repeat, so the set has to prove that all
    // three are used.
    EXPECT_EQ(heard.size(), 3u);
    // Still playing: the hit lands silently.
    const float before = pc.hitpoints;
    // The loop stops the sound only at the top of a pass, so the clip of its last hit is still
    // playing here. The damage must count all the same.
    pc.Damage(5.0f);
    EXPECT_EQ(rig.audio->clip.get(), last);
    EXPECT_EQ(pc.hitpoints, before - 5.0f);
}

TEST_F(PlayerControllerTest, FaultyScenesNeitherFailNorCorruptTheHitPoints) {
    rig.settle();
    struct Case {
        const char* what;
        std::size_t clips;
        bool viewHasRotation;
    };
    for (const Case& c : {Case{"one hurt clip", 1, true}, Case{"no hurt clip", 0, true}, Case{"a recoil camera without camerarotate", 3, false}}) {
        // The minimum lets the list only shrink: it goes to one clip, then to none, and stays
        // empty in the third case.
        pc.hurtsounds.resize(std::min(pc.hurtsounds.size(), c.clips));
        // The body stands in as a camera that has no view rotation, so the hit finds nothing to
        // kick and the real view must keep its pitch.
        pc.recoilCamera = c.viewHasRotation ? rig.camera : rig.body;
        rig.audio->stop();
        const float pitch = rig.view->rotationY;
        const float before = pc.hitpoints;
        pc.Damage(30.0f);
        EXPECT_EQ(pc.hitpoints, before - 30.0f) << c.what;
        if (c.clips < 2) {
            EXPECT_FALSE(rig.audio->isPlaying()) << c.what;
        }
        if (!c.viewHasRotation) {
            EXPECT_EQ(rig.view->rotationY, pitch) << c.what;
        }
    }
    // A stance speed of zero must not put NaN into the body's parameters.
    pc.normalspeed = 0.0f;
    pc.speed = 0.0f;
    h.input().setAxis("Vertical", 1.0f);
    rig.step(10);
    // Dividing by a zero speed could give infinity as well as NaN, and this check rejects both.
    EXPECT_TRUE(std::isfinite(rig.machine().getFloat("hor")));
    EXPECT_TRUE(std::isfinite(rig.machine().getFloat("ver")));
}

TEST_F(PlayerControllerTest, OnALadderTheInputClimbsAndWithoutItThePlayerIsPulledToTheLine) {
    rig.settle();
    struct Case {
        float vertical;
        zf::Vec3 offset;  // from the ladder line
    };
    for (const Case& c : {Case{1.0f, {0.0f, 0.0f, 0.0f}}, Case{0.0f, {0.6f, 0.0f, 0.0f}}}) {
        rig.player->setPosition(rig.player->position() + zf::Vec3(0.0f, 1.0f, 0.0f));
        rig.step();
        ASSERT_FALSE(rig.mover->isGrounded());
        const zf::Vec3 start = rig.player->position();
        h.input().setAxis("Vertical", c.vertical);
        pc.hitpoints = 1000.0f;
        for (int i = 0; i < 30; ++i) {
            // The ladder volume's part: the line through the start, at the player's height.
            const zf::Vec3 p = rig.player->position();
            pc.climbladder = true;
            pc.climbdirection = zf::kUp;
            // The line lies at the start minus the offset, so an offset of 0.6 should move the
            // player by -0.6 along x. Taking the player's current height keeps the pull
            // horizontal.
            pc.ladderposition = {start.x - c.offset.x, p.y, start.z - c.offset.z};
            pc.ladderforward = {0.0f, 0.0f, -1.0f};
            rig.step();
            EXPECT_TRUE(pc.climbing());
            EXPECT_FALSE(rig.turn->isEnabled());
            EXPECT_TRUE(rig.selector->hideWeapons);
        }
        const zf::Vec3 moved = rig.player->position() - start;
        if (c.vertical > 0.0f) {
            EXPECT_NEAR(moved.y, pc.climbspeed * 30 * kFrame, 0.1f);
        } else {
            EXPECT_NEAR(moved.y, 0.0f, 0.05f) << "no input, no climb";
            EXPECT_NEAR(-moved.x, c.offset.x, 0.06f) << "pulled onto the line";
        }
        EXPECT_TRUE(rig.machine().getBool("climbladder"));
        pc.climbladder = false;
        h.input().setAxis("Vertical", 0.0f);
        // Letting go of the ladder and settling brings the player back to the ground, where the
        // next case starts its lift.
        rig.settle();
        EXPECT_FALSE(pc.climbing());
        EXPECT_TRUE(rig.turn->isEnabled());
        EXPECT_FALSE(rig.selector->hideWeapons);
    }
}

TEST_F(PlayerControllerTest, DeathLatchesOnceAndRegenerationGoesOn) {
    rig.settle();
    pc.hitpoints = 10.0f;
    pc.Damage(20.0f);
    rig.step();
    EXPECT_TRUE(pc.died);
    EXPECT_EQ(h.prefs().getInt("FPSWeapontimeout"), 1);
    // The preference is cleared by hand, so a second write in the next 30 frames would show up as
    // 1. Regeneration meanwhile lifts the points from about -10 to above zero, which must not undo
    // the death.
    h.prefs().setInt("FPSWeapontimeout", 0);
    rig.step(30);
    EXPECT_GT(pc.hitpoints, 0.0f);
    EXPECT_TRUE(pc.died);
    EXPECT_EQ(h.prefs().getInt("FPSWeapontimeout"), 0) << "written once";
}

}  // namespace
}  // namespace game
