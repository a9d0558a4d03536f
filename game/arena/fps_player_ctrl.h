#pragma once
#include "platform/core/class_info.h"

namespace game {

// Walks its object's capsule mover by the "Horizontal" and "Vertical" axes, relative to the
// object's own orientation, at `speed` units per second, falling under gravity.
class FPSPlayerCtrl : public zf::ComponentOf<FPSPlayerCtrl> {
public:
    static constexpr const char* kClassName = "FPSPlayerCtrl";
    static void describe(zf::ClassBuilder<FPSPlayerCtrl>& b);

    float speed = 3.0f;
    // The velocity asked for in the last frame, in world axes.
    zf::Vec3 moveVector{0.0f};

    // One move of the capsule mover on the object (none without one).
    void everyFrame() override;
};

}  // namespace game
