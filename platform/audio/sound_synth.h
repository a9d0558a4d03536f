#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zf {

// A small additive synthesiser the game's own sounds are made with: tones and noise, each with
// an envelope and optional filters, mixed into one mono buffer. The same calls and seed give the
// same samples on every machine.
class SoundSynth {
public:
    enum class Wave { Sine, Square, Saw, Triangle };

    // Attack ramps up, the level holds, the release falls away; squeezed to fit short layers.
    struct Envelope {
        float attack = 0.005f;
        float release = 0.1f;
    };
    // One-pole filters applied twice (12 dB per octave); 0 leaves that side open.
    struct Filter {
        float lowpassHz = 0.0f;
        float highpassHz = 0.0f;
    };
    // A pitched layer: the frequency glides exponentially from startHz to endHz; vibrato bends
    // the pitch by `vibratoDepth` (a fraction), tremolo scales the level by up to `tremoloDepth`.
    struct Tone {
        Wave wave = Wave::Sine;
        float startHz = 440.0f;
        float endHz = 440.0f;
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;
        float tremoloHz = 0.0f;
        float tremoloDepth = 0.0f;
    };

    // A silent buffer of `seconds` at `sampleRate`; `seed` drives the noise.
    SoundSynth(int sampleRate, float seconds, std::uint32_t seed);
    // How many samples such a buffer holds (and a sound made in it keeps).
    static std::size_t sampleCount(int sampleRate, float seconds);

    // Mixes a tone in from `start` for `duration` seconds (cut at the end of the buffer).
    void tone(const Tone& tone, float start, float duration, Envelope env, float gain, Filter filter);
    void tone(const Tone& t, float start, float duration, Envelope env, float gain);
    // Mixes white noise in, filtered, optionally with tremolo (a rattle or grind).
    void noise(float start, float duration, Envelope env, float gain, Filter filter, float tremoloHz = 0.0f,
               float tremoloDepth = 0.0f);
    void noise(float start, float duration, Envelope env, float gain);
    // Scales the whole buffer so its loudest sample is `peak` (a silent buffer stays silent).
    void normalize(float peak);
    // Scales the whole buffer so its loudest 50 ms carry `rms`, as loud to the ear as any other
    // sound levelled so, but never so far that a sample passes `maxPeak`.
    void levelLoudness(float rms, float maxPeak);
    // The root mean square of the loudest 50 ms.
    float loudness() const;

    const std::vector<float>& samples() const { return samples_; }
    // The buffer as a clip.
    AudioClipPtr finish(std::string name) const;

private:
    void mix(std::vector<float>& layer, std::size_t first, Envelope env, float gain, Filter filter);

    int rate_;
    std::vector<float> samples_;
    std::mt19937 random_;
};

}  // namespace zf
