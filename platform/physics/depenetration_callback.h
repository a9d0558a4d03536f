#pragma once
// Internal to platform/physics.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_filter.h"

namespace zf {

// The deepest overlap of a mover's capsule with static or kinematic solids, and the way out of
// it. Dynamic bodies are left to the solver: they get pushed, the mover does not.
class DepenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    DepenetrationCallback(const btCollisionObject* self, unsigned layerMask) : self_(self), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->isStaticOrKinematicObject() && moverMeets(o, self_, layerMask_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar d = cp.getDistance();
        if (d >= 0 || -d <= depth) return 0;
        depth = -d;
        // The normal points from b toward a: out of the other shape when the mover is a.
        push = a->getCollisionObject() == self_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }

    btVector3 push{0, 0, 0};
    btScalar depth = 0;

private:
    const btCollisionObject* self_;
    unsigned layerMask_;
};

}  // namespace zf
