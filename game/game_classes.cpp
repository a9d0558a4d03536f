/*
 * Gathers the class registration and the state reset of the game's groups into one call each.
 */
#include "game/game_classes.h"

#include "ads/ads_classes.h"

#include "game/arena/arena_classes.h"
#include "game/enemies/enemies_classes.h"
#include "game/flow/flow_classes.h"
#include "game/player/player_classes.h"

namespace game {

void registerGameClasses(zf::Registry& registry) {
    registerFlowClasses(registry);
    registerEnemiesClasses(registry);
    registerPlayerClasses(registry);
    registerArenaClasses(registry);
}

void resetClassWideState() {
    resetFlowState();
    resetEnemiesState();
    resetPlayerState();
    resetArenaState();
    // The ads' state is reset here too, although registerGameClasses covers only the four game
    // groups.
    ads::resetAdsState();
}

}  // namespace game
