#pragma once
// Internal to platform/physics.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_filter.h"

namespace zf {

// The first solid surface a mover's sweep runs into. Its own capsule, triggers and bodies
// without colliders are passed through, and so is any surface the sweep is moving along or
// away from: a capsule resting against a wall must be free to leave it.
class MoverSweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    MoverSweepCallback(const btCollisionObject* self, const btVector3& direction, unsigned layerMask)
        : self_(self), layerMask_(layerMask), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return moverMeets(o, self_, layerMask_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < btScalar(1e-12)) return m_closestHitFraction;
        n.normalize();
        if (n.dot(direction_) > btScalar(-1e-3)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        hitObject = r.m_hitCollisionObject;
        return r.m_hitFraction;
    }

    btVector3 normal{0, 0, 0};
    const btCollisionObject* hitObject = nullptr;

private:
    const btCollisionObject* self_;
    unsigned layerMask_;
    btVector3 direction_;
};

}  // namespace zf
