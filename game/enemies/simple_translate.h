#pragma once
#include "platform/core/class_info.h"

namespace game {

// Drifts its object along the world X axis at 1 unit per second, for ever.
class SimpleTranslate : public zf::ComponentOf<SimpleTranslate> {
public:
    static constexpr const char* kClassName = "SimpleTranslate";
    static void describe(zf::ClassBuilder<SimpleTranslate>&) {}

    void everyFrame() override;
};

}  // namespace game
