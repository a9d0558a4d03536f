/*
 * Delivers damage as a message sent up from the object hit, either along a ray or around a point.
 * hitScan and explode both end in applyDamage; explode scales the amount with falloffDamage first.
 */
#include "platform/kits/damage_sources.h"

#include <algorithm>
#include <vector>

#include "platform/core/messaging.h"
#include "platform/core/scene.h"
#include "platform/kits/weapon_messages.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace zf {

void applyDamage(SceneObject& hit, float amount) { sendUpwards(hit, kDamageMessage, amount); }

bool hitScan(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float range, unsigned layerMask, float damage,
             const SceneObject* shooter, RayHit& hit) {
    auto own = [&](const RayHit& h) { return shooter && (h.object == shooter || h.object->isDescendantOf(*shooter)); };
    RayHit nearest;
    if (!physics.rayCast(origin, direction, range, layerMask, nearest, false) || !nearest.object) return false;
    if (!own(nearest)) {
        hit = nearest;
        applyDamage(*nearest.object, damage);
        return true;
    }
    // The shot starts inside the shooter's own capsule: look past it rather than stop on it.
    thread_local std::vector<RayHit> hits;
    // The loop takes the first hit that is not the shooter's, so it relies on hits running from
    // near to far. Calls on one thread share the buffer, so hit is copied out before the damage
    // message, whose receiver may fire a hitScan of its own.
    physics.rayCastAll(origin, direction, range, layerMask, hits, false);
    for (const RayHit& h : hits) {
        if (!h.object || own(h)) continue;
        hit = h;
        applyDamage(*h.object, damage);
        return true;
    }
    return false;
}

float falloffDamage(float damage, float radius, float distance) {
    if (radius <= 0.0f || distance >= radius) return 0.0f;
    // With damage 250 and radius 6, a distance of 1.5 gives 250 × 0.75 = 187.5.
    return damage * (1.0f - std::max(distance, 0.0f) / radius);
}

void explode(Scene& scene, Vec3 center, float radius, float damage, float force, unsigned layerMask) {
    PhysicsWorld& physics = PhysicsWorld::of(scene);
    std::vector<SceneObject*> seen;
    std::vector<RigidBody*> pushed;
    for (Collider* c : physics.overlapSphere(center, radius, layerMask, false)) {
        SceneObject& o = c->object();
        // Bodies and objects are tracked apart because one body can have colliders on several
        // objects: it is pushed once, while each object is judged for damage on its own.
        if (RigidBody* body = c->attachedBody(); body && std::find(pushed.begin(), pushed.end(), body) == pushed.end()) {
            pushed.push_back(body);
            body->addExplosionForce(force, center, radius, 1.0f, ForceMode::Impulse);
        }
        if (std::find(seen.begin(), seen.end(), &o) != seen.end()) continue;
        seen.push_back(&o);
        Vec3 lo, hi;
        // The distance runs to the collider's bounding box, so a large object is hurt by its near
        // side. A centre inside the box clamps to itself and gives full damage.
        const Vec3 nearest = c->bounds(lo, hi) ? glm::clamp(center, lo, hi) : o.position();
        const float amount = falloffDamage(damage, radius, glm::length(nearest - center));
        if (amount > 0.0f) applyDamage(o, amount);
    }
}

}  // namespace zf
