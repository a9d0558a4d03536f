#pragma once
#include <vector>

#include "platform/core/class_info.h"

namespace zf {
class AudioSource;
}

namespace game {

// The air of each level: `clips` holds one loop per level, in build order from the scene of
// build index `firstLevelIndex`; the one of the current scene loops on `voice` from the start.
// A scene past the list takes its last clip. The air is all around: the object stays where
// the listener is.
class LevelAmbience : public zf::ComponentOf<LevelAmbience> {
public:
    static constexpr const char* kClassName = "LevelAmbience";
    static void describe(zf::ClassBuilder<LevelAmbience>& b);

    std::vector<zf::AudioClipPtr> clips;
    zf::Ref<zf::AudioSource> voice;
    int firstLevelIndex = 2;

    void beforeFirstFrame() override;
    void everyFrame() override;

    // The clip for the scene of `buildIndex`, or null with none given.
    zf::AudioClipPtr clipFor(int buildIndex) const;
};

}  // namespace game
