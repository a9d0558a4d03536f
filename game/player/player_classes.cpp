/*
 * Adds six player component types to the registry the caller passes in; types such as
 * playercontroller carry their own kClassName and describe(), so no names or fields are listed
 * here.
 */
#include "game/player/player_classes.h"

#include "game/player/camerarotate.h"
#include "game/player/molotov.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/player/rocket.h"
#include "game/player/weapon_root.h"
#include "platform/core/registry.h"

namespace game {

void registerPlayerClasses(zf::Registry& registry) {
    registry.add<playerrotate>();
    registry.add<camerarotate>();
    registry.add<playercontroller>();
    registry.add<WeaponRoot>();
    registry.add<molotov>();
    registry.add<rocket>();
}

void resetPlayerState() {}

}  // namespace game
