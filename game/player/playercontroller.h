#pragma once
#include <vector>

#include "platform/core/class_info.h"
#include "platform/kits/ladder_climber.h"
#include "platform/physics/physics_world.h"

namespace zf {
class AudioSource;
class Image;
class TextLabel;
}  // namespace zf

namespace game {

// The first-person player: turns the move input into walking, running, crouching, jumping,
// falling and ladder climbing of the capsule mover on its object; keeps its own hit points
// (regeneration, fall damage, hurt sounds, the 500-point hit signalled through "rocketkhit");
// kicks the view up when hurt; drives the body model's state machine and the camera's height.
// The ladder fields come from zf::LadderClimber, which the ladder volume writes.
class playercontroller : public zf::ComponentOf<playercontroller>, public zf::LadderClimber {
public:
    static constexpr const char* kClassName = "playercontroller";
    static void describe(zf::ClassBuilder<playercontroller>& b);

    // --- scene settings and state, in the editor's order ---------------------------------------
    zf::Ref<zf::SceneObject> mycamera;
    zf::Ref<zf::SceneObject> reference;
    float jumpHeight = 2.0f;
    float jumpinterval = 1.5f;
    float nextjump = 1.2f;
    float maxhitpoints = 1000.0f;
    float hitpoints = 1000.0f;
    float regen = 100.0f;
    // Slot 0 holds the clip played last; it is never picked.
    std::vector<zf::AudioClipPtr> hurtsounds;
    zf::Ref<zf::Image> painflashtexture;
    zf::Ref<zf::SceneObject> recoilCamera;
    float gravity = 20.0f;
    float speed = 4.0f;
    float normalspeed = 4.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float crouchHeight = 1.0f;
    bool crouching = false;
    float normalHeight = 2.0f;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float cameranewpositionY = 0.0f;
    zf::Vec3 cameranewposition{0.0f};
    float cameranextposition = 1.75f;
    float dampTime = 2.0f;
    zf::Vec3 forward{0.0f, 0.0f, 1.0f};
    zf::Vec3 moveDirection{0.0f};
    zf::Vec3 right{1.0f, 0.0f, 0.0f};
    zf::Vec3 localvelocity{0.0f};
    float climbspeed = 2.0f;
    bool canclimb = true;
    zf::Vec3 addVector{0.0f};
    bool running = false;
    bool canrun = true;
    zf::Ref<zf::AudioSource> myAudioSource;
    zf::Vec3 targetDirection{0.0f};
    zf::Ref<zf::SceneObject> playermesh;
    zf::Vec3 playermeshNormalPosition{0.0f};
    zf::Vec3 playermeshForwardPosition{0.0f};
    bool canrun2 = true;
    zf::Vec3 targetVelocity{0.0f};
    float falldamage = 0.0f;
    float airTime = 0.0f;
    float falltreshold = 2.0f;
    bool prevGrounded = false;
    int mask = static_cast<int>(zf::kAllLayers);
    bool died = false;
    // Declared for the scene; the controller never writes it.
    zf::Ref<zf::TextLabel> healthtext;

    // --- hooks -------------------------------------------------------------------------------
    // Makes the heading frame (a copy of a player makes its own).
    void onCreated() override;
    // "rocketkhit" to 0, standing speed and camera target, pain flash hidden, `died` clear.
    void beforeFirstFrame() override;
    // Heading, mode (walking or climbing), stance, jump, run, camera height, move, landing,
    // regeneration.
    void everyFrame() override;
    // A stored "rocketkhit" of 1 costs 500 hit points once.
    void everyPhysicsStep() override;
    void onDestroyed() override;

    // "Damage": recoil to the view, a hurt sound when the source is idle, then the hit points go.
    void Damage(float damage);

    // The stance toggle of a grounded walking frame on which "Crouch" was pressed.
    void toggleStance();
    bool ceilingAbove();
    // Whether the last frame was in climbing mode.
    bool climbing() const { return climbing_; }

private:
    void applyStance(bool crouched);
    void climbFrame(float dt, float v);
    void walkFrame(float dt, float h, float v, float f);
    void playHurtSound();

    bool climbing_ = false;
};

}  // namespace game
