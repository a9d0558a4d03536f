#pragma once
#include "platform/core/class_info.h"

namespace game {

// Turns its object by the mouse: "Mouse X" adds to the local yaw, "Mouse Y" to a pitch kept
// within [minY, maxY]; the local roll is always 0.
class FPSCamCtrl : public zf::ComponentOf<FPSCamCtrl> {
public:
    static constexpr const char* kClassName = "FPSCamCtrl";
    static void describe(zf::ClassBuilder<FPSCamCtrl>& b);

    float sensitivityX = 1.0f;
    float sensitivityY = 1.0f;
    float minY = -60.0f;
    float maxY = 60.0f;
    // Pitch so far, in degrees, upward positive.
    float rotationY = 0.0f;

    // Reads the mouse axes and sets the local Euler angles (-rotationY, yaw, 0).
    void everyFrame() override;
};

}  // namespace game
