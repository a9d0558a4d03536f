#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace zf {

// The game's mix bus in front of a backend: it knows every sounding voice, the loudest sample
// each still has to play and how far each is from the listener, and keeps the whole mix under
// `kCeiling` by turning the bus down (at once, before a voice that would pass it starts) and back
// up slowly as voices end (`kReleasePerSecond`). The sum it keeps under the ceiling is the worst
// case, every voice's loudest sample at once in one ear, so the output never reaches full scale.
class AudioMixer : public AudioBackend {
public:
    // The mix's highest sample, about -1 dB, leaving room for the resampler's overshoot.
    static constexpr float kCeiling = 0.89f;
    // How fast the bus may come back up, in gain per second.
    static constexpr float kReleasePerSecond = 0.8f;
    // Past this distance a sound no longer gets quieter (as the device is told).
    static constexpr float kMaxDistance = 1000.0f;

    // Owns `inner` (never null).
    explicit AudioMixer(std::unique_ptr<AudioBackend> inner);

    VoiceId start(const AudioVoice& voice, double time) override;
    void change(VoiceId id, const AudioVoice& voice) override;
    void stop(VoiceId id) override;
    void setListener(Vec3 position, Quat rotation) override;
    void setMasterVolume(float volume) override;
    const char* name() const override { return inner_->name(); }

    // Lets the bus come back up as time passes and drops voices that have played out.
    void advance(double time);

    AudioBackend& inner() { return *inner_; }
    // The bus gain now, in (0, 1].
    float busGain() const { return bus_; }
    // The loudest the mix can be now, bus gain and master volume left out.
    float worstPeak(double time) const;

    // A voice's gain at the listener as the device computes it: inside `minDistance` full, then
    // falling as minDistance / distance, no higher than 1.
    static float gainAt(float volume, float distance, float minDistance);

private:
    // The loudest sample of a clip from each block on to its end.
    struct Envelope {
        std::vector<float> fromBlock;
        int sampleRate = 1;
    };
    struct Voice {
        AudioVoice voice;
        double started = 0.0;
        std::shared_ptr<const Envelope> envelope;
        float loudest = 0.0f;  // its share of `sum_` at `sumTime_`
    };
    static constexpr std::size_t kBlock = 512;

    std::shared_ptr<const Envelope> envelopeOf(const AudioClipPtr& clip);
    float peakLeft(const Voice& v, double time) const;
    // The voice's loudest sample still to come at the listener.
    float loudestLeft(const Voice& v, double time) const;
    // The worst case at `time`, summed again only when the time or the listener moved: a frame
    // reports every voice, and each report must not walk all the others.
    float sumAt(double time);
    // Turns the bus down at once when the mix could pass the ceiling.
    void holdUnderCeiling(float worst);
    void applyGain();

    std::unique_ptr<AudioBackend> inner_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, std::shared_ptr<const Envelope>>>
        envelopes_;
    Vec3 listener_{0.0f};
    float master_ = 1.0f;
    float bus_ = 1.0f;
    double lastTime_ = 0.0;
    float sum_ = 0.0f;
    double sumTime_ = 0.0;
    bool sumValid_ = false;
};

}  // namespace zf
