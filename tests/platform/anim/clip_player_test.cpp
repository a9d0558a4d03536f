/*
 * Checks the component that plays an object's animation clips: starting and stopping, layers,
 * fades, queued fades, wrap modes, speed and the pose that results. Most tests share a fixture
 * with four simple clips that turn one part about x, so a single angle shows which clips are
 * playing, how far along they are and how they are mixed. Time passes only when the world is
 * stepped, and weights, times and poses are read between steps. The last two tests let the player
 * fetch its clips by name from an AnimationLibrary when construction ends.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_library.h"
#include "platform/anim/clip_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

// The durations passed to run() are multiples of this, so each run ends on a whole frame.
constexpr float kFrame = 0.05f;

// A clip whose one part ("arm") turns about x from `from` to `to` degrees over its length.
AnimationClip ramp(std::string name, float length, WrapMode wrap, float from, float to, int layer = 0,
                   std::string part = "arm") {
    // With keys at the two ends, the angle at time t is from + (to - from) * t / length. A clip
    // from 0 to 100 over 1 s is at 30 after 0.3 s, so the angle tells the time. Equal ends give a
    // constant pose.
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.wrapMode = wrap;
    c.layer = layer;
    c.tracks.push_back({std::move(part), {{0.0f, Vec3(from, 0, 0)}, {length, Vec3(to, 0, 0)}}, {}});
    return c;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() : player(world.object("zombie").add<ClipPlayer>()) {
        // Three clips share layer 0 and "wave" has layer 1 to itself. "walk" and "attack" change
        // with time; "idle" and "wave" hold one angle, which makes their share in a mixed pose
        // easy to work out.
        player.addClip(ramp("walk", 1.0f, WrapMode::Loop, 0, 100));
        player.addClip(ramp("idle", 2.0f, WrapMode::Loop, 10, 10));
        player.addClip(ramp("attack", 1.0f, WrapMode::Once, 0, 50));
        player.addClip(ramp("wave", 1.0f, WrapMode::Loop, -40, -40, 1));
    }
    void run(double seconds) { world.run(seconds, kFrame); }
    // partPose returns null for a part it does not know. "arm" is known because the clips above
    // have a track for it, so the pointer can be used even when nothing plays.
    float arm() { return player.partPose("arm")->rotation.x; }

    TestWorld world;
    ClipPlayer& player;
};

TEST_F(ClipPlayerTest, PlayStopsTheOtherClipsOfItsLayerOnly) {
    player.play("walk");
    player.play("wave");  // another layer
    EXPECT_TRUE(player.isPlaying("walk"));
    player.play("idle");
    EXPECT_FALSE(player.isPlaying("walk"));
    EXPECT_TRUE(player.isPlaying("idle"));
    EXPECT_TRUE(player.isPlaying("wave"));
    // play() gives the clip its full weight at once; a gradual change needs crossFade().
    EXPECT_FLOAT_EQ(player.weight("idle"), 1.0f);

    player.stop("wave");
    EXPECT_FALSE(player.isPlaying("wave"));
    // Without a name the question is whether any clip plays, and "idle" still does.
    EXPECT_TRUE(player.isPlaying());
    player.stopAll();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, PlayKeepsTheTimeOfAPlayingClipAndStartsAStoppedOneFromZero) {
    player.play("walk");
    run(0.3);
    // Playing a clip that already runs leaves its time alone, so calling play() again and again
    // does not hold it at its first frame. It takes a stop to rewind it.
    player.play("walk");
    EXPECT_NEAR(player.time("walk"), 0.3f, 1e-4);
    player.stop("walk");
    player.play("walk");
    EXPECT_FLOAT_EQ(player.time("walk"), 0.0f);
}

TEST_F(ClipPlayerTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        bool playing;
        float time;  // after 1.25 s of a 1 s clip
        float arm;   // rotation of its one part
    };
    const std::vector<Case> cases{
        {WrapMode::Once, false, 0.0f, 0.0f},   // stopped: the part is back at rest
        {WrapMode::Loop, true, 0.25f, 12.5f},  // a quarter into the second round
        {WrapMode::Clamp, true, 1.0f, 50.0f},  // holds the last pose
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wrapModeName(c.mode));
        // Clips left running by the case before have to be stopped, because play() would otherwise
        // keep their time and not start from 0.
        player.stopAll();
        player.setWrapMode("attack", c.mode);
        player.play("attack");
        // Halfway through, the three modes agree: half of the turn from 0 to 50 is 25. They differ
        // once the end is passed.
        run(0.5);
        EXPECT_NEAR(arm(), 25.0f, 1e-3);
        run(0.75);
        EXPECT_EQ(player.isPlaying("attack"), c.playing);
        EXPECT_NEAR(player.time("attack"), c.time, 1e-3);
        EXPECT_NEAR(arm(), c.arm, 1e-3);
    }
}

TEST_F(ClipPlayerTest, CrossFadeBlendsTheWeightsOverTheFadeTime) {
    player.play("idle");  // arm at 10
    run(0.2);
    player.crossFade("walk", 0.4f);
    struct Step {
        double after;  // seconds since the fade began
        float walk, idle;
    };
    const std::vector<Step> steps{{0.1, 0.25f, 0.75f}, {0.2, 0.5f, 0.5f}, {0.3, 0.75f, 0.25f}, {0.45, 1.0f, 0.0f}};
    double done = 0;
    for (const Step& s : steps) {
        // The steps give the time since the fade began, so just the difference from the step
        // before is run.
        run(s.after - done);
        done = s.after;
        SCOPED_TRACE(s.after);
        EXPECT_NEAR(player.weight("walk"), s.walk, 1e-3);
        EXPECT_NEAR(player.weight("idle"), s.idle, 1e-3);
        // The pose is the weighted mean of the two clips' poses.
        const float walkArm = 100.0f * player.time("walk");
        // At 0.2 s, for example, "walk" has reached 20 degrees and both weights are 0.5, which
        // gives 0.5 * 20 + 0.5 * 10 = 15.
        EXPECT_NEAR(arm(), s.walk * walkArm + s.idle * 10.0f, 1e-2);
    }
    // A clip whose fade-out is complete is stopped, not kept running at weight 0.
    EXPECT_FALSE(player.isPlaying("idle"));
}

TEST_F(ClipPlayerTest, ACrossFadeOverAllLayersFadesOutEveryOtherClip) {
    struct Case {
        const char* name;
        ClipPlayer::FadeOthers others;
        float fade;
        bool waveKeepsPlaying;
    };
    // A fade of 0 has to reach the other layers as well, so switching at once must not be handled
    // as a plain play(), which stops clips on its own layer only.
    const Case cases[] = {
        {"own layer, faded", ClipPlayer::FadeOthers::SameLayer, 0.2f, true},
        {"all layers, faded", ClipPlayer::FadeOthers::AllLayers, 0.2f, false},
        {"all layers, at once", ClipPlayer::FadeOthers::AllLayers, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.stopAll();
        player.play("idle");
        player.play("wave");  // layer 1
        run(0.1);
        player.crossFade("walk", c.fade, c.others);
        // Longer than the longest fade of 0.2 s, so a clip that was fading out has stopped by now.
        run(0.3);
        EXPECT_TRUE(player.isPlaying("walk"));
        EXPECT_FALSE(player.isPlaying("idle"));
        EXPECT_EQ(player.isPlaying("wave"), c.waveKeepsPlaying);
    }
}

TEST_F(ClipPlayerTest, AQueuedCrossFadeWaitsForTheCurrentClipToEnd) {
    player.play("attack");  // once, 1 s
    run(0.3);
    player.crossFadeQueued("idle", 0.2f);
    EXPECT_FALSE(player.isPlaying("idle"));
    // 0.95 s into the 1 s clip, one frame short of its end, and the queued clip has not started.
    run(0.65);
    EXPECT_FALSE(player.isPlaying("idle"));
    EXPECT_TRUE(player.isPlaying("attack"));
    run(0.1);  // attack has ended: idle fades in, attack fades out from its last pose
    EXPECT_TRUE(player.isPlaying("idle"));
    EXPECT_GT(player.weight("idle"), 0.0f);
    EXPECT_LT(player.weight("idle"), 1.0f);
    // A clip that plays once normally goes back to time 0 when it ends. During the fade it has to
    // stay at its end, or the arm would jump from 50 to 0 before moving towards 10.
    EXPECT_NEAR(player.time("attack"), 1.0f, 1e-4);
    const float w = player.weight("idle");
    // The weight is read from the player, since it depends on the frame in which the fade began.
    // With a weight of 0.25 the arm would be at 0.25 * 10 + 0.75 * 50 = 40.
    EXPECT_NEAR(arm(), w * 10.0f + (1 - w) * 50.0f, 1e-2);
    run(0.25);
    EXPECT_FALSE(player.isPlaying("attack"));
    EXPECT_FLOAT_EQ(player.weight("idle"), 1.0f);
    EXPECT_NEAR(arm(), 10.0f, 1e-3);
}

TEST_F(ClipPlayerTest, QueuedFadesRunInOrderAndStartAtOnceOnAnIdleLayer) {
    player.crossFadeQueued("attack", 0.1f);  // nothing plays on layer 0: starts now
    EXPECT_TRUE(player.isPlaying("attack"));
    player.crossFadeQueued("walk", 0.1f);
    player.crossFadeQueued("idle", 0.1f);
    // "attack" ends after 1 s and lets in "walk", the first in the queue. "idle" now waits for
    // "walk" to finish, not for "attack".
    run(1.1);
    EXPECT_TRUE(player.isPlaying("walk"));
    EXPECT_FALSE(player.isPlaying("idle"));
    run(1.0);  // walk loops: its round ends, and the next queued fade begins
    EXPECT_TRUE(player.isPlaying("idle"));
    run(0.2);
    EXPECT_FALSE(player.isPlaying("walk"));
}

TEST_F(ClipPlayerTest, AHigherLayerLaysItsPartsOverTheLowerOne) {
    AnimationClip legs = ramp("legs", 1.0f, WrapMode::Loop, 5, 5, 0, "leg");
    // A single key holds its value at any time, so the lower layer keeps the arm at 20 throughout.
    legs.tracks.push_back({"arm", {{0.0f, Vec3(20, 0, 0)}}, {}});
    player.addClip(legs);
    player.play("legs");
    player.crossFade("wave", 0.5f);  // layer 1, arm only
    run(0.25);
    // Halfway into its fade the upper layer counts for 0.5 and the lower one fills the rest: -20 +
    // 10 = -10. At full weight it replaces the lower value and does not add to it.
    EXPECT_NEAR(arm(), 0.5f * -40.0f + 0.5f * 20.0f, 1e-2);
    run(0.3);
    EXPECT_NEAR(arm(), -40.0f, 1e-3);
    // "wave" has no track for the leg, so the lower layer still decides that part.
    EXPECT_NEAR(player.partPose("leg")->rotation.x, 5.0f, 1e-3);
}

TEST_F(ClipPlayerTest, SpeedScalesTheClipAndAClipWithoutKeyframesStillHasItsLength) {
    player.setSpeed("attack", 2.0f);
    player.play("attack");
    // At double speed the 1 s clip lasts 0.5 s: it is still playing after 0.45 s and has ended by
    // 0.55 s.
    run(0.45);
    EXPECT_TRUE(player.isPlaying("attack"));
    run(0.1);
    EXPECT_FALSE(player.isPlaying("attack"));

    // The length comes from the clip's own field and not from its last key, so a clip with no
    // tracks can serve as a timed pause. Its wrap mode is left at the default, which ends it after
    // one round.
    AnimationClip pause;
    pause.name = "pause";
    pause.length = 0.5f;
    player.addClip(pause);
    EXPECT_FLOAT_EQ(player.clipLength("pause"), 0.5f);
    player.play("pause");
    run(0.4);
    EXPECT_TRUE(player.isPlaying("pause"));
    EXPECT_NEAR(arm(), 0.0f, 1e-6);  // nothing animates the arm now
    run(0.15);
    EXPECT_FALSE(player.isPlaying("pause"));
}

TEST_F(ClipPlayerTest, UnknownNamesAreIgnored) {
    player.play("walk");
    player.play("no such clip");
    // A fade to an unknown clip must do nothing at all. If it faded out the rest of the layer
    // before looking the name up, "walk" would stop with nothing to replace it.
    player.crossFade("no such clip", 0.3f);
    player.crossFadeQueued("no such clip", 0.3f);
    player.stop("no such clip");
    player.setWrapMode("no such clip", WrapMode::Clamp);
    player.setSpeed("no such clip", 3.0f);
    player.setLayer("no such clip", 2);
    EXPECT_TRUE(player.isPlaying("walk"));
    EXPECT_FALSE(player.isPlaying("no such clip"));
    EXPECT_FALSE(player.hasClip("no such clip"));
    EXPECT_EQ(player.clipLength("no such clip"), 0.0f);
    EXPECT_EQ(player.partPose("no such part"), nullptr);
}

TEST(ClipPlayerClipSets, ThePlayerTakesItsClipSetAndPlayOnStartFromTheLibrary) {
    AnimationLibrary library;
    ASSERT_TRUE(library.loadFolder(std::string(ZF_CONTENT_DIR) + "/anims").empty());
    TestWorld world;
    // The player finds the library through the engine, so it has to be provided before
    // construction ends.
    world.engine().provide(library);
    auto& o = world.object("zombie");
    // Adding the component inside this bracket gives the test time to fill in its fields. The clip
    // set is looked up and the starting clip played when construction ends.
    world.scene().beginConstruction();
    auto& p = o.add<ClipPlayer>();
    p.clipSet = "zombie";
    p.playOnStart = "idle";
    world.scene().endConstruction();

    for (const char* name : {"walk", "run", "idle", "attack", "hit1", "death"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(p.hasClip(name));
        EXPECT_GT(p.clipLength(name), 0.0f);
    }
    EXPECT_EQ(p.wrapMode("death"), WrapMode::Clamp);
    // Playing already, before the world has been stepped.
    EXPECT_TRUE(p.isPlaying("idle"));
    world.step();
    for (const char* part : {"body", "head", "armL", "armR", "legL", "legR"}) EXPECT_TRUE(p.partPose(part)) << part;

    // A spawned copy keeps its clips and settings without loading again.
    p.setSpeed("walk", 2.0f);
    auto& copy = world.scene().spawn(o, Vec3(0.0f), Quat(1, 0, 0, 0));
    ClipPlayer* cp = copy.get<ClipPlayer>();
    ASSERT_TRUE(cp);
    EXPECT_TRUE(cp->hasClip("death"));
    cp->play("walk");
    // Ten frames of 0.05 s. The copied speed of 2 turns that 0.5 s into 1 s of clip time, so the
    // walk clip must last at least that long for the figure to hold.
    world.step(10, 0.05f);
    EXPECT_NEAR(cp->time("walk"), 1.0f, 1e-3);  // 0.5 s at double speed
}

TEST(ClipPlayerClipSets, AnUnknownClipSetLogsOneErrorAndLeavesThePlayerEmpty) {
    AnimationLibrary library;
    TestWorld world;
    // The library is provided but empty, so the name lookup fails and not the search for a
    // library.
    world.engine().provide(library);
    LogCapture log;
    world.scene().beginConstruction();
    auto& p = world.object("z").add<ClipPlayer>();
    p.clipSet = "ghost";
    world.scene().endConstruction();
    // Exactly one error, and the test stops if there is none, because the lines below read the
    // first entry.
    ASSERT_EQ(log.errors().size(), 1u);
    // The message has to name both the clip set and the object, so that the faulty object can be
    // found in a large scene.
    EXPECT_NE(log.errors()[0].find("'ghost'"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("'z'"), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(p.clipNames().empty());
    // A player without clips remains usable: playing and stepping it have no effect.
    p.play("walk");
    world.step();
    EXPECT_FALSE(p.isPlaying());
}

}  // namespace
}  // namespace zf::test
