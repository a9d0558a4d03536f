#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/openal_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"

namespace zf::test {
namespace {

constexpr int kRate = 44100;

// A loud clip: a tone at `peak` all through, with short ramps at both ends.
AudioClipPtr loud(float hz, float seconds = 0.5f, float peak = 0.95f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float ramp = std::min({1.0f, float(i) / 200.0f, float(s.size() - i) / 200.0f});
        s[i] = peak * ramp * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / 22050.0f);
    }
    return AudioClip::make("loud", 22050, std::move(s));
}

float highest(const std::vector<float>& s) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
}

TEST(AudioMixer, AVoicesGainAtTheListenerIsTheDevicesDistanceRule) {
    struct Case {
        float volume, distance, minDistance, gain;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 5.0f, 1.0f},   {1.0f, 5.0f, 5.0f, 1.0f},     {1.0f, 10.0f, 5.0f, 0.5f}, {0.5f, 20.0f, 5.0f, 0.125f},
        {2.0f, 1.0f, 20.0f, 1.0f},  {2.0f, 80.0f, 20.0f, 0.5f},   {0.0f, 1.0f, 1.0f, 0.0f},  {1.0f, 1e6f, 1.0f, 0.001f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::gainAt(c.volume, c.distance, c.minDistance), c.gain, 1e-5f)
            << c.volume << " at " << c.distance << " of " << c.minDistance;
}

// Renders through OpenAL Soft's loopback device (float samples, nothing clamped), so what the
// mix would clip shows as samples past 1.
class MixerLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = OpenAlAudioBackend::openLoopback(kRate);
        if (!device) GTEST_SKIP() << "OpenAL Soft loopback device not available";
        device->setListener(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
        loopback = device.get();
        mixer = std::make_unique<AudioMixer>(std::move(device));
    }
    // Twelve loud sounds at once around the listener, as a fight near a door might give.
    void crowd(AudioBackend& out) {
        for (int i = 0; i < 12; ++i) {
            AudioVoice v;
            v.clip = loud(220.0f + 35.0f * float(i));
            v.volume = i % 3 == 0 ? 2.0f : 1.0f;  // one-shots played again on their own source at twice the volume
            v.minDistance = 20.0f;
            v.position = {float(i % 4) - 1.5f, 0.0f, float(i / 4) - 1.0f};
            out.start(v, 0.0);
        }
    }
    OpenAlAudioBackend* loopback = nullptr;
    std::unique_ptr<AudioMixer> mixer;
};

TEST_F(MixerLoopback, ManyLoudSoundsSumWithoutReachingFullScale) {
    // The same sounds straight into the device are far past full scale.
    {
        auto raw = OpenAlAudioBackend::openLoopback(kRate);
        ASSERT_TRUE(raw);
        raw->setListener(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
        crowd(*raw);
        EXPECT_GT(highest(raw->render(kRate / 5)), 1.5f) << "the crowd is loud enough to clip";
    }
    crowd(*mixer);
    const float got = highest(loopback->render(kRate / 5));
    EXPECT_LT(got, 1.0f);
    EXPECT_GT(got, 0.3f) << "turned down, not silenced";
    EXPECT_LT(mixer->busGain(), 0.2f);
}

TEST_F(MixerLoopback, TheBusComesBackUpSlowlyAsTheSoundsEnd) {
    crowd(*mixer);
    const float down = mixer->busGain();
    mixer->advance(0.1);
    EXPECT_FLOAT_EQ(mixer->busGain(), down) << "still sounding: no change";
    mixer->advance(0.6);  // past the end of every clip
    EXPECT_NEAR(mixer->busGain(), std::min(1.0f, down + AudioMixer::kReleasePerSecond * 0.5f), 1e-4f);
    mixer->advance(2.0);
    EXPECT_FLOAT_EQ(mixer->busGain(), 1.0f);
    // One sound alone is not touched.
    AudioVoice v;
    v.clip = loud(440.0f, 0.3f, 0.8f);
    v.position = {0, 0, 1};
    mixer->start(v, 2.0);
    EXPECT_FLOAT_EQ(mixer->busGain(), 1.0f);
}

// Between frames the game starts, reports and stops voices and moves the listener; each of them
// must leave the mix the bus is held under as the sum of every voice now (no stopped voice still
// in it, no report missing a listener that moved).
TEST(AudioMixer, TheBusFollowsTheWholeMixThroughReportsStopsAndListenerMoves) {
    AudioMixer mixer{std::make_unique<SilentAudioBackend>()};
    const Quat facing(1.0f, 0.0f, 0.0f, 0.0f);
    AudioVoice near;
    near.clip = loud(300.0f, 2.0f, 0.6f);
    near.minDistance = 1.0f;
    near.position = {0.0f, 0.0f, 0.5f};
    AudioVoice far = near;
    far.position = {0.0f, 0.0f, 40.0f};
    const auto heldUnder = [&](double t) { return AudioMixer::kCeiling / mixer.worstPeak(t); };

    mixer.stop(mixer.start(near, 0.0));
    mixer.start(near, 0.0);
    EXPECT_FLOAT_EQ(mixer.busGain(), 1.0f) << "one voice alone; the stopped one no longer counts";
    const VoiceId c = mixer.start(far, 0.0);
    mixer.start(far, 0.0);
    mixer.advance(0.1);
    EXPECT_FLOAT_EQ(mixer.busGain(), 1.0f);

    mixer.change(c, near);
    EXPECT_LT(mixer.busGain(), 0.8f) << "two loud voices at the listener";
    EXPECT_NEAR(mixer.busGain(), heldUnder(0.1), 1e-6f);

    mixer.change(c, far);
    mixer.advance(1.0);
    EXPECT_FLOAT_EQ(mixer.busGain(), 1.0f) << "back up once it went away";

    // The listener walks up to the two far voices: the first report of the frame, with nothing of
    // its own changed, already finds them loud.
    mixer.setListener(far.position, facing);
    mixer.change(c, far);
    EXPECT_NEAR(mixer.busGain(), heldUnder(1.0), 1e-6f);
    EXPECT_LT(mixer.busGain(), 0.8f);
}

TEST(AudioMixer, TheMasterVolumeReachesTheDeviceTimesTheBus) {
    auto* silent = new SilentAudioBackend;
    AudioMixer mixer{std::unique_ptr<AudioBackend>(silent)};
    mixer.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0.5f);
    AudioVoice v;
    v.clip = loud(300.0f);
    for (int i = 0; i < 4; ++i) mixer.start(v, 0.0);
    EXPECT_NEAR(silent->masterVolume(), 0.5f * AudioMixer::kCeiling / (4 * 0.95f), 1e-3f);
}

}  // namespace
}  // namespace zf::test
