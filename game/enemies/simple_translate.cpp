/*
 * Uses the frame time itself as the distance, so speed ignores frame rate.
 */
#include "game/enemies/simple_translate.h"

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"

namespace game {

void SimpleTranslate::everyFrame() { object().translate({clock().frameTime(), 0.0f, 0.0f}, zf::Space::World); }

}  // namespace game
