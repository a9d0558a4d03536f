/*
 * Turns voice requests into OpenAL sources playing 16-bit mono buffers, on an output device or a
 * loopback one that renders into memory. A start finds or uploads the clip's buffer, obtains a
 * source, applies the voice's settings and files both under a new id; later changes and stops look
 * that id up and do nothing once it has gone. Sources move between the voice table and a free
 * list, while buffers are cached by clip address. OpenAL acts on whichever context is current, so
 * entry points select their own before any AL call.
 */
#include "platform/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/audio/silent_audio_backend.h"
#include "platform/core/log.h"

namespace zf {

namespace {

// More voices than a phone mixes well; beyond it the oldest one-shot gives way.
constexpr std::size_t kMaxSources = 32;
// Past this distance a sound no longer gets quieter (as far as a level reaches).
constexpr float kMaxDistance = 1000.0f;

// The game's space is left-handed (z forward); OpenAL's is right-handed (-z forward).
void toAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis changes the handedness: a point 5 ahead, (0, 0, 5), becomes (0, 0, -5),
    // which is in front of an unrotated OpenAL listener.
    out[2] = -v.z;
}

}  // namespace

// Owns the device, the context and the names made in it. Between calls a source belongs either to
// one voice or to freeSources, never both, so the destructor deletes each once.
struct OpenAlAudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    struct Buffer {
        // Weak, so a cached upload does not keep its clip alive.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    struct Voice {
        ALuint source = 0;
        // 0 once releaseBuffer() has taken the buffer away; the voice still holds its source.
        ALuint buffer = 0;
        bool loop = false;
        unsigned long long order = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<ALuint> freeSources;
    // Sources generated so far, in use or free. Reuse leaves it unchanged.
    std::size_t sourceCount = 0;
    VoiceId next = 1;
    unsigned long long order = 0;
    bool warnedFull = false;

    void makeCurrent() const { alcMakeContextCurrent(context); }

    // Sources go before buffers because OpenAL refuses to delete a buffer that is still attached
    // to one. The context must stop being current before it is destroyed, and the device closes
    // last.
    ~Impl() {
        if (!context) return;
        makeCurrent();
        for (auto& [id, v] : voices) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // A clip's samples on the device, uploaded once while the clip lives.
    ALuint bufferFor(const AudioClipPtr& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end() && !it->second.clip.expired()) return it->second.id;
        if (it != buffers.end()) {
            // A clip that died and one made at the same address must not share samples.
            releaseBuffer(it->second.id);
            buffers.erase(it);
        }
        const std::vector<float>& samples = clip->samples();
        std::vector<ALshort> pcm(samples.size());
        // Clamping first keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, and -0.5
        // becomes -16384.
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<ALshort>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        ALuint id = 0;
        // Clears any earlier error, so the check below speaks for this upload alone.
        alGetError();
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                     clip->sampleRate());
        // A refused upload is not cached, so the clip's next start tries again; the 0 makes
        // start() return a silent id.
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            log::error("audio: OpenAL refused the samples of clip '" + clip->name() + "' (error " +
                       std::to_string(err) + ")");
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = {clip, id};
        return id;
    }

    // Detaches the buffer from the voices using it, since an attached buffer cannot be deleted.
    // Those voices stay in the table, stopped, where acquireSource() can reclaim their sources.
    // Free sources need no visit: recycle() has already detached theirs.
    void releaseBuffer(ALuint id) {
        for (auto& [vid, v] : voices)
            if (v.buffer == id) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                v.buffer = 0;
            }
        alDeleteBuffers(1, &id);
    }

    // Stops before detaching, because a playing source does not accept a buffer change. The caller
    // must erase the voice afterwards, or its source would be in two places at once.
    void recycle(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        freeSources.push_back(v.source);
    }

    // A source to play on: a free one, a new one, one whose sound has ended, or the oldest one-shot.
    ALuint acquireSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        // The device may refuse a source below our own limit; the search below then takes one from
        // an existing voice.
        if (sourceCount < kMaxSources) {
            ALuint s = 0;
            alGetError();
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR) {
                ++sourceCount;
                return s;
            }
        }
        auto victim = voices.end();
        // A voice that is no longer playing ends the search at once, loop or not. Otherwise the
        // lowest order among the one-shots wins: with loops at 0 and 2 and one-shots at 1 and 3,
        // all playing, 1 gives way.
        for (auto it = voices.begin(); it != voices.end(); ++it) {
            ALint state = 0;
            alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                victim = it;
                break;
            }
            if (!it->second.loop && (victim == voices.end() || it->second.order < victim->second.order)) victim = it;
        }
        if (victim == voices.end()) return 0;
        ALuint s = victim->second.source;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        // The old id goes with its entry, so a late change() or stop() for it cannot reach the new
        // sound on this source.
        voices.erase(victim);
        return s;
    }

    // The settings that can change during play, shared by start() and change(). Gain may not be
    // negative and pitch must be positive in OpenAL, hence the floors.
    void apply(ALuint s, const AudioVoice& voice) {
        ALfloat pos[3];
        toAl(voice.position, pos);
        alSourcefv(s, AL_POSITION, pos);
        alSourcef(s, AL_GAIN, std::max(voice.volume, 0.0f));
        alSourcef(s, AL_PITCH, std::max(voice.pitch, 0.01f));
        alSourcei(s, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(voice.minDistance, 0.001f));
        alSourcef(s, AL_MAX_DISTANCE, kMaxDistance);
        // With a factor of 1 the clamped inverse model gives minDistance / distance: a minimum of
        // 2 means full level up to 2 and a third of it at 6.
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->makeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, 1.0f);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<AudioBackend> OpenAlAudioBackend::openOrSilent(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        log::error("audio: no sound device could be opened" +
                   (deviceName.empty() ? std::string() : " ('" + deviceName + "')") +
                   "; the game runs silent");
        return std::make_unique<SilentAudioBackend>();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        log::error("audio: the sound device opened but refused a context (error " +
                   std::to_string(alcGetError(device)) + "); the game runs silent");
        alcCloseDevice(device);
        return std::make_unique<SilentAudioBackend>();
    }
    // Impl takes ownership once both handles exist; until then each failure path closes the device
    // itself.
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    return std::unique_ptr<AudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    // Extension functions are looked up by name at run time, so a library lacking one gives null
    // here.
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !supported || !render) return nullptr;
    ALCdevice* device = openLoop(nullptr);
    if (!device) return nullptr;
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    // Key and value pairs ended by 0. The layout must match render(), which makes room for two
    // floats per frame.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    impl->loopback = true;
    impl->renderSamples = render;
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

// A loopback device does not run on its own: playback advances by the frames rendered here.
std::vector<float> OpenAlAudioBackend::render(int frames) {
    if (!impl_->loopback || frames <= 0) return {};
    impl_->makeCurrent();
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    impl_->renderSamples(impl_->device, out.data(), frames);
    return out;
}

// Every path returns a fresh id, so the caller need not know whether the sound is audible. Only
// voices that got a source enter the table. The time argument is not used.
VoiceId OpenAlAudioBackend::start(const AudioVoice& voice, double) {
    VoiceId id = impl_->next++;
    // Timing-only clips (no samples) have nothing to send to the device.
    if (!voice.clip || voice.clip->samples().empty()) return id;
    impl_->makeCurrent();
    // The buffer comes before the source: a refused upload then costs no other voice its place,
    // and voices stopped by releaseBuffer() are already available to acquireSource().
    ALuint buffer = impl_->bufferFor(voice.clip);
    if (!buffer) return id;
    ALuint source = impl_->acquireSource();
    if (!source) {
        if (!impl_->warnedFull) log::warning("audio: every voice is a looping sound; new sounds are dropped");
        impl_->warnedFull = true;
        return id;
    }
    // Positions are world coordinates, not offsets from the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    impl_->apply(source, voice);
    alSourcePlay(source);
    impl_->voices[id] = {source, buffer, voice.loop, impl_->order++};
    return id;
}

// Adjusts the sound in place: a different clip in `voice` is ignored, and a sound that has ended
// is not restarted.
void OpenAlAudioBackend::change(VoiceId id, const AudioVoice& voice) {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return;
    impl_->makeCurrent();
    impl_->apply(it->second.source, voice);
    // acquireSource() spares playing loops by this flag, so it must follow the source's looping
    // state.
    it->second.loop = voice.loop;
}

void OpenAlAudioBackend::stop(VoiceId id) {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return;
    impl_->makeCurrent();
    impl_->recycle(it->second);
    impl_->voices.erase(it);
}

void OpenAlAudioBackend::setListener(Vec3 position, Quat rotation) {
    impl_->makeCurrent();
    ALfloat pos[3];
    toAl(position, pos);
    alListenerfv(AL_POSITION, pos);
    // OpenAL wants the forward direction and then up, in one array. Both need the same z flip as
    // positions, or left and right would swap.
    ALfloat at[3], up[3];
    toAl(rotation * kForward, at);
    toAl(rotation * kUp, up);
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioBackend::setMasterVolume(float volume) {
    impl_->makeCurrent();
    alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

// Asks the sources themselves, because a finished one-shot stays in the table until it is stopped
// or its source is reclaimed.
int OpenAlAudioBackend::playingVoices() const {
    impl_->makeCurrent();
    int n = 0;
    for (const auto& [id, v] : impl_->voices) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++n;
    }
    return n;
}

}  // namespace zf
