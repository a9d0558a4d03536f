#include "game/game_classes.h"

#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/flow/game_play.h"
#include "platform/core/registry.h"

namespace game {

void registerGameClasses(zf::Registry& registry) {
    registry.add<GamePlay>();
    registry.add<MarineTroopHitDownToRun>();
}

void resetClassWideState() {
    GamePlay::resetLevelState();
    MarineTroopHitDownToRun::resetSharedState();
}

}  // namespace game
