/*
 * Adds the physics component classes to the registry it is given, one registry.add call for each
 * class. It keeps no state of its own, so a new physics component class needs its own line and
 * include here.
 */
#include "platform/physics/physics_classes.h"

#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"

namespace zf {

void registerPhysicsClasses(Registry& registry) {
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<TerrainCollider>();
    registry.add<Terrain>();
    registry.add<RigidBody>();
    registry.add<CapsuleMover>();
}

}  // namespace zf
