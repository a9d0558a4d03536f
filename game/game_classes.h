#pragma once

namespace zf {
class Registry;
}

namespace game {

// Every component class of the game.
void registerGameClasses(zf::Registry& registry);
// Back to the class-wide state the program starts with (tests and tools).
void resetClassWideState();

}  // namespace game
