/*
 * Tells a character inside the trigger how to climb. Each stay event finds the climber on the
 * entering object and rewrites its ladder fields from the ladder's current transform and the
 * climber's height; leaving clears the flag. It also lists itself as a prompt target for its
 * lifetime.
 */
#include "platform/kits/ladder_volume.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/kits/ladder_climber.h"
#include "platform/kits/prompt_targets.h"
#include "platform/physics/collider.h"

namespace zf {

void LadderVolume::describe(ClassBuilder<LadderVolume>& b) {
    b.field("bottom", &LadderVolume::bottom).field("top", &LadderVolume::top).field("climberTag", &LadderVolume::climberTag);
}

// The tag must be on the collider's own object; parents are not searched. Null means not a
// climber.
LadderClimber* LadderVolume::climberOf(Collider& other) const {
    SceneObject& o = other.object();
    if (o.tag() != climberTag) return nullptr;
    for (const auto& c : o.components())
        if (auto* climber = dynamic_cast<LadderClimber*>(c.get()); climber && !c->isDestroyed()) return climber;
    return nullptr;
}

void LadderVolume::onCreated() { PromptTargets::join(*this); }

void LadderVolume::onDestroyed() { PromptTargets::leave(*this); }

void LadderVolume::describeClimb(float height, LadderClimber& climber) const {
    const Vec3 from = object().transformPoint(bottom);
    const Vec3 to = object().transformPoint(top);
    const Vec3 along = to - from;
    const float length = glm::length(along);
    // Ends that coincide have no direction to normalize, so world up is used.
    const Vec3 dir = length > 1e-6f ? along / length : kUp;
    climber.climbladder = true;
    climber.climbdirection = dir;
    // A level ladder (no rise) has no point "at a height": its bottom stands for it.
    climber.ladderposition = std::abs(along.y) > 1e-6f ? from + along * ((height - from.y) / along.y) : from;
    // Computed from the object's facing, not from the line between the ends, so a leaning ladder
    // does not tilt it.
    climber.ladderforward = -object().forward();
}

void LadderVolume::onStayInTrigger(Collider& other) {
    if (LadderClimber* climber = climberOf(other)) describeClimb(other.object().position().y, *climber);
}

void LadderVolume::onLeaveTrigger(Collider& other) {
    // The other fields keep their last values, so readers must check this flag first.
    if (LadderClimber* climber = climberOf(other)) climber->climbladder = false;
}

}  // namespace zf
