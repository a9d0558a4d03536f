/*
 * Gives ammunition and grenades to a taker that touches the box, then destroys it. The box joins
 * PromptTargets when created and leaves when destroyed, and onEnterTrigger pays out at most once.
 */
#include "platform/kits/ammo_pickup.h"

#include "platform/core/scene.h"
#include "platform/kits/prompt_targets.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/collider.h"

namespace zf {

void AmmoPickup::describe(ClassBuilder<AmmoPickup>& b) {
    b.field("weapon", &AmmoPickup::weapon)
        .field("amount", &AmmoPickup::amount)
        .field("grenades", &AmmoPickup::grenades)
        .field("takerTag", &AmmoPickup::takerTag);
}

void AmmoPickup::onCreated() { PromptTargets::join(*this); }

void AmmoPickup::onDestroyed() { PromptTargets::leave(*this); }

void AmmoPickup::onEnterTrigger(Collider& other) {
    if (taken_ || other.object().tag() != takerTag) return;
    WeaponSelector* selector = other.object().getInChildren<WeaponSelector>();
    if (!selector) return;
    // A taker without a selector has already returned and leaves the box untaken. Set before the
    // payout, so another collider entering cannot be paid again.
    taken_ = true;
    selector->pickAmmo(weapon, amount);
    selector->grenades += grenades;
    scene().destroy(object());
}

}  // namespace zf
