#pragma once
#include <vector>

#include "platform/core/class_info.h"
#include "platform/kits/explosion_state.h"

namespace zf {
class AudioSource;
class ClipPlayer;
class Image;
class MinimapItem;
}  // namespace zf

namespace game {

class DeactivePat;
class MarineTroopHitDownToRun;
class PatrolBehavior;

// A zombie's body: its health, hurt sounds, the floating health bar (shown in the frames in
// which health changed), and at zero health the death sequence, run once: the model bursts,
// blood is spawned, the patrol, AI and activation switch go off, the collider goes off, every
// zombie clip stops, the tag becomes "Untagged" and the minimap marker goes. Each zombie adds 1
// to the stored kill counter "creeper" once, however often it is disabled and enabled again.
class creeper : public zf::ComponentOf<creeper> {
public:
    static constexpr const char* kClassName = "creeper";
    static void describe(zf::ClassBuilder<creeper>& b);

    // --- scene settings and state (the editor lists them in describe's order) -----------------
    // What every frame reads comes first, side by side.
    // Current health; may go below zero.
    float hitpoints = 100.0f;
    float oldhitpoints = 0.0f;
    float Max_HitPoints = 0.0f;
    // hitpoints / Max_HitPoints, refreshed each frame.
    float temp = 0.0f;
    // True while the death sequence is still to run.
    bool isDead = true;
    // True once this zombie's kill has been counted.
    bool dead = false;
    // Holds the health bar.
    zf::Ref<zf::SceneObject> canvas;
    // The bar's fill: its object's local x scale is the health fraction.
    zf::Ref<zf::Image> img;
    zf::Ref<zf::MinimapItem> destroye;
    // Spawned once at death, 1 unit above the zombie.
    zf::Ref<zf::SceneObject> blood;
    zf::Ref<zf::ClipPlayer> anims;
    zf::AnimClipRef deadAnim;
    zf::Ref<zf::SceneObject> model;
    zf::Ref<PatrolBehavior> patrol;
    zf::Ref<MarineTroopHitDownToRun> marineAI;
    zf::Ref<DeactivePat> activation;
    zf::Ref<zf::AudioSource> myaudio;
    // Entry 0 is never played: with fewer than two clips there is no hurt sound.
    std::vector<zf::AudioClipPtr> hurtSounds;

    // --- hooks -------------------------------------------------------------------------------
    // Own audio source and the health seen; the counted kill is kept (a re-enabled dead zombie
    // must not count again).
    void onEnabled() override;
    // Full health from hitpoints (a value at or below 0 is reported and taken as 1); the death
    // clip plays once.
    void beforeFirstFrame() override;
    // Bar, death sequence and count, in that order.
    void everyFrame() override;

    // --- operations and messages ---------------------------------------------------------------
    // "Damage": a hurt sound when the own source is idle and health is at least 0, then health
    // goes down by the amount, with no lower bound.
    void Damage(float damage);
    // The clip once at a world point and once more on the own source at volume scale 2.
    void PlayAudioClip(const zf::AudioClipPtr& clip, zf::Vec3 position, float volume);
    // Bursts the object's model when it carries an Explodable; otherwise nothing.
    void ExplodeObject(zf::SceneObject& obj);
    // The burst's completion; nothing to do.
    void OnExplosion(float time, zf::ExplosionState state);
    // Does nothing.
    void Attack();

    // Whether the zombie is dead (health at or below 0).
    bool isKilled() const { return hitpoints <= 0.0f; }

private:
    void runDeathSequence();
    void countKill();
};

}  // namespace game
