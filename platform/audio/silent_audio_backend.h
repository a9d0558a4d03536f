#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace zf {

// A sound that was started, as a headless run or a test sees it.
struct PlayedSound {
    std::string clip;  // the clip's name ("" for a null clip)
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float minDistance = 1.0f;
    Vec3 position{0.0f};
    double time = 0.0;  // game time of the start
    VoiceId id = 0;     // the voice it was given
};

// Plays nothing and records every start, so tests can assert "one death sound". Timing is the
// same as with a device because the caller keeps it.
class SilentAudioBackend : public AudioBackend {
public:
    // Records the start; the id counts up from 1.
    VoiceId start(const AudioVoice& voice, double time) override;
    void change(VoiceId id, const AudioVoice& voice) override;
    void stop(VoiceId id) override;
    void setListener(Vec3 position, Quat rotation) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    const char* name() const override { return "silent"; }

    // The most recent starts since construction (or clear()), oldest first: at most kRecorded, so an
    // hour-long headless run does not keep every sound it ever played.
    static constexpr std::size_t kRecorded = 1024;
    const std::deque<PlayedSound>& played() const { return played_; }
    // How many starts played the clip of that name, all of them (not only those still recorded).
    int count(std::string_view clipName) const;
    void clear() {
        played_.clear();
        counts_.clear();
    }
    // Voices started and not stopped by the caller (finished sounds are not tracked here).
    std::size_t activeVoices() const { return active_.size(); }
    // The last position and volume given to a voice still active, or null.
    const AudioVoice* voice(VoiceId id) const;
    Vec3 listenerPosition() const { return listenerPosition_; }
    Quat listenerRotation() const { return listenerRotation_; }
    // The last listener and master volume given.
    float masterVolume() const { return masterVolume_; }

private:
    std::deque<PlayedSound> played_;
    std::unordered_map<std::string, int> counts_;  // starts per clip name
    std::unordered_map<VoiceId, AudioVoice> active_;
    VoiceId next_ = 1;
    Vec3 listenerPosition_{0.0f};
    Quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float masterVolume_ = 1.0f;
};

}  // namespace zf
