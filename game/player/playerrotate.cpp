/*
 * Adds a yaw step to the body every frame, sized by the look input and the sensitivity that "Aim"
 * selects.
 */
#include "game/player/playerrotate.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace game {

void playerrotate::describe(zf::ClassBuilder<playerrotate>& b) {
    b.field("aimSens", &playerrotate::aimSens)
        .field("normalSens", &playerrotate::normalSens)
        .field("speed", &playerrotate::speed)
        .field("smooth", &playerrotate::smooth);
}

void playerrotate::everyFrame() {
    const zf::Input* input = engine().find<zf::Input>();
    const bool aiming = input && input->held("Aim");
    sensitivityX = aiming ? aimSens : normalSens;
    const float look = input ? input->axis("Mouse X") : 0.0f;
    // With a look of 1 and a 0.02 s frame the defaults give 6 * 0.5 * 0.02 = 0.06 degrees, or 0.02
    // while aiming.
    rotationX = look * sensitivityX * smooth * (clock().frameTime() * speed);
    object().setLocalEulerAngles({0.0f, object().localEulerAngles().y + rotationX, 0.0f});
}

}  // namespace game
