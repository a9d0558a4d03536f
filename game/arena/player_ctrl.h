#pragma once
#include <map>
#include <string>

#include "platform/core/class_info.h"

namespace zf {
class AudioSource;
class ClipPlayer;
struct RayHit;
}  // namespace zf

namespace game {

// The arena player's arms: idle and shoot clips, the footstep loop while walking, one shot per
// play of "Arms Shoot" while the primary mouse button is held (a ray from the view, damage by
// the body part hit), and 20 life lost each time a zombie's "LeftHand" enters its trigger.
class PlayerCtrl : public zf::ComponentOf<PlayerCtrl> {
public:
    static constexpr const char* kClassName = "PlayerCtrl";
    static void describe(zf::ClassBuilder<PlayerCtrl>& b);

    static constexpr const char* kIdleClip = "Arms Idle";
    static constexpr const char* kShootClip = "Arms Shoot";
    // "Arms Shoot" plays this fast; its length over this is the time between shots.
    static constexpr float kShootSpeed = 1.7f;
    // Life lost per hit taken.
    static constexpr int kHitCost = 20;
    // Shots pass through colliders on this layer (the usual "ignore ray casts" layer): a
    // zombie's walking capsule sits on it, so a shot meets the body part inside.
    static constexpr int kIgnoreRaycastLayer = 2;
    // The default layers a shot meets: every one but kIgnoreRaycastLayer.
    static constexpr unsigned kShotLayers = ~(1u << kIgnoreRaycastLayer);

    // --- scene settings and state, in the editor's order ---------------------------------------
    // Hits take 20 while it is above 0 and nothing once it is 0 or below.
    int life = 100;
    zf::Ref<zf::SceneObject> blood;
    zf::Ref<zf::SceneObject> endBlood;
    zf::Ref<zf::SceneObject> plintShoot;
    zf::Ref<zf::SceneObject> plintBloodShoot;
    zf::Ref<zf::SceneObject> plintDustShoot;
    zf::Ref<zf::SceneObject> shootOrigin;
    // The main camera, before the first frame.
    zf::Ref<zf::SceneObject> shootRayOrigin;
    zf::AudioClipPtr walkStep;
    zf::AudioClipPtr weaponShoot;

    // --- hooks -------------------------------------------------------------------------------
    // "Arms Shoot" at 1.7; the ray starts at the main camera.
    void beforeFirstFrame() override;
    // Arm clips, footsteps, then firing.
    void everyFrame() override;
    // A zombie's attack hand reaching the player is a hit.
    void onEnterTrigger(zf::Collider& other) override;

    // --- operations --------------------------------------------------------------------------
    // One ray from shootRayOrigin along its forward: a zombie loses life by the part hit; an
    // impact effect is spawned at the hit point either way.
    void Shoot();
    // One hit taken: 20 life while life is above 0; at 0 only the end effect.
    void Injured();

    // --- what happened so far (for reports) ---------------------------------------------------
    int shots() const { return shots_; }
    // Zombies whose life a shot took from above 0 to 0 or below.
    int kills() const { return kills_; }
    // Shots that damaged a zombie, by the name of the body part's collider object.
    const std::map<std::string, int>& hits() const { return hits_; }

private:
    void fire();
    void spawnImpact(const zf::SceneObject& pattern, const zf::RayHit& hit);

    zf::Ref<zf::ClipPlayer> arms_;
    zf::Ref<zf::AudioSource> audio_;
    int shots_ = 0;
    int kills_ = 0;
    std::map<std::string, int> hits_;
};

}  // namespace game
