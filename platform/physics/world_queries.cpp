/*
 * Answers ray casts and sphere overlaps by running Bullet's own tests and turning the results into
 * colliders. Both ray casts pass through rayEnds, which rejects unusable rays and fixes the
 * segment, and then through fill, which converts each hit. The scratch buffers, sphere and probe
 * are shared between calls, so calls on one object must not run at the same time.
 */
#include "platform/physics/world_queries.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/layer_ray_callback.h"
#include "platform/physics/overlap_callback.h"
#include "platform/physics/physics_world.h"

namespace zf {
namespace {

void fill(RayHit& hit, const btVector3& from, const btVector3& to, float length, btScalar fraction,
          const btVector3& normal, const btCollisionObject* object, int child) {
    btVector3 point;
    point.setInterpolate3(from, to, fraction);
    hit.point = fromBt(point);
    btVector3 n = normal;
    // A zero normal stays zero, since normalizing it would divide by zero.
    if (n.length2() > btScalar(0)) n.normalize();
    hit.normal = fromBt(n);
    // The fraction runs along the shortened segment, not maxDistance: 0.25 of a length of 40 is a
    // distance of 10.
    hit.distance = static_cast<float>(fraction) * length;
    hit.collider = colliderOfHit(object, child);
    hit.object = &hit.collider->object();
    hit.body = hit.collider->attachedBody();
}

}  // namespace

WorldQueries::WorldQueries(BulletScene& bullet) : bullet_(bullet), sphere_(1.0f) {
    // The probe keeps a pointer to sphere_, which is declared before it and so is destroyed after
    // it.
    probe_.setCollisionShape(&sphere_);
}

WorldQueries::~WorldQueries() = default;

bool WorldQueries::rayEnds(Vec3 origin, Vec3& direction, float maxDistance, btVector3& from, btVector3& to,
                           float& length) const {
    float d = glm::length(direction);
    // Written as negated comparisons so that NaN in the direction or the distance is rejected too.
    if (!(d > 1e-12f) || !std::isfinite(d) || !(maxDistance > 0.0f)) return false;
    direction /= d;
    from = toBt(origin);
    // An unlimited ray stops just past the far side of the world: a fraction of a huge length
    // would lose the hit point's precision.
    length = std::min(maxDistance, bullet_.reach(from));
    to = from + toBt(direction) * length;
    return true;
}

bool WorldQueries::rayCast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RayHit& hit,
                           bool triggers) {
    btVector3 from, to;
    float length;
    // On a miss or an unusable ray, hit keeps what the caller had in it.
    if (!rayEnds(origin, direction, maxDistance, from, to, length)) return false;
    LayerRayCallback cb(layerMask, triggers);
    bullet_.world().rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    fill(hit, from, to, length, cb.m_closestHitFraction, cb.normal, cb.m_collisionObject, cb.child);
    return true;
}

std::size_t WorldQueries::rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                     std::vector<RayHit>& hits, bool triggers) {
    // Cleared before the ray is checked, so that an unusable ray leaves no hits from an earlier
    // call.
    hits.clear();
    btVector3 from, to;
    float length;
    if (!rayEnds(origin, direction, maxDistance, from, to, length)) return 0;
    raw_.clear();
    LayerAllRayCallback cb(layerMask, triggers, raw_);
    bullet_.world().rayTest(from, to, cb);
    // Nearest first; equal distances keep Bullet's order, which is fixed for a given world.
    std::stable_sort(raw_.begin(), raw_.end(), [](const RawRayHit& a, const RawRayHit& b) { return a.fraction < b.fraction; });
    hits.resize(raw_.size());
    for (std::size_t i = 0; i < raw_.size(); ++i)
        fill(hits[i], from, to, length, raw_[i].fraction, raw_[i].normal, raw_[i].object, raw_[i].child);
    return hits.size();
}

void WorldQueries::overlapSphere(Vec3 center, float radius, unsigned layerMask, bool triggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    // Resizes the one sphere the probe already points to, instead of building a shape for each
    // query.
    sphere_.setUnscaledRadius(radius);
    probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    found_.clear();
    OverlapCallback cb(&probe_, layerMask, triggers, found_);
    bullet_.world().contactTest(&probe_, cb);
    auto serial = [](const Collider* c) { return PhysicsWorld::serialOf(*c); };
    // Sorting by serial gives a repeatable order and puts repeats side by side, which std::unique
    // needs: serials 7, 3, 7 become 3, 7, 7 and then 3, 7.
    std::sort(found_.begin(), found_.end(), [&](Collider* a, Collider* b) { return serial(a) < serial(b); });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    out.assign(found_.begin(), found_.end());
}

}  // namespace zf
