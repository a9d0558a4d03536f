/*
 * Plays a scene object's sounds as a list of voices: at most one main voice for the clip field,
 * plus any number of one-shots. startVoice creates each one, asks the backend for an id when the
 * engine has an AudioSystem, and registers the source there. syncVoices later carries changed
 * settings into the voices and removes ended ones. The source leaves the system when its last
 * voice goes, in stopVoices or syncVoices.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace zf {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

void AudioSource::describe(ClassBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("minDistance", &AudioSource::minDistance)
        .field("playOnStart", &AudioSource::playOnStart)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop);
}

// voices_ and system_ are left at their defaults: copied ids would let two sources stop the same
// backend voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      minDistance(other.minDistance),
      playOnStart(other.playOnStart) {}

void AudioSource::onEnabled() {
    if (playOnStart) play();
}

void AudioSource::onDisabled() { stopVoices(false); }

double AudioSource::now() const { return clock().time(); }

// The result is a divisor in the timing, so it must stay above zero; NaN fails the comparison and
// becomes 0.01 too.
float AudioSource::effectivePitch() const { return pitch > 0.01f ? pitch : 0.01f; }

AudioVoice AudioSource::describeVoice(const Voice& v) const {
    AudioVoice out;
    out.clip = v.clip;
    out.volume = volume * v.scale;
    out.pitch = v.pitch;
    // Taken from the voice's own end, not from the loop field, so a one-shot never loops.
    out.loop = v.main && std::isinf(v.clipEnd);
    out.minDistance = minDistance;
    out.position = object().position();
    return out;
}

void AudioSource::startVoice(const AudioClipPtr& sound, float scale, bool main) {
    // A source that is not live (disabled, or its scene still being built) plays nothing, as a
    // switched-off speaker would.
    if (!sound || !isLive()) return;
    if (main) stopVoices(true);
    const double t = now();
    Voice v;
    v.clip = sound;
    v.scale = scale;
    v.main = main;
    v.pitch = effectivePitch();
    v.started = t;
    v.clipEnd = (main && loop) ? kForever : sound->length();
    // A 3 second clip at pitch 1.5 started at time 10 ends at 12; an infinite clipEnd stays
    // infinite.
    v.end = t + v.clipEnd / v.pitch;
    // Without a system the id stays 0, which later keeps backend calls away from this voice.
    if (AudioSystem* sys = engine().find<AudioSystem>()) {
        v.id = sys->backend().start(describeVoice(v), t);
        if (!system_) {
            system_ = sys;
            sys->addSource(*this);
        }
    }
    voices_.push_back(std::move(v));
}

void AudioSource::play() { startVoice(clip, 1.0f, true); }

void AudioSource::playOnce(const AudioClipPtr& sound, float volumeScale) { startVoice(sound, volumeScale, false); }

void AudioSource::stop() { stopVoices(false); }

void AudioSource::stopVoices(bool mainOnly) {
    auto gone = [&](const Voice& v) { return !mainOnly || v.main; };
    for (const Voice& v : voices_)
        if (gone(v) && v.id && system_) system_->backend().stop(v.id);
    std::erase_if(voices_, gone);
    if (voices_.empty() && system_) {
        AudioSystem* sys = std::exchange(system_, nullptr);
        sys->removeSource(*this);
    }
}

bool AudioSource::isPlaying() const {
    if (voices_.empty()) return false;
    const double t = now();
    // Ended voices stay listed until the next sync, so an entry alone does not mean sound.
    return std::any_of(voices_.begin(), voices_.end(), [t](const Voice& v) { return t < v.end; });
}

float AudioSource::playbackTime() const {
    const double t = now();
    for (const Voice& v : voices_) {
        if (!v.main || t >= v.end) continue;
        double played = (t - v.started) * v.pitch;
        double len = v.clip->length();
        // A 2 second clip that has looped for 5 seconds is at 1.
        if (len > 0.0) played = std::fmod(played, len);
        return static_cast<float>(played);
    }
    return 0.0f;
}

void AudioSource::setClip(AudioClipPtr newClip) {
    if (newClip == clip) return;
    stopVoices(true);
    clip = std::move(newClip);
}

void AudioSource::syncVoices(AudioBackend& backend, double t) {
    const float p = effectivePitch();
    for (Voice& v : voices_) {
        if (t >= v.end) continue;
        const double len = v.clip->length();
        const double played = (t - v.started) * v.pitch;
        // At time 10, a voice started at 4 with pitch 2 has played 12; pitch 3 moves the start to
        // 6, and 4 * 3 is 12 again.
        if (v.pitch != p) {
            // Keep the place in the clip; the rest of it now passes at the new rate.
            v.started = t - played / p;
            v.pitch = p;
        }
        if (v.main && std::isinf(v.clipEnd) && !loop) {
            // 5 seconds into a 2 second clip gives (2 + 1) * 2 = 6, the end of the round under
            // way.
            v.clipEnd = len > 0.0 ? (std::floor(played / len) + 1.0) * len : 0.0;  // this round is the last
        } else if (v.main && !std::isinf(v.clipEnd) && loop) {
            v.clipEnd = kForever;
        }
        // Worked out after the pitch and loop changes, since both move the end; describeVoice then
        // reads the new clipEnd.
        v.end = v.started + v.clipEnd / v.pitch;
        if (v.id) backend.change(v.id, describeVoice(v));
    }
    for (const Voice& v : voices_)
        if (t >= v.end && v.id) backend.stop(v.id);
    std::erase_if(voices_, [t](const Voice& v) { return t >= v.end; });
    if (voices_.empty() && system_) {
        AudioSystem* sys = std::exchange(system_, nullptr);
        sys->removeSource(*this);
    }
}

}  // namespace zf
