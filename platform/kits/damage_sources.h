#pragma once
#include "platform/core/math.h"
#include "platform/physics/ray_hit.h"

namespace zf {

class PhysicsWorld;
class Scene;
class SceneObject;

// Sends "Damage" with `amount` to `hit` and then each of its parents; no receiver is required.
void applyDamage(SceneObject& hit, float amount);

// A hit-scan shot: the nearest solid collider along the ray that is not part of `shooter`
// (the object and its descendants) takes `damage`. Fills `hit` and returns true when something
// was hit. A zero direction hits nothing.
bool hitScan(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float range, unsigned layerMask, float damage,
             const SceneObject* shooter, RayHit& hit);

// A blast: every object with a solid collider within `radius` of `center` takes `damage`
// falling linearly from the centre to nothing at the edge (each object once, however many
// colliders it has), and rigid bodies in reach are pushed away with `force`.
void explode(Scene& scene, Vec3 center, float radius, float damage, float force, unsigned layerMask);

// Damage within `radius` by the linear falloff, 0 outside.
float falloffDamage(float damage, float radius, float distance);

}  // namespace zf
