#pragma once
#include "platform/core/class_info.h"

namespace zf {

// Removes its object `seconds` of game time after its first frame (effects, spent shells).
class TimedRemoval : public ComponentOf<TimedRemoval> {
public:
    static constexpr const char* kClassName = "TimedRemoval";
    static void describe(ClassBuilder<TimedRemoval>& b);

    float seconds = 1.0f;

    void beforeFirstFrame() override;
};

}  // namespace zf
