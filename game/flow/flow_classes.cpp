/*
 * Adds the flow components to the registry and puts their class-wide state back to its starting
 * values.
 */
#include "game/flow/flow_classes.h"

#include "game/flow/game_play.h"
#include "game/flow/health_loss_feedback.h"
#include "game/flow/level_ambience.h"
#include "game/flow/level_start_notes.h"
#include "game/flow/run_summary.h"
#include "game/flow/level_five_cleared.h"
#include "game/flow/loading.h"
#include "game/flow/menu.h"
#include "game/flow/player_fire4.h"
#include "game/flow/player_fire5.h"
#include "game/flow/playerfire2.h"
#include "game/flow/playerfire3.h"
#include "game/flow/scene_link.h"
#include "game/flow/select_level.h"
#include "game/flow/vrel_game_menu.h"
#include "platform/core/registry.h"

namespace game {

// LevelCompleteScreen itself is not added, because its row() is pure virtual; its five concrete
// members are added instead.
void registerFlowClasses(zf::Registry& registry) {
    registry.add<GamePlay>();
    registry.add<HealthLossFeedback>();
    registry.add<LevelStartNotes>();
    registry.add<RunSummary>();
    registry.add<LevelAmbience>();
    registry.add<playerfire2>();
    registry.add<playerfire3>();
    registry.add<PlayerFire4>();
    registry.add<PlayerFire5>();
    registry.add<LevelFiveCleared>();
    registry.add<Menu>();
    registry.add<VrelGameMenu>();
    registry.add<SelectLevel>();
    registry.add<Loading>();
    registry.add<SceneLink>();
}

// Static members outlive scene loads, so they need an explicit reset. GamePlay resets its own;
// keysShown belongs to LevelStartNotes and is cleared separately.
void resetFlowState() {
    GamePlay::resetLevelState();
    LevelStartNotes::keysShown = false;
}

}  // namespace game
