#include "game/arena/arena_classes.h"

#include "platform/core/registry.h"

namespace game {

void registerArenaClasses(zf::Registry& /*registry*/) {}

void resetArenaState() {}

}  // namespace game
