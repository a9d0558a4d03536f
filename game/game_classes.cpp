#include "game/game_classes.h"

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "game/flow/game_play.h"
#include "game/flow/level_five_cleared.h"
#include "game/flow/player_fire4.h"
#include "game/flow/player_fire5.h"
#include "game/flow/playerfire2.h"
#include "game/flow/playerfire3.h"
#include "platform/core/registry.h"

namespace game {

void registerGameClasses(zf::Registry& registry) {
    registry.add<GamePlay>();
    registry.add<MarineTroopHitDownToRun>();
    registry.add<PatrolBehavior>();
    registry.add<DeactivePat>();
    registry.add<creeper>();
    registry.add<creeper1>();
    registry.add<playerfire2>();
    registry.add<playerfire3>();
    registry.add<PlayerFire4>();
    registry.add<PlayerFire5>();
    registry.add<LevelFiveCleared>();
}

void resetClassWideState() {
    GamePlay::resetLevelState();
    MarineTroopHitDownToRun::resetSharedState();
}

}  // namespace game
