#pragma once
// Internal to platform/physics.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_filter.h"

namespace zf {

// The nearest solid surface under a short probe ray of the mover, passing through the mover's
// own capsule (the probe may start inside it), triggers and bodies without colliders.
class GroundProbeCallback : public btCollisionWorld::RayResultCallback {
public:
    GroundProbeCallback(const btCollisionObject* self, unsigned layerMask) : self_(self), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return moverMeets(o, self_, layerMask_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    btVector3 normal{0, 0, 0};

private:
    const btCollisionObject* self_;
    unsigned layerMask_;
};

}  // namespace zf
