#include "platform/audio/audio_clip.h"

namespace zf {

namespace {
constexpr int kDefaultRate = 22050;
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate),
      samples_(std::move(samples)),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_)) {}

AudioClip::AudioClip(std::string name, float seconds)
    : name_(std::move(name)), sampleRate_(kDefaultRate), length_(seconds > 0.0f ? seconds : 0.0f) {}

AudioClipPtr AudioClip::make(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::silent(std::string name, float seconds) {
    return std::make_shared<const AudioClip>(std::move(name), seconds);
}

}  // namespace zf
