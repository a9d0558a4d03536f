#pragma once
// Internal to platform/physics.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_filter.h"

namespace zf {

// Collects the colliders a probe shape overlaps (touching counts), filtered like ray casts;
// a collider may come more than once (one entry per contact point).
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* probe, unsigned layerMask, bool triggers, std::vector<Collider*>& out)
        : probe_(probe), mask_(layerMask), triggers_(triggers), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe_ && querySees(o, mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int index0,
                             const btCollisionObjectWrapper* b, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool probeIsA = a->getCollisionObject() == probe_;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        out_.push_back(colliderOfHit(other, probeIsA ? index1 : index0));
        return 0;
    }

private:
    const btCollisionObject* probe_;
    unsigned mask_;
    bool triggers_;
    std::vector<Collider*>& out_;
};

}  // namespace zf
