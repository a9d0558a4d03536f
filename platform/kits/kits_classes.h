#pragma once

namespace zf {

class Registry;

// Registers the kit stand-ins: MinimapItem, Explodable, RollingHills.
void registerKitsClasses(Registry& registry);

}  // namespace zf
