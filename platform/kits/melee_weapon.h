#pragma once
#include "platform/core/class_info.h"
#include "platform/physics/physics_world.h"

namespace zf {

class ClipPlayer;

// A blade or a club: each press of "Fire1" (at most `rate` swings a second) hits what is
// within `reach` in front of the view with `damage` and plays the clip `swingClip` if the
// object has a clip player.
class MeleeWeapon : public ComponentOf<MeleeWeapon> {
public:
    static constexpr const char* kClassName = "MeleeWeapon";
    static void describe(ClassBuilder<MeleeWeapon>& b);

    float damage = 50.0f;
    float reach = 2.0f;
    float rate = 2.0f;
    std::string swingClip = "fire";
    int layerMask = static_cast<int>(kAllLayers);
    // The ray's start and direction; the object's parent when unset.
    Ref<SceneObject> aimFrom;
    Ref<SceneObject> bloodImpact;

    void everyFrame() override;
    // One swing now; true when it hit something.
    bool swing();

private:
    double nextSwing_ = 0.0;
};

}  // namespace zf
