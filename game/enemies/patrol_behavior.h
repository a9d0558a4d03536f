#pragma once
#include <vector>

#include "game/enemies/patrol_behavior_state.h"
#include "platform/core/class_info.h"

namespace zf {
class ClipPlayer;
}

namespace game {

// Walks a zombie round a fixed circuit of patrol points until the activation switch turns it
// off: a random walk clip per leg, a random stop with a random idle clip at each point (within
// 5 units counts as reached), and the feet put back on the active terrain after every frame.
class PatrolBehavior : public zf::ComponentOf<PatrolBehavior> {
public:
    static constexpr const char* kClassName = "PatrolBehavior";
    static void describe(zf::ClassBuilder<PatrolBehavior>& b);

    // --- scene settings ----------------------------------------------------------------------
    // Visited in order, then from the start again.
    std::vector<zf::Ref<zf::SceneObject>> patrolPoints;
    float patrolWalkSpeed = 2.0f;
    std::vector<zf::AnimClipRef> patrolWalkAnimationList;
    std::vector<zf::AnimClipRef> patrolIdleAnimationList;
    float delayAtPatrolPointMin = 2.0f;
    float delayAtPatrolPointMax = 5.0f;

    // --- state -------------------------------------------------------------------------------
    PatrolBehaviorState patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    // Seconds of the current stop still to wait; -1 before the first stop.
    float timeToWaitBeforeNextMove = -1.0f;

    // --- hooks -------------------------------------------------------------------------------
    // Starts the first leg toward point 0 with a random walk clip; empty lists are reported.
    void beforeFirstFrame() override;
    // Walks toward the destination, or counts down the stop.
    void everyFrame() override;
    // Puts the object on the active terrain (its horizontal position unchanged).
    void afterEveryFrame() override;

    // --- operations --------------------------------------------------------------------------
    // Cross-fades (0.2 s) to a random clip of the list, stopping the others.
    void PlayRandomWalkAnimation();
    void PlayRandomIdleAnimation();
    // World position of the current patrol point; the own position when it is gone.
    zf::Vec3 GetCurrentDestination() const;
    // The next point of the circuit, back to 0 after the last.
    void ChooseNextDestination();

private:
    void playRandom(const std::vector<zf::AnimClipRef>& list);
    // The clip player on the object, else the first one below it (the model's).
    zf::ClipPlayer* clips() const;
};

}  // namespace game
