/*
 * Forwards voice and listener calls to the wrapped backend while keeping a worst-case peak of the
 * whole mix, from which it sets one shared gain. start, change and stop adjust the cached sum by a
 * single voice's share; sumAt walks all voices only when that cache is stale. holdUnderCeiling can
 * only lower the bus and advance alone raises it, so advance has to run each frame, after the
 * listener and voice updates.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace zf {

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) { applyGain(); }

float AudioMixer::gainAt(float volume, float distance, float minDistance) {
    // The floor keeps the division below off zero, and the inner max keeps the clamp's upper bound
    // from falling under its lower one. With volume 1 and minDistance 2, distance 8 gives 2 / 8 =
    // 0.25.
    const float ref = std::max(minDistance, 0.001f);
    const float d = std::clamp(distance, ref, std::max(ref, kMaxDistance));
    return std::clamp(std::max(volume, 0.0f) * ref / d, 0.0f, 1.0f);
}

std::shared_ptr<const AudioMixer::Envelope> AudioMixer::envelopeOf(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    auto it = envelopes_.find(clip.get());
    // The key is a bare address that a later clip may reuse, so an entry counts only while its
    // weak pointer shows the old clip alive.
    if (it != envelopes_.end() && !it->second.first.expired()) return it->second.second;
    auto env = std::make_shared<Envelope>();
    env->sampleRate = clip->sampleRate();
    const std::vector<float>& s = clip->samples();
    env->fromBlock.assign((s.size() + kBlock - 1) / kBlock, 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i)
        env->fromBlock[i / kBlock] = std::max(env->fromBlock[i / kBlock], std::min(std::abs(s[i]), 1.0f));
    // Running from the back, each block takes in the peak of those after it: 0.2, 0.9, 0.4 becomes
    // 0.9, 0.9, 0.4. peakLeft then needs a single lookup.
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
    // At 44100 Hz and pitch 1, a voice 1 second in is at sample 44100, block 86.
    const auto block = static_cast<std::size_t>(played * v.envelope->sampleRate) / kBlock;
    return block < blocks.size() ? blocks[block] : 0.0f;
}

float AudioMixer::loudestLeft(const Voice& v, double time) const {
    return gainAt(v.voice.volume, glm::length(v.voice.position - listener_), v.voice.minDistance) * peakLeft(v, time);
}

float AudioMixer::worstPeak(double time) const {
    float sum = 0.0f;
    for (const auto& [id, v] : voices_) sum += loudestLeft(v, time);
    return sum;
}

float AudioMixer::sumAt(double time) {
    if (sumValid_ && sumTime_ == time) return sum_;
    sum_ = 0.0f;
    // Each share is stored as well, so change and stop can swap out just that part.
    for (auto& [id, v] : voices_) sum_ += v.loudest = loudestLeft(v, time);
    sumTime_ = time;
    sumValid_ = true;
    return sum_;
}

void AudioMixer::holdUnderCeiling(float worst) {
    if (worst * bus_ > kCeiling) {
        // A worst case of 1.78 with the bus at 1 gives 0.89 / 1.78 = 0.5.
        bus_ = kCeiling / worst;
        applyGain();
    }
}

void AudioMixer::applyGain() { inner_->setMasterVolume(std::clamp(master_, 0.0f, 1.0f) * bus_); }

VoiceId AudioMixer::start(const AudioVoice& voice, double time) {
    Voice v{voice, time, envelopeOf(voice.clip)};
    const float before = sumAt(time);
    v.loudest = loudestLeft(v, time);
    // Down before the voice starts, so not one sample passes the ceiling.
    holdUnderCeiling(before + v.loudest);
    const VoiceId id = inner_->start(voice, time);
    sum_ += v.loudest;
    voices_[id] = std::move(v);
    return id;
}

void AudioMixer::change(VoiceId id, const AudioVoice& voice) {
    auto it = voices_.find(id);
    if (it != voices_.end()) {
        Voice& v = it->second;
        // Keep the place in the clip when the pitch changes.
        const float oldPitch = std::max(v.voice.pitch, 0.01f), newPitch = std::max(voice.pitch, 0.01f);
        // At time 10, a voice started at 8 with pitch 1 has played 2 seconds; pitch 2 moves its
        // start to 9, still 2 seconds in.
        if (oldPitch != newPitch) v.started = lastTime_ - (lastTime_ - v.started) * oldPitch / newPitch;
        v.voice = voice;
        if (sumValid_ && sumTime_ == lastTime_) {
            const float now = loudestLeft(v, lastTime_);
            sum_ += now - v.loudest;
            v.loudest = now;
        }
        holdUnderCeiling(sumAt(lastTime_));
    }
    inner_->change(id, voice);
}

void AudioMixer::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it != voices_.end()) {
        if (sumValid_) sum_ -= it->second.loudest;
        voices_.erase(it);
    }
    inner_->stop(id);
}

void AudioMixer::setListener(Vec3 position, Quat rotation) {
    // Only distance enters the sum, so turning on the spot leaves the cache good.
    if (position != listener_) sumValid_ = false;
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
    // The cached sum still holds the shares of voices just dropped.
    sumValid_ = false;
    const float worst = sumAt(time);
    const float target = worst > kCeiling ? kCeiling / worst : 1.0f;
    // Down at once, up by the release rate at most: from 0.5 with dt 0.1 and target 1, the bus
    // goes to 0.58.
    const float next = target < bus_ ? target : std::min(target, bus_ + kReleasePerSecond * static_cast<float>(dt));
    if (next != bus_) {
        bus_ = next;
        applyGain();
    }
}

}  // namespace zf
