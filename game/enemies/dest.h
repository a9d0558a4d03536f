#pragma once
#include "platform/core/class_info.h"

namespace game {

// Removes its object as soon as the level starts (editor-only markers and helpers).
class Dest : public zf::ComponentOf<Dest> {
public:
    static constexpr const char* kClassName = "Dest";
    static void describe(zf::ClassBuilder<Dest>&) {}

    // Destroys the object at once (it goes at the end of this frame).
    void beforeFirstFrame() override;
};

}  // namespace game
