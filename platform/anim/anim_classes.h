#pragma once

namespace zf {

class Registry;

// Registers the animation components (ClipPlayer, AnimationStateMachine) with the class table.
void registerAnimClasses(Registry& registry);

}  // namespace zf
