#pragma once
// Internal to platform/physics.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_filter.h"

namespace zf {

// Bullet's closest-hit ray callback with the layer mask and the trigger rule applied where
// Bullet asks whether to test an object at all, so filtered objects cost no shape test.
class LayerRayCallback : public btCollisionWorld::RayResultCallback {
public:
    LayerRayCallback(unsigned layerMask, bool triggers) : mask_(layerMask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return querySees(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        child = childIndexOf(r.m_localShapeInfo);
        return r.m_hitFraction;
    }

    btVector3 normal{0, 0, 0};
    int child = -1;

private:
    unsigned mask_;
    bool triggers_;
};

}  // namespace zf
