/*
 * Checks the OpenAL backend by measuring the samples it renders, so loudness becomes a number to
 * compare. The fixture opens a loopback backend and places the listener at the origin, and
 * loudnessAt plays one voice from start to stop so that successive readings do not mix. One test
 * passes the backend to an AudioSystem and drives it from a scene component. The last test asks
 * for a device that does not exist and expects the silent backend with a single logged error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf::test {
namespace {

constexpr int kRate = 44100;

// Clips are made at 22050 Hz, half the device rate, so playback has to resample them. 0.5 s gives
// 11025 samples, and an amplitude of 0.5 gives an RMS of about 0.35 before any gain.
AudioClipPtr sine(float seconds, float hz = 440.0f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / 22050.0f);
    return AudioClip::make("sine", 22050, std::move(s));
}

float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(s.size())));
}

// Renders through OpenAL Soft's loopback device, so no sound card is needed; skipped when the
// library does not offer it.
class OpenAlLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        backend = OpenAlAudioBackend::openLoopback(kRate);
        // The skip returns from SetUp here, so the null backend below is never touched and the
        // test body does not run.
        if (!backend) GTEST_SKIP() << "OpenAL Soft loopback device not available";
        backend->setListener(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Loudness of 0.1 s of output for one voice at `position`.
    float loudnessAt(Vec3 position, float minDistance, float master = 1.0f) {
        backend->setMasterVolume(master);
        AudioVoice v;
        v.clip = sine(0.5f);
        v.position = position;
        v.minDistance = minDistance;
        VoiceId id = backend->start(v, 0.0);
        // A tenth of a second is well inside the 0.5 s clip, so no silence after its end lowers
        // the level.
        float level = rms(backend->render(kRate / 10));
        backend->stop(id);
        return level;
    }
    std::unique_ptr<OpenAlAudioBackend> backend;
};

TEST_F(OpenAlLoopback, AVoiceIsHeardAndEndsWithItsClip) {
    EXPECT_LT(rms(backend->render(1024)), 1e-6f);  // silence before anything plays
    AudioVoice v;
    v.clip = sine(0.2f);
    v.position = {0, 0, 1};
    backend->start(v, 0.0);
    EXPECT_EQ(backend->playingVoices(), 1);
    EXPECT_GT(rms(backend->render(kRate / 10)), 0.05f);
    // 0.1 s is already rendered and this adds 0.2 s, which passes the end of the 0.2 s clip.
    // Loopback time moves only when samples are rendered.
    backend->render(kRate / 5);  // past the end of the clip
    EXPECT_EQ(backend->playingVoices(), 0);
    EXPECT_LT(rms(backend->render(1024)), 1e-4f);
}

TEST_F(OpenAlLoopback, DistanceBeyondTheMinimumAndMasterVolumeMakeItQuieter) {
    const float near = loudnessAt({0, 0, 1}, 1.0f);
    const float inside = loudnessAt({0, 0, 8}, 10.0f);  // within the minimum distance: full volume
    const float far = loudnessAt({0, 0, 8}, 1.0f);       // 8 times the minimum distance
    const float muted = loudnessAt({0, 0, 1}, 1.0f, 0.0f);
    EXPECT_GT(near, 0.05f);
    EXPECT_NEAR(inside / near, 1.0f, 0.1f);
    // Gain falls as minimum distance over distance: 1 / 8 = 0.125, and anything from 0.075 to
    // 0.175 passes.
    EXPECT_NEAR(far / near, 1.0f / 8.0f, 0.05f);
    EXPECT_LT(muted, 1e-5f);
}

TEST_F(OpenAlLoopback, ASoundOnTheRightIsLouderInTheRightEar) {
    AudioVoice v;
    v.clip = sine(0.5f);
    v.position = {5, 0, 0};  // +x is right of a listener looking down +z
    backend->start(v, 0.0);
    auto out = backend->render(kRate / 10);
    double left = 0, right = 0;
    // Output is interleaved left, right. The sums are energies, so a ratio of 2 means about 1.4
    // times the amplitude.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        left += double(out[i]) * out[i];
        right += double(out[i + 1]) * out[i + 1];
    }
    EXPECT_GT(right, 2.0 * left);
}

TEST_F(OpenAlLoopback, SourcesInASceneDriveTheDevice) {
    // The AudioSystem takes ownership, so this plain pointer is good only while audio lives. The
    // world is declared after audio and is therefore destroyed before it.
    auto* raw = backend.release();
    AudioSystem audio{std::unique_ptr<AudioBackend>(raw)};
    TestWorld world;
    audio.install(world.engine());
    auto& s = world.object("speaker").add<AudioSource>();
    s.clip = sine(1.0f);
    s.loop = true;
    s.play();
    world.step();
    EXPECT_GT(rms(raw->render(kRate / 20)), 0.05f);
    s.stop();
    EXPECT_EQ(raw->playingVoices(), 0);
    s.play();
    // Deactivating the object has to end the voice just as stop() does, although the source is
    // still set to loop.
    s.object().setActive(false);
    EXPECT_EQ(raw->playingVoices(), 0);
}

TEST(OpenAlDevice, AMissingDeviceFallsBackToSilenceWithOneError) {
    LogCapture log;
    auto backend = OpenAlAudioBackend::openOrSilent("zombiefps-no-such-device");
    ASSERT_TRUE(backend);
    EXPECT_STREQ(backend->name(), "silent");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("zombiefps-no-such-device"), std::string::npos) << log.errors()[0];
}

}  // namespace
}  // namespace zf::test
