/*
 * Requests its own object's destruction from the first-frame hook, needing no per-frame code.
 */
#include "game/enemies/dest.h"

#include "platform/core/scene.h"

namespace game {

void Dest::beforeFirstFrame() { scene().destroy(object()); }

}  // namespace game
