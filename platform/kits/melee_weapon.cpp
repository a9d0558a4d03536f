/*
 * Swings on a fresh press of the fire button once the cooldown has passed. A swing plays the clip,
 * casts one ray from the aim object through hitScan, which is given the damage, and spawns the
 * impact effect where it lands.
 */
#include "platform/kits/melee_weapon.h"

#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/kits/damage_sources.h"
#include "platform/kits/weapon_selector.h"

namespace zf {

void MeleeWeapon::describe(ClassBuilder<MeleeWeapon>& b) {
    b.field("damage", &MeleeWeapon::damage)
        .field("reach", &MeleeWeapon::reach)
        .field("rate", &MeleeWeapon::rate)
        .field("swingClip", &MeleeWeapon::swingClip)
        .field("layerMask", &MeleeWeapon::layerMask)
        .field("aimFrom", &MeleeWeapon::aimFrom)
        .field("bloodImpact", &MeleeWeapon::bloodImpact);
}

void MeleeWeapon::everyFrame() {
    // Only the selected weapon writes the count, so it does not overwrite another's.
    if (WeaponSelector* s = object().getInParents<WeaponSelector>(); s && s->current() == &object()) s->loadedCount = 0;
    const Input* input = engine().find<Input>();
    // A press during the cooldown is dropped, not queued.
    if (!input || !input->pressed("Fire1") || clock().time() < nextSwing_) return;
    // A rate of 2 gives 0.5 s between swings; zero or less means no wait and avoids the division.
    nextSwing_ = clock().time() + (rate > 0.0f ? 1.0 / rate : 0.0);
    swing();
}

// Checks neither input nor cooldown, so a direct caller sets its own pace.
bool MeleeWeapon::swing() {
    if (auto* clips = object().get<ClipPlayer>(); clips && clips->hasClip(swingClip)) clips->play(swingClip);
    SceneObject& aim = aimFrom ? *aimFrom : (object().parent() ? *object().parent() : object());
    // Climbs to the topmost parent, so the whole character is passed as the shooter.
    const SceneObject* shooter = &aim;
    while (shooter->parent()) shooter = shooter->parent();
    RayHit hit;
    if (!hitScan(PhysicsWorld::of(scene()), aim.position(), aim.forward(), reach, static_cast<unsigned>(layerMask), damage,
                 shooter, hit))
        return false;
    if (bloodImpact) scene().spawn(*bloodImpact, hit.point, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    return true;
}

}  // namespace zf
