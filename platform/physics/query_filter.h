#pragma once
// Internal to platform/physics: which collision objects a query may see, and whose they are.
#include <btBulletDynamicsCommon.h>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace zf {

// Whether a query with this layer mask sees the object: it belongs to a collider (bodies
// without colliders do not), its object's layer (read now, so a layer changed a moment ago
// counts) is in the mask, and it is solid unless triggers were asked for.
inline bool querySees(const btCollisionObject* object, unsigned layerMask, bool triggers) {
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    if (!collider) return false;
    if (!triggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    auto layer = static_cast<unsigned>(collider->object().layer());
    return layer < 32u && ((layerMask >> layer) & 1u) != 0u;
}

// Whether a mover's sweeps, probes and pushes out of overlaps meet the object: a solid collider
// other than the mover's own whose layer is in the mover's mask.
inline bool moverMeets(const btCollisionObject* object, const btCollisionObject* self, unsigned layerMask) {
    return object != self && querySees(object, layerMask, false);
}

// The collider a hit belongs to: for a body of several colliders, the child that was hit.
inline Collider* colliderOfHit(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (childIndex >= 0 && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < compound->getNumChildShapes())
            if (auto* part = static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer())) return part;
    }
    return static_cast<Collider*>(object->getUserPointer());
}

// The compound child index Bullet reports for a ray hit, or -1.
inline int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

}  // namespace zf
