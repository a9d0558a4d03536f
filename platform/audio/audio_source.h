#pragma once
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/class_info.h"

namespace zf {

class AudioSystem;

// A sound emitter on a scene object; its sounds follow the object. Timing is kept in game time:
// a started clip plays for length / pitch seconds, or for ever when looping. Without an
// AudioSystem in the engine the timing is kept all the same and nothing is heard.
class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kClassName = "AudioSource";
    static void describe(ClassBuilder<AudioSource>& b);

    // --- fields (scene files) ----------------------------------------------------------------
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // values <= 0 are taken as 0.01
    bool loop = false;
    float minDistance = 1.0f;
    bool playOnStart = false;

    // A source with the defaults above, playing nothing.
    AudioSource() = default;
    // A copy (a spawned template) keeps the settings and plays nothing.
    AudioSource(const AudioSource& other);

    // Plays the clip when playOnStart is set, each time the source becomes live.
    void onEnabled() override;
    // A source that stops being live falls silent.
    void onDisabled() override;

    // --- playing -----------------------------------------------------------------------------
    // Starts the clip from its beginning (restarting it if it was playing); one-shots go on.
    // A null clip plays nothing.
    void play();
    // Plays `sound` once on top of whatever plays (one-shots overlap), at volume * volumeScale.
    // Never loops; a null clip plays nothing.
    void playOnce(const AudioClipPtr& sound, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void stop();
    // True while the clip or any one-shot still sounds (in game time).
    bool isPlaying() const;
    // Seconds of the clip played so far (pitch included, wrapped when looping); 0 when stopped.
    float playbackTime() const;

    // Changing the clip stops the one playing (one-shots go on).
    void setClip(AudioClipPtr newClip);
    // Volume, pitch and looping reach sounding voices at the end of the frame.
    void setVolume(float v) { volume = v; }
    void setPitch(float p) { pitch = p; }
    void setLoop(bool on) { loop = on; }

    // --- for the audio system ----------------------------------------------------------------
    // Pushes position, volume and pitch to the backend and forgets voices that have ended.
    void syncVoices(AudioBackend& backend, double now);
    // The system is going: voices are forgotten without touching the backend again.
    void detachFromSystem() { system_ = nullptr; }

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        double started = 0.0;   // game time at which playback would have been at 0 at this pitch
        double clipEnd = 0.0;   // playback position it ends at; +infinity while looping
        double end = 0.0;       // game time it ends at; +infinity while looping
        float scale = 1.0f;
        float pitch = 1.0f;
        bool main = false;
    };

    double now() const;
    float effectivePitch() const;
    AudioVoice describeVoice(const Voice& v) const;
    void startVoice(const AudioClipPtr& sound, float scale, bool main);
    void stopVoices(bool mainOnly);

    std::vector<Voice> voices_;
    AudioSystem* system_ = nullptr;  // set while voices are registered with it
};

}  // namespace zf
