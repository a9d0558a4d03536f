#include "game/player/player_classes.h"

#include "platform/core/registry.h"

namespace game {

void registerPlayerClasses(zf::Registry& /*registry*/) {}

void resetPlayerState() {}

}  // namespace game
