/*
 * Keeps one accumulated pitch, fed by mouse movement and recoil, and writes it to the object's
 * local rotation each frame. dorecoil only adds to the pitch; the next everyFrame clamps and
 * applies it. The same frame step sets the cursor state, which onDisabled undoes.
 */
#include "game/player/camerarotate.h"

#include <algorithm>

#include "game/player/player_messages.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace game {

void camerarotate::describe(zf::ClassBuilder<camerarotate>& b) {
    b.field("minimumY", &camerarotate::minimumY)
        .field("maximumY", &camerarotate::maximumY)
        .field("aimSens", &camerarotate::aimSens)
        .field("normalSens", &camerarotate::normalSens)
        .field("speed", &camerarotate::speed)
        .field("smooth", &camerarotate::smooth)
        .receive(kDoRecoil, &camerarotate::dorecoil);
}

void camerarotate::everyFrame() {
    zf::Input* input = engine().find<zf::Input>();
    if (input && input->held("Escape")) stop = !stop;
    if (input) {
        if (stop) {
            input->setCursorLock(zf::CursorLock::Confined);
            input->setCursorVisible(true);
        } else {
            input->setCursorLock(zf::CursorLock::Locked);
        }
    }
    const bool aiming = input && input->held("Aim");
    sensitivityY = aiming ? aimSens : normalSens;
    const float look = input ? input->axis("Mouse Y") : 0.0f;
    // With look 1, sensitivity 6, smooth 0.5, speed 1 and a 0.02 s frame, the pitch grows by 0.06
    // degrees; aiming at sensitivity 2 makes it 0.02.
    rotationY += look * sensitivityY * smooth * (clock().frameTime() * speed);
    rotationY = std::min(std::max(rotationY, minimumY), maximumY);
    // Keeps the yaw set by others and forces the roll to 0.
    object().setLocalEulerAngles({-rotationY, object().localEulerAngles().y, 0.0f});
}

void camerarotate::onDisabled() {
    if (zf::Input* input = engine().find<zf::Input>()) {
        input->setCursorLock(zf::CursorLock::None);
        input->setCursorVisible(true);
    }
}

// A recoil of 5 in a 0.02 s frame adds 2 degrees.
void camerarotate::dorecoil(float recoil) { rotationY += clock().frameTime() * recoil * 20.0f; }

}  // namespace game
