#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace zf {

class AudioSource;

// A body that makes noises of its own now and then (a zombie's groans): every `minGap` to
// `maxGap` seconds one of `sounds`, at random and never the same twice running, plays on `voice`
// (a positional source) while the listener is within `hearing` metres. With `whileTagged` set,
// only while the object carries that tag (the dead are retagged and fall quiet).
class RandomSounds : public ComponentOf<RandomSounds> {
public:
    static constexpr const char* kClassName = "RandomSounds";
    static void describe(ClassBuilder<RandomSounds>& b);

    std::vector<AudioClipPtr> sounds;
    Ref<AudioSource> voice;
    float minGap = 3.0f;
    float maxGap = 8.0f;
    float hearing = 30.0f;
    std::string whileTagged;

    // The first sound waits a random share of the gap, so a crowd does not start together.
    void beforeFirstFrame() override;
    void everyFrame() override;

    int played() const { return played_; }

private:
    float nextGap(float share);

    double due_ = 0.0;
    std::size_t last_ = static_cast<std::size_t>(-1);
    int played_ = 0;
};

}  // namespace zf
