#pragma once

namespace game {

// Where a patrolling zombie is in its circuit; stored in scene files as its integer value.
enum class PatrolBehaviorState : int {
    MovingToNextPatrolPoint = 0,
    WaitingForNextMove = 1,
};

}  // namespace game
