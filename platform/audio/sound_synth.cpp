/*
 * Builds a sound by adding layers into a mono buffer whose length is fixed at construction. Tones
 * and noise each fill a temporary layer, which is shaped by its envelope, filtered and added at
 * its offset. Overlapping layers can sum past 1, so levelling belongs after the last one and
 * before the clip is made. Noise layers share one random generator, so their order affects the
 * samples.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zf {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Each shape spans -1 to 1. The triangle starts at -1, crosses 0 at phase 0.25 and peaks at 0.5.
float waveAt(SoundSynth::Wave wave, float phase) {  // phase in [0, 1)
    switch (wave) {
        case SoundSynth::Wave::Sine: return std::sin(kTwoPi * phase);
        case SoundSynth::Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case SoundSynth::Wave::Saw: return 2.0f * phase - 1.0f;
        case SoundSynth::Wave::Triangle: return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    }
    return 0.0f;
}

float envelopeAt(SoundSynth::Envelope env, float t, float duration) {
    float a = std::max(env.attack, 0.0f), r = std::max(env.release, 0.0f);
    // Ramps too long for the layer shrink in proportion: attack 0.1 and release 0.3 in 0.2 seconds
    // become 0.05 and 0.15.
    if (a + r > duration && a + r > 0.0f) {
        float k = duration / (a + r);
        a *= k;
        r *= k;
    }
    if (t < a) return t / a;
    float untilEnd = duration - t;
    if (untilEnd < r) {
        float x = untilEnd / r;  // 1 at the start of the release, 0 at the end
        // Squaring makes the fall steep at first and gentle near silence: halfway through, the
        // level is a quarter.
        return x * x;
    }
    return 1.0f;
}

// Two passes of a one-pole filter; a cutoff at or above Nyquist leaves the signal as it is.
void lowpass(std::vector<float>& s, float hz, int rate) {
    if (hz <= 0.0f || hz >= rate * 0.5f) return;
    // The share of the gap to the input closed per sample: 1000 Hz at a rate of 22050 gives about
    // 0.25.
    float k = 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate));
    for (int pass = 0; pass < 2; ++pass) {
        float y = 0.0f;
        for (float& v : s) v = y += k * (v - y);
    }
}

// Tracks the low frequencies as lowpass() does and subtracts them, which leaves the highs.
void highpass(std::vector<float>& s, float hz, int rate) {
    if (hz <= 0.0f) return;
    float k = 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate));
    for (int pass = 0; pass < 2; ++pass) {
        float low = 0.0f;
        for (float& v : s) {
            low += k * (v - low);
            v -= low;
        }
    }
}

}  // namespace

// Members initialise in declaration order, so rate_ must stay declared before samples_, whose size
// depends on it.
SoundSynth::SoundSynth(int sampleRate, float seconds, std::uint32_t seed)
    : rate_(sampleRate > 0 ? sampleRate : 22050), samples_(sampleCount(rate_, seconds)), random_(seed) {}

// Fractions are cut off: 0.25 seconds at 22050 is 5512 samples. A negative length gives 0.
std::size_t SoundSynth::sampleCount(int sampleRate, float seconds) {
    const int rate = sampleRate > 0 ? sampleRate : 22050;
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate));
}

void SoundSynth::mix(std::vector<float>& layer, std::size_t first, Envelope env, float gain, Filter filter) {
    // Measured from the layer as already cut, so a sound that meets the buffer's end still gets
    // its whole release.
    const float duration = static_cast<float>(layer.size()) / static_cast<float>(rate_);
    for (std::size_t i = 0; i < layer.size(); ++i)
        layer[i] *= envelopeAt(env, static_cast<float>(i) / static_cast<float>(rate_), duration);
    lowpass(layer, filter.lowpassHz, rate_);
    highpass(layer, filter.highpassHz, rate_);
    for (std::size_t i = 0; i < layer.size() && first + i < samples_.size(); ++i) samples_[first + i] += gain * layer[i];
}

void SoundSynth::tone(const Tone& t, float start, float duration, Envelope env, float gain, Filter filter) {
    auto first = static_cast<std::size_t>(std::max(start, 0.0f) * static_cast<float>(rate_));
    if (first >= samples_.size() || duration <= 0.0f) return;
    std::size_t count = std::min(samples_.size() - first, static_cast<std::size_t>(duration * static_cast<float>(rate_)));
    std::vector<float> layer(count);
    // The 1 Hz floor keeps the ratio and its logarithm finite.
    const float startHz = std::max(t.startHz, 1.0f), endHz = std::max(t.endHz, 1.0f);
    const float glide = std::log(endHz / startHz);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        float time = static_cast<float>(i) / static_cast<float>(rate_);
        float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Equal times multiply the pitch by equal factors: a glide from 400 to 100 Hz passes 200
        // Hz halfway.
        float hz = startHz * std::exp(glide * u);
        if (t.vibratoDepth > 0.0f) hz *= 1.0f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        // Summing small phase steps keeps the wave continuous while the pitch moves; computing it
        // from hz and time would make it jump.
        phase += hz / static_cast<double>(rate_);
        phase -= std::floor(phase);
        float v = waveAt(t.wave, static_cast<float>(phase));
        // The factor swings between 1 and 1 - tremoloDepth: a depth of 0.4 moves the level between
        // 1 and 0.6.
        if (t.tremoloDepth > 0.0f) v *= 1.0f - t.tremoloDepth * 0.5f * (1.0f + std::sin(kTwoPi * t.tremoloHz * time));
        layer[i] = v;
    }
    mix(layer, first, env, gain, filter);
}

void SoundSynth::noise(float start, float duration, Envelope env, float gain, Filter filter, float tremoloHz,
                       float tremoloDepth) {
    auto first = static_cast<std::size_t>(std::max(start, 0.0f) * static_cast<float>(rate_));
    if (first >= samples_.size() || duration <= 0.0f) return;
    std::size_t count = std::min(samples_.size() - first, static_cast<std::size_t>(duration * static_cast<float>(rate_)));
    std::vector<float> layer(count);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // Each sample advances random_, so changing this layer's length also changes every noise
        // layer after it.
        float v = white(random_);
        if (tremoloDepth > 0.0f) {
            float time = static_cast<float>(i) / static_cast<float>(rate_);
            v *= 1.0f - tremoloDepth * 0.5f * (1.0f + std::sin(kTwoPi * tremoloHz * time));
        }
        layer[i] = v;
    }
    mix(layer, first, env, gain, filter);
}

void SoundSynth::tone(const Tone& t, float start, float duration, Envelope env, float gain) {
    tone(t, start, duration, env, gain, Filter{});
}

void SoundSynth::noise(float start, float duration, Envelope env, float gain) {
    noise(start, duration, env, gain, Filter{});
}

void SoundSynth::normalize(float peak) {
    float loudest = 0.0f;
    for (float v : samples_) loudest = std::max(loudest, std::fabs(v));
    // Silence has no peak to divide by.
    if (loudest <= 0.0f) return;
    float k = peak / loudest;
    for (float& v : samples_) v *= k;
}

AudioClipPtr SoundSynth::finish(std::string name) const { return AudioClip::make(std::move(name), rate_, samples_); }

float SoundSynth::loudness() const {
    if (samples_.empty()) return 0.0f;
    // A sound shorter than the window is measured whole.
    const std::size_t window = std::clamp<std::size_t>(static_cast<std::size_t>(rate_) / 20, 1, samples_.size());
    double sum = 0.0, best = 0.0;
    // Keeps a running sum of squares, adding the newest sample and dropping the one that leaves
    // the window, so one pass is enough. At 22050 Hz the window is 1102 samples.
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        sum += static_cast<double>(samples_[i]) * samples_[i];
        if (i >= window) sum -= static_cast<double>(samples_[i - window]) * samples_[i - window];
        if (i + 1 >= window) best = std::max(best, sum / static_cast<double>(window));
    }
    return static_cast<float>(std::sqrt(std::max(best, 0.0)));
}

void SoundSynth::levelLoudness(float rms, float maxPeak) {
    const float now = loudness();
    float peak = 0.0f;
    for (float v : samples_) peak = std::max(peak, std::abs(v));
    if (now <= 0.0f || peak <= 0.0f) return;
    // The smaller factor wins. Loudness 0.1 with a target of 0.2 asks for 2, but a peak of 0.8
    // under a limit of 0.9 allows only 1.125, so the sound stays below the target.
    const float scale = std::min(rms / now, maxPeak / peak);
    for (float& v : samples_) v *= scale;
}

}  // namespace zf
