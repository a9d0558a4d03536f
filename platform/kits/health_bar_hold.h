#pragma once
#include "platform/core/class_info.h"

namespace zf {

// Keeps a body's floating health bar up for `holdTime` seconds after each "Damage" it takes, so
// a bar that its owner shows only on the frames health changes can be read. It acts after every
// frame step, so the owner's own showing and hiding in the frame of a hit stand; a bar whose
// fill has run out (its x scale at 0 or below) is never held up.
class HealthBarHold : public ComponentOf<HealthBarHold> {
public:
    static constexpr const char* kClassName = "HealthBarHold";
    static void describe(ClassBuilder<HealthBarHold>& b);

    Ref<SceneObject> bar;
    Ref<SceneObject> fill;
    float holdTime = 1.2f;

    // Receives "Damage": the hold starts again.
    void Damage(float amount);
    void afterEveryFrame() override;

private:
    double heldUntil_ = -1.0;
};

}  // namespace zf
