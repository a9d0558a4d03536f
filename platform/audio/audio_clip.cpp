/*
 * Builds clips from ready samples, from a duration alone, or from a function run when samples are
 * first requested. The length is fixed at construction in each case, so reading it does not run
 * the maker.
 */
#include "platform/audio/audio_clip.h"

namespace zf {

namespace {
constexpr int kDefaultRate = 22050;
}

// Members initialise in declaration order, so the length uses the filled samples_ and the
// corrected rate: 11025 samples at rate 0 give 22050 Hz and 0.5 seconds.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate),
      samples_(std::move(samples)),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_)) {}

AudioClip::AudioClip(std::string name, float seconds)
    : name_(std::move(name)), sampleRate_(kDefaultRate), length_(seconds > 0.0f ? seconds : 0.0f) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount, SampleMaker make)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate),
      length_(static_cast<float>(static_cast<double>(sampleCount) / sampleRate_)),
      deferred_(static_cast<bool>(make)) {
    // The announced length holds whatever the maker returns.
    if (deferred_) {
        make_ = [inner = std::move(make), sampleCount] {
            std::vector<float> s = inner();
            // With 100 samples announced, a result of 80 gains 20 zeros and one of 120 loses its
            // last 20.
            s.resize(sampleCount, 0.0f);
            return s;
        };
    }
}

const std::vector<float>& AudioClip::samples() const {
    // If make_ throws, the once flag stays unset and the next call tries again, so make_ is
    // cleared only after it succeeds.
    if (deferred_) std::call_once(made_, [this] {
        samples_ = make_();
        make_ = nullptr;
    });
    return samples_;
}

AudioClipPtr AudioClip::make(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::silent(std::string name, float seconds) {
    return std::make_shared<const AudioClip>(std::move(name), seconds);
}

AudioClipPtr AudioClip::deferred(std::string name, int sampleRate, std::size_t sampleCount, SampleMaker make) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, sampleCount, std::move(make));
}

}  // namespace zf
