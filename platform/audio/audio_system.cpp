#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/scene.h"

namespace zf {

namespace {
std::unique_ptr<AudioBackend> orSilent(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return std::make_unique<SilentAudioBackend>();
    return backend;
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : mixer_(orSilent(std::move(backend))) {
    mixer_.setMasterVolume(masterVolume_ * outputGain_);
}

AudioSystem::~AudioSystem() {
    // Sources still registered keep their timing but must not reach a backend that is gone.
    for (AudioSource* s : sources_) s->detachFromSystem();
}

void AudioSystem::install(Engine& engine) {
    engine.provide<AudioSystem>(*this);
    engine.addObserver(*this);
}

void AudioSystem::setOutputGain(float gain) {
    outputGain_ = std::clamp(gain, 0.0f, 1.0f);
    mixer_.setMasterVolume(masterVolume_ * outputGain_);
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mixer_.setMasterVolume(masterVolume_ * outputGain_);
}

void AudioSystem::addSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
    if (!walking_) {
        std::erase(sources_, &source);
        return;
    }
    // During the frame's walk a source leaves a hole, closed once the walk is done; the one being
    // brought in step is the one that leaves, nearly always.
    if (walkAt_ < sources_.size() && sources_[walkAt_] == &source) {
        sources_[walkAt_] = nullptr;
        return;
    }
    std::replace(sources_.begin(), sources_.end(), &source, static_cast<AudioSource*>(nullptr));
}

SceneObject* AudioSystem::findListener(Scene& scene) {
    SceneObject* cam = listener_.get();
    if (cam && cam->activeInScene() && !cam->isDestroyed() && &cam->scene() == &scene) return cam;
    cam = scene.find("Main Camera");
    if (!cam) {
        for (SceneObject* o : scene.findAllWithTag("MainCamera"))
            if (o->activeInScene()) {
                cam = o;
                break;
            }
    }
    listener_ = cam;
    return cam;
}

void AudioSystem::frameEnd(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) return;
    if (SceneObject* cam = findListener(*scene)) {
        listenerPosition_ = cam->position();
        mixer_.setListener(listenerPosition_, cam->rotation());
    } else {
        listenerPosition_ = Vec3(0.0f);
        mixer_.setListener(listenerPosition_, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    const double now = engine.clock().time();
    // A source whose sounds have ended leaves the list during its sync.
    walking_ = true;
    for (walkAt_ = 0; walkAt_ < sources_.size(); ++walkAt_)
        if (AudioSource* s = sources_[walkAt_]) s->syncVoices(mixer_, now);
    walking_ = false;
    std::erase(sources_, nullptr);
    mixer_.advance(now);
}

void AudioSystem::sceneChanged(Engine&) { listener_ = nullptr; }

AudioSource* AudioSystem::playClipAtPoint(Scene& scene, const AudioClipPtr& clip, Vec3 position, float volume,
                                          float minDistance) {
    if (!clip) return nullptr;
    SceneObject& obj = scene.createObject("One shot audio");
    obj.setPosition(position);
    auto& source = obj.add<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.minDistance = minDistance;
    if (source.isLive()) {
        source.play();
    } else {
        // The scene is still being built: the sound starts with it.
        source.playOnStart = true;
    }
    // Timed in game time like the sound itself, so the object goes as the clip ends.
    scene.destroy(obj, clip->length());
    return &source;
}

}  // namespace zf
