/*
 * Two routes lead to `burst`: a delayed call by name when `fuse` is positive, or the first contact
 * that counts when it is not. The flag set there makes later calls return at once.
 */
#include "platform/kits/thrown_charge.h"

#include "platform/core/scene.h"
#include "platform/kits/damage_sources.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"

namespace zf {

void ThrownCharge::describe(ClassBuilder<ThrownCharge>& b) {
    b.field("fuse", &ThrownCharge::fuse)
        .field("impactDamage", &ThrownCharge::impactDamage)
        .field("burstInto", &ThrownCharge::burstInto)
        .field("ignoreTag", &ThrownCharge::ignoreTag)
        .operation("burst", &ThrownCharge::burst);
}

void ThrownCharge::beforeFirstFrame() {
    if (fuse > 0.0f) callLater("burst", fuse);
}

void ThrownCharge::onContactBegin(const Contact& contact) {
    // A fused charge ignores contacts altogether, so it deals no impact damage.
    if (burst_ || fuse > 0.0f || !contact.other) return;
    SceneObject& other = contact.other->object();
    // Climbs the parents, so touching a child part of a tagged object is ignored too.
    for (const SceneObject* o = &other; o; o = o->parent())
        if (o->tag() == ignoreTag) return;
    if (impactDamage > 0.0f) applyDamage(other, impactDamage);
    burst();
}

void ThrownCharge::burst() {
    if (burst_) return;
    burst_ = true;
    if (burstInto) scene().spawn(*burstInto, object().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    scene().destroy(object());
}

}  // namespace zf
