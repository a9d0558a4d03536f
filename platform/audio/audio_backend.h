#pragma once
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace zf {

// One sound being played: what the backend needs to render it. Timing is kept by the caller in
// game time, so every backend agrees on when a sound ends.
struct AudioVoice {
    AudioClipPtr clip;
    float volume = 1.0f;       // source volume times any one-shot scale; master volume excluded
    float pitch = 1.0f;
    bool loop = false;
    float minDistance = 1.0f;  // full volume inside this distance, then falling off
    Vec3 position{0.0f};
};

using VoiceId = std::uint64_t;

// Where sounds go: a real device (OpenAL) or nowhere (silent). Called on the game thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice at game time `time`; the id is never 0 and never reused.
    virtual VoiceId start(const AudioVoice& voice, double time) = 0;
    // Changes a voice's position, volume or pitch; unknown or finished ids are ignored.
    virtual void change(VoiceId id, const AudioVoice& voice) = 0;
    // Stops a voice now; unknown or finished ids are ignored.
    virtual void stop(VoiceId id) = 0;
    // The listener's place and facing (the main camera's).
    virtual void setListener(Vec3 position, Quat rotation) = 0;
    // Master volume in [0, 1].
    virtual void setMasterVolume(float volume) = 0;
    // A short name for logs ("silent", "openal").
    virtual const char* name() const = 0;
};

}  // namespace zf
