#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/field_types.h"

namespace zf {

// A sound: a name, a sample rate and mono float samples in [-1, 1]. Immutable once made and
// shared by every source that plays it (held as AudioClipPtr), so copies cost nothing.
class AudioClip {
public:
    // Makes a deferred clip's samples (exactly the count it was announced with).
    using SampleMaker = std::function<std::vector<float>()>;

    // A clip of mono samples at `sampleRate` Hz (values <= 0 are taken as 22050); its length
    // follows from the samples.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip without samples that still lasts `seconds` (negative taken as 0): it keeps the
    // timing of a sound and plays silence.
    AudioClip(std::string name, float seconds);
    // A clip of `sampleCount` samples that `make` produces when they are first asked for, on
    // whichever thread asks first (once; other threads asking meanwhile wait for it). Its name,
    // rate and length are known at once, so only playing it needs the samples.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, SampleMaker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Convenience: the same constructors, shared.
    static AudioClipPtr make(std::string name, int sampleRate, std::vector<float> samples);
    static AudioClipPtr silent(std::string name, float seconds);
    static AudioClipPtr deferred(std::string name, int sampleRate, std::size_t sampleCount, SampleMaker make);

    // The name scene files and the library use.
    const std::string& name() const { return name_; }
    // Samples per second (always above 0).
    int sampleRate() const { return sampleRate_; }
    // May be empty (a timing-only clip). A deferred clip's samples are made here first.
    const std::vector<float>& samples() const;
    // Seconds the clip lasts at pitch 1.
    float length() const { return length_; }
    // Makes a deferred clip's samples now, so that its first play does not wait for them.
    void prepare() const { samples(); }

private:
    std::string name_;
    int sampleRate_;
    mutable std::vector<float> samples_;
    float length_;
    // A deferred clip's samples are written once, under `made_`; `make_` is dropped then.
    bool deferred_ = false;
    mutable SampleMaker make_;
    mutable std::once_flag made_;
};

}  // namespace zf
