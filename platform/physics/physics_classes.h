#pragma once

namespace zf {

class Registry;

// Registers every physics component class (colliders, terrain, rigid body, capsule mover)
// with its fields, so scene files can name them.
void registerPhysicsClasses(Registry& registry);

}  // namespace zf
