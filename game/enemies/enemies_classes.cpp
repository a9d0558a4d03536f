/*
 * Enters the component classes of this folder in the registry it is given, and clears the enemy
 * state that does not belong to any single object.
 */
#include "game/enemies/enemies_classes.h"

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/dest.h"
#include "game/enemies/door1.h"
#include "game/enemies/health_trigger.h"
#include "game/enemies/level_edge.h"
#include "game/enemies/lightflicker.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "game/enemies/simple_translate.h"
#include "platform/core/registry.h"

namespace game {

void registerEnemiesClasses(zf::Registry& registry) {
    registry.add<MarineTroopHitDownToRun>();
    registry.add<PatrolBehavior>();
    registry.add<DeactivePat>();
    registry.add<creeper>();
    registry.add<creeper1>();
    registry.add<door1>();
    registry.add<HealthTrigger>();
    registry.add<Lightflicker>();
    registry.add<LevelEdge>();
    registry.add<SimpleTranslate>();
    registry.add<Dest>();
}

// The flags are static and so outlive the enemies that set them; a hit-down flag left true would
// keep later enemies from chasing.
void resetEnemiesState() { MarineTroopHitDownToRun::resetSharedState(); }

}  // namespace game
