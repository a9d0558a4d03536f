#pragma once
#include "platform/core/class_info.h"

namespace game {

// Sends the root motion of the state machine on its object through the capsule mover on the
// same object, so that a body walked by its clips is stopped by walls, cover and other
// characters, and slides along them, instead of passing through. Without either component it
// does nothing, and the state machine moves the object by itself as before.
class RootMotionMover : public zf::ComponentOf<RootMotionMover> {
public:
    static constexpr const char* kClassName = "RootMotionMover";
    static void describe(zf::ClassBuilder<RootMotionMover>& b);

    // Routes the state machine's root motion to the mover for the rest of the object's life
    // (every sibling exists by now).
    void beforeFirstFrame() override;
};

}  // namespace game
