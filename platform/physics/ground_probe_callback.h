#pragma once
// Internal to platform/physics.
#include <btBulletDynamicsCommon.h>

namespace zf {

// The nearest solid surface under a short probe ray of the mover, passing through the mover's
// own capsule (the probe may start inside it), triggers and bodies without colliders.
class GroundProbeCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit GroundProbeCallback(const btCollisionObject* self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self_ && o->getUserPointer() != nullptr &&
               !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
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
};

}  // namespace zf
