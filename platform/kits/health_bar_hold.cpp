/*
 * Records on each hit when the hold ends, then switches the bar back on after every frame until
 * that time; hiding it is left to other code.
 */
#include "platform/kits/health_bar_hold.h"

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/kits/weapon_messages.h"

namespace zf {

void HealthBarHold::describe(ClassBuilder<HealthBarHold>& b) {
    b.field("bar", &HealthBarHold::bar)
        .field("fill", &HealthBarHold::fill)
        .field("holdTime", &HealthBarHold::holdTime)
        .receive(kDamageMessage, &HealthBarHold::Damage);
}

// Hits restart the hold rather than add to it: with 1.2 s, hits at 10.0 and 10.5 end it at 11.7.
void HealthBarHold::Damage(float) { heldUntil_ = clock().time() + holdTime; }

void HealthBarHold::afterEveryFrame() {
    SceneObject* b = bar.get();
    if (!b || clock().time() >= heldUntil_) return;
    if (fill && fill->localScale().x <= 0.0f) return;
    b->setActive(true);
}

}  // namespace zf
