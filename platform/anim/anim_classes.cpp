/*
 * Adds both animation component types to the caller's registry, one templated add call for each
 * type.
 */
#include "platform/anim/anim_classes.h"

#include "platform/anim/animation_state_machine.h"
#include "platform/anim/clip_player.h"
#include "platform/core/registry.h"

namespace zf {

void registerAnimClasses(Registry& registry) {
    registry.add<ClipPlayer>();
    registry.add<AnimationStateMachine>();
}

}  // namespace zf
