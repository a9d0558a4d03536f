#pragma once
// Internal to platform/physics.
#include <cstddef>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/physics/layer_all_ray_callback.h"
#include "platform/physics/ray_hit.h"

namespace zf {

class BulletScene;
class Collider;

// Ray casts and overlaps on one Bullet world. Keeps its scratch buffers and probe between
// calls, so that a cast allocates nothing.
class WorldQueries {
public:
    explicit WorldQueries(BulletScene& bullet);
    ~WorldQueries();
    WorldQueries(const WorldQueries&) = delete;
    WorldQueries& operator=(const WorldQueries&) = delete;

    // As PhysicsWorld::rayCast.
    bool rayCast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RayHit& hit, bool triggers);
    // As PhysicsWorld::rayCastAll.
    std::size_t rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                           std::vector<RayHit>& hits, bool triggers);
    // Every collider overlapping the sphere, each once, in the order they joined the world.
    void overlapSphere(Vec3 center, float radius, unsigned layerMask, bool triggers, std::vector<Collider*>& out);

private:
    // The ray's far end, or false when the ray is unusable (zero direction, no length).
    bool rayEnds(Vec3 origin, Vec3& direction, float maxDistance, btVector3& from, btVector3& to, float& length) const;

    BulletScene& bullet_;
    std::vector<RawRayHit> raw_;
    std::vector<Collider*> found_;
    btSphereShape sphere_;
    btCollisionObject probe_;
};

}  // namespace zf
