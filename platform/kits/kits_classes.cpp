/*
 * Adds the kits' component classes to a registry, one call per type, which is why each class's
 * full header is included.
 */
#include "platform/kits/kits_classes.h"

#include "platform/core/registry.h"
#include "platform/kits/ammo_pickup.h"
#include "platform/kits/damage_volume.h"
#include "platform/kits/explodable.h"
#include "platform/kits/explosion.h"
#include "platform/kits/footsteps.h"
#include "platform/kits/firearm.h"
#include "platform/kits/grenade_thrower.h"
#include "platform/kits/health_bar_hold.h"
#include "platform/kits/hit_marker.h"
#include "platform/kits/hurt_indicator.h"
#include "platform/kits/ladder_volume.h"
#include "platform/kits/melee_weapon.h"
#include "platform/kits/proximity_prompts.h"
#include "platform/kits/random_sounds.h"
#include "platform/kits/rocket_launcher.h"
#include "platform/kits/rolling_hills.h"
#include "platform/kits/thrown_charge.h"
#include "platform/kits/timed_removal.h"
#include "platform/kits/touch_button.h"
#include "platform/kits/touch_look_area.h"
#include "platform/kits/touch_stick.h"
#include "platform/kits/weapon_selector.h"

namespace zf {

// A new kit component needs both its header above and a line here. LadderClimber and PromptTargets
// have no line because they are not components: the first is a plain base class found by
// dynamic_cast, the second a scene system created when the first thing joins it.
void registerKitsClasses(Registry& registry) {
    registry.add<Explodable>();
    registry.add<RollingHills>();
    registry.add<WeaponSelector>();
    registry.add<HitMarker>();
    registry.add<HealthBarHold>();
    registry.add<HurtIndicator>();
    registry.add<Footsteps>();
    registry.add<RandomSounds>();
    // This class finds others by name through the engine's registry, so a class it should prompt
    // for must be registered there before its first frame; otherwise the name only logs a warning.
    registry.add<ProximityPrompts>();
    registry.add<Firearm>();
    registry.add<RocketLauncher>();
    registry.add<MeleeWeapon>();
    registry.add<GrenadeThrower>();
    registry.add<ThrownCharge>();
    registry.add<Explosion>();
    registry.add<DamageVolume>();
    registry.add<TimedRemoval>();
    registry.add<AmmoPickup>();
    registry.add<LadderVolume>();
    registry.add<TouchButton>();
    registry.add<TouchStick>();
    registry.add<TouchLookArea>();
}

}  // namespace zf
