#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

class LadderClimber;

// A ladder: while a collider tagged `climberTag` stays in the trigger on this object, its
// LadderClimber is told it can climb, which way is up the ladder, where the ladder's line is
// at its height and which way to face; when it leaves, it is told it cannot.
class LadderVolume : public ComponentOf<LadderVolume> {
public:
    static constexpr const char* kClassName = "LadderVolume";
    static void describe(ClassBuilder<LadderVolume>& b);

    // The ladder's ends, in the object's local space.
    Vec3 bottom{0.0f, 0.0f, 0.0f};
    Vec3 top{0.0f, 4.0f, 0.0f};
    std::string climberTag = "Player";

    // A thing the player is prompted to use: it is one of the scene's prompt targets while it exists.
    void onCreated() override;
    void onDestroyed() override;
    // Writes the four climbing fields of the climber (each physics step it stays inside).
    void onStayInTrigger(Collider& other) override;
    void onLeaveTrigger(Collider& other) override;

    // The climbing fields for a climber at world height `height`.
    void describeClimb(float height, LadderClimber& climber) const;

private:
    LadderClimber* climberOf(Collider& other) const;
};

}  // namespace zf
