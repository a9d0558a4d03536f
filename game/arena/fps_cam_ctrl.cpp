/*
 * Adds the mouse axes to a yaw read back from the object and a pitch held in rotationY, then sets
 * both at once.
 */
#include "game/arena/fps_cam_ctrl.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace game {

void FPSCamCtrl::describe(zf::ClassBuilder<FPSCamCtrl>& b) {
    b.field("sensitivityX", &FPSCamCtrl::sensitivityX)
        .field("sensitivityY", &FPSCamCtrl::sensitivityY)
        .field("minY", &FPSCamCtrl::minY)
        .field("maxY", &FPSCamCtrl::maxY)
        .field("rotationY", &FPSCamCtrl::rotationY);
}

void FPSCamCtrl::everyFrame() {
    const auto* input = engine().find<zf::Input>();
    if (!input) return;
    // Yaw has no field of its own, so a turn given to the object by other code carries on from
    // there, while a pitch set on the object is overwritten from rotationY.
    const float yaw = object().localEulerAngles().y + input->axis("Mouse X") * sensitivityX;
    rotationY += input->axis("Mouse Y") * sensitivityY;
    // A reversed range (min above max) holds the pitch at minY rather than failing.
    rotationY = std::max(minY, std::min(rotationY, maxY));
    object().setLocalEulerAngles({-rotationY, yaw, 0.0f});
}

}  // namespace game
