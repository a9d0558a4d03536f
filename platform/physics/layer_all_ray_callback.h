#pragma once
// Internal to platform/physics.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_filter.h"

namespace zf {

// One hit of a ray that collects every hit.
struct RawRayHit {
    btScalar fraction;
    btVector3 normal;
    const btCollisionObject* object;
    int child;
};

// Collects every hit along a ray (one per object and compound child), filtered like
// LayerRayCallback, into a buffer the caller keeps between casts.
class LayerAllRayCallback : public btCollisionWorld::RayResultCallback {
public:
    LayerAllRayCallback(unsigned layerMask, bool triggers, std::vector<RawRayHit>& out)
        : mask_(layerMask), triggers_(triggers), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return querySees(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        out_.push_back({r.m_hitFraction, n, r.m_collisionObject, childIndexOf(r.m_localShapeInfo)});
        // Keeping the limit at 1 lets Bullet report hits behind this one too.
        return m_closestHitFraction;
    }

private:
    unsigned mask_;
    bool triggers_;
    std::vector<RawRayHit>& out_;
};

}  // namespace zf
