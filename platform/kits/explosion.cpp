/*
 * Sets off one blast at its object's position before the first frame, then schedules the object's
 * removal. The settings are read at that moment only, so later changes do nothing, and a negative
 * lifetime counts as 0.
 */
#include "platform/kits/explosion.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/kits/damage_sources.h"

namespace zf {

void Explosion::describe(ClassBuilder<Explosion>& b) {
    b.field("radius", &Explosion::radius)
        .field("damage", &Explosion::damage)
        .field("force", &Explosion::force)
        .field("lifetime", &Explosion::lifetime)
        .field("layerMask", &Explosion::layerMask);
}

void Explosion::beforeFirstFrame() {
    explode(scene(), object().position(), radius, damage, force, static_cast<unsigned>(layerMask));
    scene().destroy(object(), std::max(0.0f, lifetime));
}

}  // namespace zf
