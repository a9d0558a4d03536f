/*
 * Turns the distance a character covers into step sounds. Each frame it takes the capsule mover's
 * speed, along the ground or up and down a ladder, and adds speed times frame time to a running
 * distance; when that passes the spacing for the current surface, one sound plays and the spacing
 * is taken off. Below the minimum speed, or in the air off a ladder, the distance waits.
 */
#include "platform/kits/footsteps.h"

#include "platform/audio/audio_source.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/kits/ladder_climber.h"
#include "platform/physics/capsule_mover.h"

namespace zf {

void Footsteps::describe(ClassBuilder<Footsteps>& b) {
    b.field("steps", &Footsteps::steps)
        .field("rungs", &Footsteps::rungs)
        .field("voice", &Footsteps::voice)
        .field("stride", &Footsteps::stride)
        .field("rungStride", &Footsteps::rungStride)
        .field("minSpeed", &Footsteps::minSpeed);
}

void Footsteps::everyFrame() {
    const CapsuleMover* mover = object().get<CapsuleMover>();
    if (!mover) return;
    const LadderClimber* climber = nullptr;
    for (const auto& c : object().components())
        if ((climber = dynamic_cast<const LadderClimber*>(c.get()))) break;
    // The ladder flag alone is not enough: at the foot of a ladder, still grounded, the character
    // counts as walking.
    const bool climbing = climber && climber->climbladder && !mover->isGrounded();
    // A change between walking and climbing starts the count afresh.
    if (climbing != wasClimbing_) walked_ = 0.0f;
    wasClimbing_ = climbing;
    const Vec3 v = mover->velocity();
    const float speed = climbing ? std::abs(v.y) : glm::length(Vec2(v.x, v.z));
    if ((!climbing && !mover->isGrounded()) || speed < minSpeed) return;
    walked_ += speed * clock().frameTime();
    const float every = climbing ? rungStride : stride;
    if (every <= 0.0f || walked_ < every) return;
    // The remainder carries over, so spacing stays even: 1.9 m plus 0.25 m with a stride of 2
    // gives a step and leaves 0.15 m.
    walked_ -= every;
    const std::vector<AudioClipPtr>& list = climbing ? rungs : steps;
    if (list.empty()) return;
    ++taken_;
    // Both lists share one index, and the modulo keeps it in range when the lists differ in
    // length.
    if (voice) voice->playOnce(list[next_++ % list.size()]);
}

}  // namespace zf
