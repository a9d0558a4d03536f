#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace zf {

class AudioSource;
class Scene;
class SceneObject;

// The game's sound output (a service and a frame observer): owns the backend behind its mix bus
// (which keeps the sum of all sounds from clipping), holds the master volume, moves the listener
// with the scene's main camera (an object named "Main Camera" or tagged "MainCamera"; the origin
// when there is none) and keeps playing sources in step with their objects at the end of every
// frame.
class AudioSystem : public FrameObserver {
public:
    // Owns `backend` (a null one becomes silent); master volume starts at 1.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    // Sources still sounding keep their timing and stop reaching the backend.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Provides this system to the engine and joins its frames. The engine keeps pointing at it,
    // so the system must live longer than the engine (construct it first).
    void install(Engine& engine);

    // Where sources send their voices: the mix bus in front of the backend it owns (a null
    // backend given is replaced by a silent one).
    AudioBackend& backend() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // Clamped to [0, 1]; applies to every sound at once.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    // The device's own gain (the player's volume setting, 0 while the window is away), clamped
    // to [0, 1]; multiplies the master volume the game sets, which it leaves alone.
    void setOutputGain(float gain);
    float outputGain() const { return outputGain_; }

    // Where the listener was put at the end of the last frame.
    Vec3 listenerPosition() const { return listenerPosition_; }

    // Plays `clip` once at a world point through a new root object "One shot audio" carrying an
    // AudioSource; the platform removes the object once the clip has played, so long levels do
    // not grow. Works without an installed system (timing only). A null clip makes nothing and
    // gives null.
    static AudioSource* playClipAtPoint(Scene& scene, const AudioClipPtr& clip, Vec3 position,
                                        float volume = 1.0f, float minDistance = 20.0f);

    // --- for AudioSource ---------------------------------------------------------------------
    // Sources with sounding voices are kept in step at the end of every frame; adding twice is one entry.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    // How many sources have sounding voices.
    std::size_t sourceCount() const { return sources_.size(); }

    // --- frame observer ----------------------------------------------------------------------
    // Moves the listener and brings every sounding voice in step with its source.
    void frameEnd(Engine& engine) override;
    // Forgets the old scene's camera.
    void sceneChanged(Engine& engine) override;

private:
    SceneObject* findListener(Scene& scene);

    AudioMixer mixer_;
    float masterVolume_ = 1.0f;
    float outputGain_ = 1.0f;
    Vec3 listenerPosition_{0.0f};
    Ref<SceneObject> listener_;
    std::vector<AudioSource*> sources_;
    // While frameEnd walks `sources_` (at `walkAt_`), sources that leave become null.
    bool walking_ = false;
    std::size_t walkAt_ = 0;
};

}  // namespace zf
