#pragma once
#include <cstdint>
#include <string_view>

#include "game/arena/arena_navigation.h"
#include "platform/anim/animation_state_machine.h"
#include "platform/anim/state_hash.h"
#include "platform/core/class_info.h"

namespace game {

// An arena zombie: it only sets its state machine's "walking", "die" and "attack" flags (one
// physics step late), faces the player (or the way round the cover between them), arms its
// attack hand while the machine is in "Base Layer.Attack", and at zero life dies once, telling
// its spawn point. The walking itself is the walk state's root motion; no code moves the zombie.
class ZombieCtrl : public zf::ComponentOf<ZombieCtrl> {
public:
    static constexpr const char* kClassName = "ZombieCtrl";
    static void describe(zf::ClassBuilder<ZombieCtrl>& b);

    // Within this distance of the target the zombie attacks.
    static constexpr float kAttackReach = 1.3f;
    // Where the attack hand sits below the root.
    static constexpr std::string_view kAttackHandPath = "Hips/Spine/Spine1/Spine2/LeftArm/LeftForeArm/LeftHand";

    // --- class-wide --------------------------------------------------------------------------
    // The name hash of "Base Layer.Attack", as the state machine reports full paths.
    static inline int AttackState = static_cast<int>(zf::stateHash("Base Layer.Attack"));
    // Back to the value the program starts with.
    static void resetSharedState() { AttackState = static_cast<int>(zf::stateHash("Base Layer.Attack")); }

    // --- scene settings and state, in the editor's order ---------------------------------------
    // Whom to face and approach; the first object tagged "Player" before the first frame.
    zf::Ref<zf::SceneObject> target;
    // Playback speed of the state machine, drawn from [1.7, 2.5] before the first frame.
    float initSpeed = 0.0f;
    // Lowered by the player's shots; may go below zero.
    int life = 100;
    bool isDead = false;
    // Within reach in the last physics step.
    bool isAtking = false;
    // Has been out of reach at least once; never cleared.
    bool isWalking = false;
    // The spawn point that released this zombie; none once it died.
    zf::Ref<zf::SceneObject> createPoint;
    zf::Ref<zf::AnimationStateMachine> anim;
    zf::AudioClipPtr zombieSound;
    zf::AudioClipPtr zombieDieSound;
    // Carries the collider that hurts the player.
    zf::Ref<zf::SceneObject> attackHand;
    int headShoot = 100;
    int upperLegShoot = 10;
    int LegShoot = 5;
    int TorsoShoot = 20;

    // Layer 0's state as the last physics step saw it.
    zf::AnimStateInfo currentBaseState;

    // --- hooks -------------------------------------------------------------------------------
    // Speed, target, own state machine, attack hand, and the groan starts.
    void beforeFirstFrame() override;
    // Flags to the state machine (last step's values), the reach rule, the hand armed or not.
    void everyPhysicsStep() override;
    // Death once at zero life; otherwise turns to look straight at the target, or, when cover
    // stands between and the scene has an ArenaNavigation, along the way round it.
    void everyFrame() override;

    // The life a shot through the collider object of that name takes.
    int damageFor(std::string_view bodyPart) const;

private:
    void die();

    // The scene's floor plan, when it has one: the way round cover to the target.
    zf::Ref<ArenaNavigation> navigation_;
    ArenaNavigation::Route route_;
};

}  // namespace game
