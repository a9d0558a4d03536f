#pragma once
#include <optional>

#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace zf {
class AudioSource;
class ClipPlayer;
class RigidBody;
}  // namespace zf

namespace game {

// The chase-and-attack brain of a zombie: once switched on it turns toward the player, pushes
// its body forward, plays the run clip while chasing and the attack clip in reach, and in reach
// drains GamePlay::playerHealth at 5 x healthDecrease per second with an attack sound at most
// every 2 s. Disabled in the scene until the activation switch turns it on.
class MarineTroopHitDownToRun : public zf::ComponentOf<MarineTroopHitDownToRun> {
public:
    static constexpr const char* kClassName = "MarineTroopHitDownToRun";
    static void describe(zf::ClassBuilder<MarineTroopHitDownToRun>& b);

    // --- class-wide, shared by every enemy ----------------------------------------------------
    // Set in every frame in which an enemy drains the player's health; the level controller
    // clears it one second after it last saw it set.
    static inline bool isAttacked = false;
    // Set for 2 s after any enemy first reaches the player: no enemy chases meanwhile.
    static inline bool isEnemyHitDown = false;

    // Back to the values the program starts with.
    static void resetSharedState() {
        isAttacked = false;
        isEnemyHitDown = false;
    }

    // --- scene settings (what every frame reads first, side by side) ----------------------------
    // Health drained per second is 5 x this.
    float healthDecrease = 0.0f;
    float attackDist = 5.0f;
    float tempspeed = 0.0f;
    // Beyond this distance between the two ends the body is held still.
    int zombieActivationDistance = 60;
    float localSpeed = 5.0f;
    // Set once this enemy has had its first-contact stop; never cleared.
    bool isEnemyReloadComplete = false;
    // The attack sound may play; re-armed 2 s after it played.
    bool checkAudio = true;
    zf::Ref<zf::SceneObject> player;
    // Turned and measured from; the own object when unset.
    zf::Ref<zf::SceneObject> _me;
    // The two ends of the activation distance.
    zf::Ref<zf::SceneObject> zombieForDist;
    zf::Ref<zf::SceneObject> playerForDist;
    // Its clip player plays moveAnim and attackAnim.
    zf::Ref<zf::SceneObject> model;
    zf::AnimClipRef moveAnim;
    zf::AnimClipRef attackAnim;
    zf::AnimClipRef idleAnim;
    zf::AudioClipPtr zombieAttack1;

    // --- hooks -------------------------------------------------------------------------------
    // Time scale 1, tempspeed from localSpeed, _me defaulted, loop/once wrap modes on the model.
    void beforeFirstFrame() override;
    // Clip choice, activation distance, first contact, chase, attack, in that order.
    void everyFrame() override;
    // A destroyed enemy still holding the shared hit-down flag lets it go, since its delayed
    // clear goes with it (a level reloaded within 2 s of a first contact would never chase).
    void onDestroyed() override;

    // --- operations --------------------------------------------------------------------------
    // Clears the shared hit-down flag (2 s after a first contact).
    void ReloadAnimStop();
    // Re-arms the attack sound (2 s after it played).
    void SoliderHitPlayer();
    // The clip once at a world point and once more on the own audio source at volume scale 2.
    void PlayAudioClip(const zf::AudioClipPtr& clip, zf::Vec3 position, float volume);
    // Turns toward the player and requests a forward move at localSpeed.
    void Attack();
    // Cross-fades the own object's clip player to attackAnim and waits for that clip's length;
    // without a player on the object only the wait remains.
    zf::Routine AttackAnimation();

private:
    zf::SceneObject& me() const { return _me ? *_me : object(); }
    zf::ClipPlayer* modelClips();
    void turnTowardPlayer(zf::SceneObject& self, const zf::SceneObject& target, float dt);
    // The rotation that looks along `direction`, or nothing when it is too short to say.
    std::optional<zf::Quat> lookAlong(zf::Vec3 direction);
    void requestForwardMove(zf::SceneObject& self, float dt);
    void setConstraints(int freeze);
    void setGravity(bool on);

    // Asked several times a frame: the look-up behind it runs once, when the link is empty.
    zf::RigidBody* body() {
        if (zf::RigidBody* b = links_.body.get()) return b;
        return findBody();
    }
    zf::RigidBody* findBody();

    // Looked up on the live enemy; a copy (a spawned template) starts without them.
    struct Links {
        zf::Ref<zf::RigidBody> body;
        zf::Ref<zf::ClipPlayer> modelClips;
        zf::SceneObject* modelSeen = nullptr;
        // This enemy set the shared hit-down flag and its clear is still due.
        bool holdsHitDown = false;
        // The look rotation last worked out and the direction it was for: the brain turns
        // toward the player twice a frame from the same place, so the second time the
        // direction is the same to the bit and so is the answer.
        bool lookKnown = false;
        zf::Vec3 lookDirection{0.0f};
        std::optional<zf::Quat> look;
        zf::Ref<zf::AudioSource> audio;
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) = delete;
    };
    Links links_;
};

}  // namespace game
