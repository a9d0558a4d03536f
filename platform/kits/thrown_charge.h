#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

// Something thrown that bursts: a bottle that breaks on the first thing it hits, or a grenade
// that goes off when its fuse runs out. What it hits takes `impactDamage`; where it bursts a
// copy of `burstInto` is left (flames, a blast); then the charge is gone. Contacts with objects
// tagged `ignoreTag` (the thrower, whose capsule it starts in) do not break it.
class ThrownCharge : public ComponentOf<ThrownCharge> {
public:
    static constexpr const char* kClassName = "ThrownCharge";
    static void describe(ClassBuilder<ThrownCharge>& b);

    // Seconds until it bursts by itself; 0 or less: only a contact bursts it.
    float fuse = 0.0f;
    float impactDamage = 10.0f;
    Ref<SceneObject> burstInto;
    std::string ignoreTag = "Player";

    void beforeFirstFrame() override;
    void onContactBegin(const Contact& contact) override;
    // Leaves `burstInto` here and removes the charge, once.
    void burst();

private:
    bool burst_ = false;
};

}  // namespace zf
