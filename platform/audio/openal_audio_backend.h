#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace zf {

// Positional sound through OpenAL Soft: minimum distance is the reference distance of an
// inverse-distance-clamped fall-off, master volume is the listener gain. OpenAL names stay
// inside the .cpp.
class OpenAlAudioBackend : public AudioBackend {
public:
    // Releases every source, buffer, the context and the device.
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    // The default (or named) output device; when none opens, logs one clear error and gives a
    // SilentAudioBackend instead, so the game runs on without sound.
    static std::unique_ptr<AudioBackend> openOrSilent(const std::string& deviceName = {});
    // A loopback device that renders into memory (ALC_SOFT_loopback), stereo float at
    // `sampleRate`; null when the library lacks the extension or refuses.
    static std::unique_ptr<OpenAlAudioBackend> openLoopback(int sampleRate = 44100);

    // Loopback only: renders the next `frames` frames, interleaved left/right. Empty otherwise.
    std::vector<float> render(int frames);

    // A voice with a timing-only clip (no samples) gets an id and makes no sound; past 32
    // voices the oldest one-shot gives way.
    VoiceId start(const AudioVoice& voice, double time) override;
    void change(VoiceId id, const AudioVoice& voice) override;
    void stop(VoiceId id) override;
    void setListener(Vec3 position, Quat rotation) override;
    void setMasterVolume(float volume) override;
    const char* name() const override { return "openal"; }

    // Voices the device is still playing.
    int playingVoices() const;

private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zf
