/*
 * Puts the arena's component classes into a registry, and clears what its zombies share.
 * Registration works on the registry it is handed, while the reset reaches state held by the
 * ZombieCtrl class itself.
 */
#include "game/arena/arena_classes.h"

#include "game/arena/arena_hud.h"
#include "game/arena/arena_navigation.h"
#include "game/arena/bone_driver.h"
#include "game/arena/fps_cam_ctrl.h"
#include "game/arena/fps_player_ctrl.h"
#include "game/arena/gui_ctrl.h"
#include "game/arena/player_ctrl.h"
#include "game/arena/root_motion_mover.h"
#include "game/arena/zombie_birth_point_ctrl.h"
#include "game/arena/zombie_ctrl.h"
#include "game/arena/zombie_hand_atk_point.h"
#include "platform/core/registry.h"

namespace game {

void registerArenaClasses(zf::Registry& registry) {
    registry.add<PlayerCtrl>();
    registry.add<FPSCamCtrl>();
    registry.add<FPSPlayerCtrl>();
    registry.add<GUICtrl>();
    registry.add<ZombieCtrl>();
    registry.add<ZombieBirthPointCtrl>();
    registry.add<ZombieHandAtkPoint>();
    registry.add<BoneDriver>();
    registry.add<RootMotionMover>();
    registry.add<ArenaNavigation>();
    registry.add<ArenaHud>();
}

// Static state outlives any one scene, so dropping the zombies does not clear it; this call does.
void resetArenaState() { ZombieCtrl::resetSharedState(); }

}  // namespace game
