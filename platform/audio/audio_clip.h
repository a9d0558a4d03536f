#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/field_types.h"

namespace zf {

// A sound: a name, a sample rate and mono float samples in [-1, 1]. Immutable once made and
// shared by every source that plays it (held as AudioClipPtr), so copies cost nothing.
class AudioClip {
public:
    // A clip of mono samples at `sampleRate` Hz (values <= 0 are taken as 22050); its length
    // follows from the samples.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip without samples that still lasts `seconds` (negative taken as 0): it keeps the
    // timing of a sound and plays silence.
    AudioClip(std::string name, float seconds);

    // Convenience: the same constructors, shared.
    static AudioClipPtr make(std::string name, int sampleRate, std::vector<float> samples);
    static AudioClipPtr silent(std::string name, float seconds);

    // The name scene files and the library use.
    const std::string& name() const { return name_; }
    // Samples per second (always above 0).
    int sampleRate() const { return sampleRate_; }
    // May be empty (a timing-only clip).
    const std::vector<float>& samples() const { return samples_; }
    // Seconds the clip lasts at pitch 1.
    float length() const { return length_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
    float length_;
};

}  // namespace zf
