#pragma once
#include "platform/core/class_info.h"

namespace game {

class playercontroller;

// The weapon holder's motion relative to its rest pose: a roll when the player strafes, a
// figure-of-eight head-bob while walking, and a damped spring that dips and tips the holder when
// its parent moves up or down. Aiming damps sway and bob. Writes nothing outside the holder.
class WeaponRoot : public zf::ComponentOf<WeaponRoot> {
public:
    static constexpr const char* kClassName = "WeaponRoot";
    static void describe(zf::ClassBuilder<WeaponRoot>& b);

    zf::Ref<zf::SceneObject> player;
    float moveSpeed = 8.0f;
    float headbobSpeed = 0.5f;
    float maxSway = 10.0f;
    float currentsway = 0.0f;
    float currentrotation = 0.0f;
    float bobX = 0.1f;
    float bobY = 0.2f;
    float aimbob = 0.5f;
    float normalbob = 1.0f;
    float currentbob = 1.0f;
    float jumplandMove = 0.1f;
    float jumplandRotation = 20.0f;
    float headbobStepCounter = 0.0f;
    zf::Vec3 parentLastPosition{0.0f};
    zf::Vec3 startPosition{0.0f};
    zf::Vec3 wantedposition{0.0f};
    float springPos = 0.0f;
    float springVelocity = 0.0f;
    float springElastic = 1.1f;
    float springDampen = 0.8f;
    float springVelocityThreshold = 0.1f;
    float springPositionThreshold = 0.1f;
    zf::Ref<playercontroller> playercontrol;

    // The controller, the parent's position and the rest pose.
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    zf::Vec3 parentPosition() const;
};

}  // namespace game
