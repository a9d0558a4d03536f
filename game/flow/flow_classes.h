#pragma once

namespace zf {
class Registry;
}

namespace game {

// Every component class of this folder, described to the registry.
void registerFlowClasses(zf::Registry& registry);
// Back to the class-wide state of this folder's classes as the program starts.
void resetFlowState();

}  // namespace game
