#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace zf {

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) { applyGain(); }

float AudioMixer::gainAt(float volume, float distance, float minDistance) {
    const float ref = std::max(minDistance, 0.001f);
    const float d = std::clamp(distance, ref, std::max(ref, kMaxDistance));
    return std::clamp(std::max(volume, 0.0f) * ref / d, 0.0f, 1.0f);
}

std::shared_ptr<const AudioMixer::Envelope> AudioMixer::envelopeOf(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    auto it = envelopes_.find(clip.get());
    if (it != envelopes_.end() && !it->second.first.expired()) return it->second.second;
    auto env = std::make_shared<Envelope>();
    env->sampleRate = clip->sampleRate();
    const std::vector<float>& s = clip->samples();
    env->fromBlock.assign((s.size() + kBlock - 1) / kBlock, 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i)
        env->fromBlock[i / kBlock] = std::max(env->fromBlock[i / kBlock], std::min(std::abs(s[i]), 1.0f));
    for (std::size_t b = env->fromBlock.size(); b-- > 1;)
        env->fromBlock[b - 1] = std::max(env->fromBlock[b - 1], env->fromBlock[b]);
    // Clips that died leave their entries; drop them now and then so the table stays small.
    if (envelopes_.size() > 256) std::erase_if(envelopes_, [](const auto& e) { return e.second.first.expired(); });
    envelopes_[clip.get()] = {clip, env};
    return env;
}

float AudioMixer::peakLeft(const Voice& v, double time) const {
    if (!v.envelope || v.envelope->fromBlock.empty()) return 0.0f;
    const auto& blocks = v.envelope->fromBlock;
    // A looping voice comes round to its loudest part again.
    if (v.voice.loop) return blocks.front();
    const double played = std::max(0.0, time - v.started) * std::max(v.voice.pitch, 0.01f);
    const auto block = static_cast<std::size_t>(played * v.envelope->sampleRate) / kBlock;
    return block < blocks.size() ? blocks[block] : 0.0f;
}

float AudioMixer::worstPeak(double time) const {
    float sum = 0.0f;
    for (const auto& [id, v] : voices_)
        sum += gainAt(v.voice.volume, glm::length(v.voice.position - listener_), v.voice.minDistance) * peakLeft(v, time);
    return sum;
}

void AudioMixer::applyGain() { inner_->setMasterVolume(std::clamp(master_, 0.0f, 1.0f) * bus_); }

VoiceId AudioMixer::start(const AudioVoice& voice, double time) {
    Voice v{voice, time, envelopeOf(voice.clip)};
    const float worst = worstPeak(time) +
                        gainAt(voice.volume, glm::length(voice.position - listener_), voice.minDistance) * peakLeft(v, time);
    // Down before the voice starts, so not one sample passes the ceiling.
    if (worst * bus_ > kCeiling) {
        bus_ = kCeiling / worst;
        applyGain();
    }
    const VoiceId id = inner_->start(voice, time);
    voices_[id] = std::move(v);
    return id;
}

void AudioMixer::change(VoiceId id, const AudioVoice& voice) {
    auto it = voices_.find(id);
    if (it != voices_.end()) {
        // Keep the place in the clip when the pitch changes.
        const float oldPitch = std::max(it->second.voice.pitch, 0.01f), newPitch = std::max(voice.pitch, 0.01f);
        if (oldPitch != newPitch) it->second.started = lastTime_ - (lastTime_ - it->second.started) * oldPitch / newPitch;
        it->second.voice = voice;
        const float worst = worstPeak(lastTime_);
        if (worst * bus_ > kCeiling) {
            bus_ = kCeiling / worst;
            applyGain();
        }
    }
    inner_->change(id, voice);
}

void AudioMixer::stop(VoiceId id) {
    voices_.erase(id);
    inner_->stop(id);
}

void AudioMixer::setListener(Vec3 position, Quat rotation) {
    listener_ = position;
    inner_->setListener(position, rotation);
}

void AudioMixer::setMasterVolume(float volume) {
    master_ = volume;
    applyGain();
}

void AudioMixer::advance(double time) {
    const double dt = std::max(0.0, time - lastTime_);
    lastTime_ = time;
    // A voice past its end is silent from now on, stopped or not.
    std::erase_if(voices_, [&](const auto& e) { return !e.second.voice.loop && peakLeft(e.second, time) <= 0.0f; });
    const float worst = worstPeak(time);
    const float target = worst > kCeiling ? kCeiling / worst : 1.0f;
    const float next = target < bus_ ? target : std::min(target, bus_ + kReleasePerSecond * static_cast<float>(dt));
    if (next != bus_) {
        bus_ = next;
        applyGain();
    }
}

}  // namespace zf
