/*
 * Checks how long an AudioSource counts as playing and what the backend gets to hear of it, on the
 * world's clock rather than in real time. Sources reach a SilentAudioBackend through the
 * AudioSystem installed in the engine. The backend's played() is a log of starts that keeps ended
 * sounds, while voice() and activeVoices() tell what sounds now, so the tests compare the two.
 * Moves of objects and of the camera are checked after a world step, which carries them to the
 * backend. The last test installs no system and expects the same timing.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

// The system is made before the world: the engine keeps pointing at it until the end.
class AudioFixture : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so `backend` must stay above
    // `audio`, whose initialiser reads the pointer and takes ownership. The install waits for the
    // body because the world, and with it the engine, exists by then.
    AudioFixture() : backend(new SilentAudioBackend), audio(std::unique_ptr<AudioBackend>(backend)) {
        audio.install(world.engine());
    }
    AudioSource& sourceOn(const std::string& name, AudioClipPtr clip) {
        auto& s = world.object(name).add<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    double now() { return world.engine().clock().time(); }

    SilentAudioBackend* backend;  // owned by `audio`
    AudioSystem audio;
    TestWorld world;
};

// Playing time is length over pitch: 1 s at pitch 2 is still on at 0.45 s and over by 0.55 s. A
// negative time in the table skips that check, as for the loop, which is silenced by the stop() at
// the end of its case.
TEST_F(AudioFixture, IsPlayingLastsTheLengthOverPitchOrForEverWhenLooping) {
    struct Case {
        std::string name;
        float length, pitch;
        bool loop;
        double stillPlayingAt, stoppedAt;  // seconds after play(); < 0: never stops
    };
    const std::vector<Case> cases{
        {"plain", 1.0f, 1.0f, false, 0.95, 1.05},
        {"double pitch halves it", 1.0f, 2.0f, false, 0.45, 0.55},
        {"half pitch doubles it", 0.5f, 0.5f, false, 0.95, 1.05},
        {"short clip", 0.1f, 1.0f, false, 0.05, 0.15},
        {"looping never ends", 0.2f, 1.0f, true, 30.0, -1.0},
        {"zero length has ended at once", 0.0f, 1.0f, false, -1.0, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& s = sourceOn(c.name, AudioClip::silent(c.name, c.length));
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.play();
        const double start = now();
        if (c.stillPlayingAt >= 0) {
            world.run(c.stillPlayingAt);
            EXPECT_TRUE(s.isPlaying()) << "at " << now() - start;
        }
        if (c.stoppedAt >= 0) {
            // Runs what is left until `stoppedAt`, measured from play(). The clock has already
            // moved in the first check, so running the full `stoppedAt` again would look too late
            // and miss a sound that ends late.
            world.run(start + c.stoppedAt - now());
            EXPECT_FALSE(s.isPlaying()) << "at " << now() - start;
        }
        s.stop();
        EXPECT_FALSE(s.isPlaying());
    }
    EXPECT_EQ(audio.sourceCount(), 0u);
    EXPECT_EQ(backend->activeVoices(), 0u);
}

TEST_F(AudioFixture, OneShotsOverlapAndCountAsPlaying) {
    auto& s = sourceOn("gun", AudioClip::silent("loop", 5.0f));
    s.volume = 0.5f;
    s.play();
    s.playOnce(AudioClip::silent("shot", 0.3f), 0.8f);
    world.run(0.1);
    s.playOnce(AudioClip::silent("shot", 0.3f));
    ASSERT_EQ(backend->count("shot"), 2);
    // Index 0 of the log is the looped-over clip started by play(), so the shots are 1 and 2: 0.5
    // * 0.8 = 0.4 for the first, and 0.5 for the second, played without a scale.
    EXPECT_FLOAT_EQ(backend->played()[1].volume, 0.4f);  // source volume times the scale
    EXPECT_FLOAT_EQ(backend->played()[2].volume, 0.5f);
    EXPECT_EQ(backend->activeVoices(), 3u);

    // The clip ending leaves the one-shots running, and they keep the source playing.
    s.setClip(nullptr);
    EXPECT_EQ(backend->activeVoices(), 2u);
    EXPECT_TRUE(s.isPlaying());
    // The shots began at 0 and 0.1 s and last 0.3 s each, so the later one ends at 0.4 s; this run
    // reaches 0.45 s.
    world.run(0.35);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend->activeVoices(), 0u);
}

TEST_F(AudioFixture, StopSilencesTheClipAndEveryOneShot) {
    auto& s = sourceOn("a", AudioClip::silent("hum", 2.0f));
    s.play();
    s.playOnce(AudioClip::silent("bang", 2.0f));
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend->activeVoices(), 0u);
    EXPECT_EQ(audio.sourceCount(), 0u);
}

TEST_F(AudioFixture, PlayRestartsTheClip) {
    auto& s = sourceOn("a", AudioClip::silent("hum", 1.0f));
    s.play();
    world.run(0.8);
    s.play();
    world.run(0.5);
    EXPECT_TRUE(s.isPlaying());  // 1.3 s after the first start, 0.5 s after the second
    // Two starts in the log but one live voice: the second play() replaced the first voice instead
    // of laying another over it.
    EXPECT_EQ(backend->count("hum"), 2);
    EXPECT_EQ(backend->activeVoices(), 1u);
}

TEST_F(AudioFixture, ALoopTurnedOffEndsAtTheEndOfItsRound) {
    auto& s = sourceOn("door", AudioClip::silent("door_loop", 1.0f));
    s.loop = true;
    s.play();
    world.run(2.4);
    // At 2.4 s the third round is under way and ends at 3.0 s. The checks at 2.9 and 3.05 s stand
    // on either side of that, so neither cutting the sound at once nor playing a further round
    // would pass.
    s.loop = false;
    world.run(0.5);
    EXPECT_TRUE(s.isPlaying());
    world.run(0.15);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, APitchChangeWhilePlayingStretchesWhatIsLeft) {
    auto& s = sourceOn("a", AudioClip::silent("c", 1.0f));
    s.play();
    world.run(0.5);
    s.pitch = 0.5f;  // the remaining half second of clip now takes a second
    world.run(0.9);
    EXPECT_TRUE(s.isPlaying());
    // playbackTime() counts seconds of clip, not of the clock: 0.5 at pitch 1 plus 0.9 * 0.5 at
    // half pitch is 0.95. The end comes at 1.5 s on the clock, between this check and the one at
    // 1.55 s.
    EXPECT_NEAR(s.playbackTime(), 0.95f, 0.03f);
    world.run(0.15);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, PlayOnStartPlaysWhenLiveAndAnInactiveObjectFallsSilent) {
    auto& o = world.object("radio");
    // While construction is open the added source holds back, which leaves time to set its clip
    // and playOnStart; endConstruction() is what starts it.
    world.scene().beginConstruction();
    auto& s = o.add<AudioSource>();
    s.clip = AudioClip::silent("music", 10.0f);
    s.playOnStart = true;
    EXPECT_FALSE(s.isPlaying());
    world.scene().endConstruction();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(backend->count("music"), 1);

    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend->activeVoices(), 0u);
    s.play();  // a source that is not live stays silent
    EXPECT_EQ(backend->count("music"), 1);
    o.setActive(true);
    // Becoming active again counts as a start too, so playOnStart plays the clip from a new voice.
    EXPECT_EQ(backend->count("music"), 2);
}

TEST_F(AudioFixture, SoundsFollowTheirObjectAndTheListenerFollowsTheMainCamera) {
    auto& s = sourceOn("zombie", AudioClip::silent("groan", 3.0f));
    s.minDistance = 4.0f;
    s.play();
    const VoiceId id = backend->played().back().id;
    s.object().setPosition({1, 2, 3});
    world.step();
    ASSERT_TRUE(backend->voice(id));
    EXPECT_EQ(backend->voice(id)->position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(backend->voice(id)->minDistance, 4.0f);
    EXPECT_EQ(audio.listenerPosition(), Vec3(0.0f));  // no camera: the origin

    auto& tagged = world.object("cam B");
    tagged.setTag("MainCamera");
    tagged.setPosition({5, 0, 0});
    world.step();
    EXPECT_EQ(backend->listenerPosition(), Vec3(5, 0, 0));

    auto& named = world.object("Main Camera");
    named.setPosition({0, 1.7f, -2});
    // Switched off before the step, so the tagged camera no longer holds the listener and the
    // object named "Main Camera" is found instead.
    tagged.setActive(false);
    world.step();
    EXPECT_EQ(backend->listenerPosition(), Vec3(0, 1.7f, -2));
    named.setPosition({0, 1.7f, 4});
    world.step();
    EXPECT_EQ(audio.listenerPosition(), Vec3(0, 1.7f, 4));
}

TEST_F(AudioFixture, SourcesEndingInAFrameLeaveTheOthersInStepThatFrame) {
    // Short sounds on either side of a long one, all on moving objects: the frame the short ones
    // end in still brings the long one to where its object went.
    std::vector<AudioSource*> sources;
    // Spelling out std::pair in the first element gives the list its type, which the bare braces
    // after it need.
    for (const auto& [name, length] : {std::pair{"first", 0.09f}, {"long", 5.0f}, {"last", 0.09f}, {"also long", 5.0f}}) {
        sources.push_back(&sourceOn(name, AudioClip::silent(name, length)));
        sources.back()->play();
    }
    // Five frames of 1/60 s make 0.083 s, just short of the 0.09 s clips; the sixth passes their
    // end. The objects are moved between the two, so ending and following fall in the same frame,
    // where removing a source during the walk could make its neighbour be skipped.
    world.step(5, 1.0f / 60.0f);
    EXPECT_EQ(audio.sourceCount(), 4u);
    for (AudioSource* s : sources) s->object().setPosition({3.0f, 0.0f, 4.0f});
    world.step(1, 1.0f / 60.0f);
    EXPECT_EQ(audio.sourceCount(), 2u);
    for (std::size_t i : {1u, 3u}) {
        const AudioVoice* v = backend->voice(backend->played()[i].id);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->position, Vec3(3.0f, 0.0f, 4.0f)) << sources[i]->object().name();
    }
}

TEST_F(AudioFixture, MasterVolumeIsClampedAndReachesTheBackend) {
    const std::vector<std::pair<float, float>> cases{{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (auto [given, want] : cases) {
        audio.setMasterVolume(given);
        EXPECT_FLOAT_EQ(audio.masterVolume(), want);
        EXPECT_FLOAT_EQ(backend->masterVolume(), want);
    }
}

TEST_F(AudioFixture, PlayClipAtPointMakesAOneShotObjectThatGoesWhenTheClipHasPlayed) {
    auto clip = AudioClip::silent("player_death", 1.5f);
    AudioSource* s = AudioSystem::playClipAtPoint(world.scene(), clip, {3, 0, 7}, 0.7f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->object().name(), "One shot audio");
    EXPECT_EQ(s->object().position(), Vec3(3, 0, 7));
    ASSERT_EQ(backend->count("player_death"), 1);
    const PlayedSound& p = backend->played().back();
    EXPECT_FLOAT_EQ(p.volume, 0.7f);
    // No distance was passed to playClipAtPoint, so 20 is what a caller gets by default.
    EXPECT_FLOAT_EQ(p.minDistance, 20.0f);
    EXPECT_EQ(p.position, Vec3(3, 0, 7));

    world.run(1.4);
    EXPECT_TRUE(world.scene().find("One shot audio"));
    world.run(0.2);
    EXPECT_FALSE(world.scene().findAny("One shot audio"));
    EXPECT_EQ(backend->count("player_death"), 1);
    EXPECT_EQ(audio.sourceCount(), 0u);

    // A null clip gives a null source and leaves no object behind in the scene.
    EXPECT_EQ(AudioSystem::playClipAtPoint(world.scene(), nullptr, {0, 0, 0}), nullptr);
    EXPECT_FALSE(world.scene().findAny("One shot audio"));
}

TEST_F(AudioFixture, ALongRunOfOneShotsDoesNotGrowTheScene) {
    auto clip = AudioClip::silent("footstep1", 0.18f);
    const std::size_t start = world.scene().objectCount();
    std::size_t most = 0;
    for (int i = 0; i < 600; ++i) {  // ten seconds, a step every three frames
        if (i % 3 == 0) AudioSystem::playClipAtPoint(world.scene(), clip, {float(i), 0, 0}, 1.0f, 5.0f);
        world.step();
        // The difference is unsigned, so it relies on the count staying at or above `start`;
        // anything lower would wrap to a huge number and fail the limit below.
        most = std::max(most, world.scene().objectCount() - start);
    }
    world.run(0.5);
    EXPECT_EQ(world.scene().objectCount(), start);
    // 0.18 / 0.05 is 3.6, so up to four sounds overlap, and the limit leaves room for one more
    // object waiting to be removed.
    EXPECT_LE(most, 5u);  // 0.18 s of sound, one every 0.05 s
    EXPECT_EQ(backend->count("footstep1"), 200);
    EXPECT_EQ(backend->activeVoices(), 0u);
}

// With no AudioSystem in the engine a source still has to end on time, since game code may wait on
// isPlaying() and one-shot objects leave the scene when their clip is over.
TEST(AudioWithoutSystem, TimingIsKeptAndNothingIsHeard) {
    TestWorld world;
    auto& s = world.object("a").add<AudioSource>();
    s.clip = AudioClip::silent("c", 0.5f);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    world.run(0.6);
    EXPECT_FALSE(s.isPlaying());

    AudioSource* one = AudioSystem::playClipAtPoint(world.scene(), s.clip, {0, 0, 0});
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->isPlaying());
    world.run(0.6);
    EXPECT_FALSE(world.scene().findAny("One shot audio"));
}

}  // namespace
}  // namespace zf::test
