/*
 * Stands in for a device by bookkeeping alone: a start is counted by clip name, added to a bounded
 * history and held as an active voice until stopped. Clearing the history and counts leaves active
 * voices and id numbering untouched.
 */
#include "platform/audio/silent_audio_backend.h"

#include <algorithm>

namespace zf {

VoiceId SilentAudioBackend::start(const AudioVoice& voice, double time) {
    PlayedSound p;
    p.clip = voice.clip ? voice.clip->name() : std::string();
    p.volume = voice.volume;
    p.pitch = voice.pitch;
    p.loop = voice.loop;
    p.minDistance = voice.minDistance;
    p.position = voice.position;
    p.time = time;
    VoiceId id = next_++;
    p.id = id;
    ++counts_[p.clip];
    // Making room first keeps the history within kRecorded; counts_ still includes the starts
    // dropped here.
    if (played_.size() == kRecorded) played_.pop_front();
    played_.push_back(std::move(p));
    active_[id] = voice;
    return id;
}

void SilentAudioBackend::change(VoiceId id, const AudioVoice& voice) {
    if (auto it = active_.find(id); it != active_.end()) it->second = voice;
}

void SilentAudioBackend::stop(VoiceId id) { active_.erase(id); }

void SilentAudioBackend::setListener(Vec3 position, Quat rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

int SilentAudioBackend::count(std::string_view clipName) const {
    auto it = counts_.find(std::string(clipName));
    return it == counts_.end() ? 0 : it->second;
}

// The pointer leads into active_, so it is good only until that voice is stopped.
const AudioVoice* SilentAudioBackend::voice(VoiceId id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : &it->second;
}

}  // namespace zf
