/*
 * Answers the throw message by playing the hand's clip and starting a routine that waits for the
 * moment of release. Only then does the routine take a grenade from the selector above it and
 * spawn and push the copy.
 */
#include "platform/kits/grenade_thrower.h"

#include <algorithm>

#include "platform/anim/clip_player.h"
#include "platform/core/scene.h"
#include "platform/kits/weapon_messages.h"
#include "platform/kits/weapon_selector.h"
#include "platform/physics/rigid_body.h"

namespace zf {

void GrenadeThrower::describe(ClassBuilder<GrenadeThrower>& b) {
    b.field("grenade", &GrenadeThrower::grenade)
        .field("throwForce", &GrenadeThrower::throwForce)
        .field("release", &GrenadeThrower::release)
        .receive(kThrowStuff, &GrenadeThrower::throwstuff);
}

void GrenadeThrower::throwstuff() {
    float length = 0.0f;
    if (auto* clips = object().get<ClipPlayer>(); clips && clips->hasClip("throwAnim")) {
        clips->play("throwAnim");
        length = clips->clipLength("throwAnim");
    }
    // With a release of 0.5 and a 1.2 s clip the wait is 0.6 s; without the clip the length is 0.
    startRoutine(throwOne(std::clamp(release, 0.0f, 1.0f) * length));
}

Routine GrenadeThrower::throwOne(float wait) {
    co_await waitSeconds(wait);
    if (WeaponSelector* s = object().getInParents<WeaponSelector>()) {
        // The count is tested after the wait, so overlapping throws each see what the earlier ones
        // left.
        if (s->grenades <= 0) co_return;
        --s->grenades;
    }
    if (!grenade) co_return;
    SceneObject& g = scene().spawn(*grenade, object().position(), object().rotation());
    // Relative to the copy, which has the hand's rotation: a force of 12 gives 4.2 up and 12
    // forward.
    if (auto* body = g.get<RigidBody>()) body->addRelativeForce(Vec3(0.0f, 0.35f, 1.0f) * throwForce, ForceMode::VelocityChange);
}

}  // namespace zf
