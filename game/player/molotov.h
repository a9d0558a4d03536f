#pragma once
#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace zf {
class AudioSource;
class Camera;
class ClipPlayer;
class WeaponSelector;
}  // namespace zf

namespace game {

class playercontroller;

// The molotov in the player's hand. "Fire1" throws: the lighter's flame, then the bottle's,
// then the bottle (a copy of `projectile`) leaves pushed forward and up, and the next bottle is
// loaded from the reserve while switching and climbing are blocked. Each frame it eases both
// cameras' fields of view, sways the hand with the look input, tips it while running, slides it
// to a retracted pose when asked, and throws a hand grenade on "ThrowGrenade" (one a second).
class molotov : public zf::ComponentOf<molotov> {
public:
    static constexpr const char* kClassName = "molotov";
    static void describe(zf::ClassBuilder<molotov>& b);

    // --- scene settings and state, in the editor's order ---------------------------------------
    zf::Vec3 normalposition{0.0f};
    zf::Vec3 retractPos{0.0f};
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float speed = 3.0f;
    zf::Ref<zf::AudioSource> myAudioSource;
    zf::Ref<zf::AudioSource> fireAudioSource;
    zf::AudioClipPtr fireSound, emptySound, readySound;
    zf::AnimClipRef emptyAnim, reloadAnim, idleAnim;
    float idleAnimSpeed = 0.4f;
    zf::AnimClipRef fireAnim;
    float fireAnimSpeed = 1.1f;
    zf::Ref<zf::SceneObject> projectile;
    float throwforce = 200.0f;
    zf::AnimClipRef readyAnim, hideAnim;
    int ammo = 5;
    int currentammo = 1;
    int clipSize = 1;
    zf::Ref<zf::SceneObject> lighterparticles, bottleparticles;
    zf::Ref<zf::Camera> weaponcamera;
    float runXrotation = 20.0f;
    float nextField = 65.0f, weaponnextfield = 32.0f;
    zf::Vec3 wantedrotation{0.0f};
    bool canfire = true;
    bool retract = false;
    bool isreloading = false;
    zf::Ref<zf::SceneObject> grenadethrower;
    zf::Ref<zf::SceneObject> handmolotov;
    zf::Ref<zf::SceneObject> player;
    zf::Ref<playercontroller> playercontrol;
    zf::Ref<zf::WeaponSelector> inventory;
    zf::Ref<zf::ClipPlayer> myanimation;

    // --- hooks -------------------------------------------------------------------------------
    // The player's controller and the hand's clip player.
    void onCreated() override;
    // Clip size and field-of-view targets, every clip stopped, then armed.
    void beforeFirstFrame() override;
    // Fields of view, loaded count, hand grenade, position, sway, firing.
    void everyFrame() override;

    // --- operations and messages ---------------------------------------------------------------
    // Arms the weapon: ready sound and clip with bottles left, the empty clip without.
    void onstart();
    // Starts a throw unless a clip is playing.
    void fire();
    // "doRetract": the hide clip when it can fire, else the hand slides away.
    void doRetract();
    // "doNormal": armed again.
    void doNormal();
    // "pickAmmo": the reserve becomes the selector's count.
    void pickAmmo(int inventoryAmmo);

    zf::Routine throwprojectile(float waitTime);
    zf::Routine setThrowGrenade();

private:
    bool clipPlaying(const zf::AnimClipRef& clip) const;
    void play(const zf::AnimClipRef& clip);
    void sayReady();
    void setCanClimb(bool on);
    void setCanSwitch(bool on);
    float clipLength(const zf::AnimClipRef& clip) const;
};

}  // namespace game
