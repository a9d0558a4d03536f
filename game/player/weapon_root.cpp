/*
 * Turns the player's state and the parent's movement since the last frame into a target pose, and
 * eases the object towards it. The first-frame step caches the controller, the parent's position
 * and the rest pose for later frames to work from. Each frame then updates the spring, the bob and
 * the sway, and stores the parent's position last, because the spring and the step counter both
 * need the previous one.
 */
#include "game/player/weapon_root.h"

#include <algorithm>
#include <cmath>

#include "game/player/nlerp.h"
#include "game/player/playercontroller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/capsule_mover.h"

namespace game {

void WeaponRoot::describe(zf::ClassBuilder<WeaponRoot>& b) {
    b.field("player", &WeaponRoot::player)
        .field("moveSpeed", &WeaponRoot::moveSpeed)
        .field("headbobSpeed", &WeaponRoot::headbobSpeed)
        .field("maxSway", &WeaponRoot::maxSway)
        .field("bobX", &WeaponRoot::bobX)
        .field("bobY", &WeaponRoot::bobY)
        .field("aimbob", &WeaponRoot::aimbob)
        .field("normalbob", &WeaponRoot::normalbob)
        .field("jumplandMove", &WeaponRoot::jumplandMove)
        .field("jumplandRotation", &WeaponRoot::jumplandRotation);
}

// Without a parent this is a constant origin, so neither the spring nor the step counter sees any
// movement.
zf::Vec3 WeaponRoot::parentPosition() const {
    const zf::SceneObject* parent = object().parent();
    return parent ? parent->position() : zf::Vec3(0.0f);
}

void WeaponRoot::beforeFirstFrame() {
    playercontrol = player ? player->get<playercontroller>() : nullptr;
    parentLastPosition = parentPosition();
    startPosition = object().localPosition();
}

void WeaponRoot::everyFrame() {
    const float dt = clock().frameTime();
    const zf::Input* input = engine().find<zf::Input>();
    const playercontroller* pc = playercontrol.get();
    const bool running = pc && pc->running;
    // 1. Aim state.
    const bool aimInput = input && (input->held("Aim") || input->axis("Aim") > 0.1f);
    // Running overrides aiming. With the default maxSway of 10 the sway factor is 4 when aiming,
    // 10 when running and 5 otherwise.
    if (aimInput && !running) {
        currentsway = maxSway / 2.5f;
        currentbob = aimbob;
    } else {
        currentsway = running ? maxSway : maxSway * 0.5f;
        currentbob = normalbob;
    }
    // 2. Landing spring.
    const zf::Vec3 p = parentPosition();
    // From rest, a drop of 0.1 gives a velocity of -1, damped to -0.8; at a frame time of 0.02 the
    // spring moves to -0.016.
    springVelocity += (p.y - parentLastPosition.y) * 10.0f;
    springVelocity = (springVelocity - springPos * springElastic) * springDampen;
    springPos = std::clamp(springPos + springVelocity * dt, -0.3f, 0.3f);
    // Both must be small: a swinging spring passes through zero position at speed, and has zero
    // velocity at its extremes.
    if (std::abs(springVelocity) < springVelocityThreshold && std::abs(springPos) < springPositionThreshold)
        springVelocity = springPos = 0.0f;
    // 3. Bob phase, from the counter before this frame's change.
    const float sx = std::sin(headbobStepCounter);
    const float sy = std::sin(2.0f * headbobStepCounter);
    // 4. Step counter, on the ground only.
    const zf::CapsuleMover* mover = player ? player->get<zf::CapsuleMover>() : nullptr;
    // In the air the counter holds its value. Standing still zeroes it, so both sines return to 0
    // and the holder eases back to rest.
    if (mover && mover->isGrounded()) {
        if (glm::length(mover->velocity()) > 0.2f)
            headbobStepCounter += glm::distance(parentLastPosition, p) * headbobSpeed;
        else
            headbobStepCounter = 0.0f;
    }
    // 5. Sway.
    const float vx = pc ? pc->localvelocity.x : 0.0f;
    currentrotation = (vx > 0.2f || vx < -0.2f) ? vx * currentsway : 0.0f;
    // 6. Rotation.
    const zf::Quat target = zf::quatFromEuler({-(springPos * jumplandRotation), 0.0f, currentrotation});
    object().setLocalRotation(nlerp(object().localRotation(), target, moveSpeed * dt));
    // 7. Position.
    wantedposition = {sx * bobX * currentbob, springPos * jumplandMove - sy * bobY * currentbob, 0.0f};
    // From a frame time of 0.05 up the factor is 1, so a long frame lands on the target instead of
    // overshooting it.
    object().setLocalPosition(
        glm::mix(object().localPosition(), startPosition + wantedposition, std::clamp(20.0f * dt, 0.0f, 1.0f)));
    // 8.
    parentLastPosition = p;
}

}  // namespace game
