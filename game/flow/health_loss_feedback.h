#pragma once
#include <vector>

#include "platform/core/class_info.h"

namespace zf {
class AudioSource;
class HurtIndicator;
}  // namespace zf

namespace game {

// Tells the player that the level's health is falling (bites drain it directly): each frame in
// which `GamePlay::playerHealth` is lower than the frame before, the HUD's hurt indicator gets
// the loss and where the nearest biting zombie stands, and a hurt sound plays on `voice` when it
// is not already playing one (never the same one twice running). Rises (a medkit, a level start)
// and the dead say nothing.
class HealthLossFeedback : public zf::ComponentOf<HealthLossFeedback> {
public:
    static constexpr const char* kClassName = "HealthLossFeedback";
    static void describe(zf::ClassBuilder<HealthLossFeedback>& b);

    zf::Ref<zf::HurtIndicator> indicator;
    zf::Ref<zf::AudioSource> voice;
    std::vector<zf::AudioClipPtr> hurtSounds;
    // Whose place the bites are measured from (the player); the own object when unset.
    zf::Ref<zf::SceneObject> body;

    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    // The nearest enemy biting within its reach (and one unit more), if any.
    const zf::SceneObject* biter(zf::Vec3 at) const;

    float last_ = 0.0f;
    std::size_t lastSound_ = static_cast<std::size_t>(-1);
};

}  // namespace game
