#pragma once

namespace zf {

class Registry;

// Registers the kit stand-ins: Explodable, RollingHills, the weapons, touch controls and HUD pieces.
void registerKitsClasses(Registry& registry);

}  // namespace zf
