#pragma once
#include "platform/core/class_info.h"

namespace game {

// Turns the player's body about the vertical axis with the look input ("Mouse X"), at a third
// of the rate while "Aim" is held. Pitch and roll of the player object stay zero.
class playerrotate : public zf::ComponentOf<playerrotate> {
public:
    static constexpr const char* kClassName = "playerrotate";
    static void describe(zf::ClassBuilder<playerrotate>& b);

    float sensitivityX = 6.0f;
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    // This frame's yaw step in degrees.
    float rotationX = 0.0f;
    float speed = 1.0f;
    float smooth = 0.5f;

    void everyFrame() override;
};

}  // namespace game
