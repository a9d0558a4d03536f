#pragma once
#include "platform/core/math.h"

namespace zf {

// What a ladder volume writes into the character that climbs it. A character controller takes
// these fields by deriving from this (the ladder finds it among the object's components).
class LadderClimber {
public:
    virtual ~LadderClimber() = default;

    // Inside a ladder volume now.
    bool climbladder = false;
    // The point of the ladder's bottom-to-top line at the climber's height.
    Vec3 ladderposition{0.0f};
    // The direction to face while climbing: the opposite of the ladder's forward axis.
    Vec3 ladderforward{0.0f, 0.0f, 1.0f};
    // Unit vector from the ladder's bottom to its top.
    Vec3 climbdirection{0.0f, 1.0f, 0.0f};
};

}  // namespace zf
