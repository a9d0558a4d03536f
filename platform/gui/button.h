#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

// An on-screen control bound in the scene to an operation of a component: a press inside its
// rectangle calls `operation` on `target` (with `argument` when the operation takes one).
class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kClassName = "Button";
    static void describe(ClassBuilder<Button>& b);

    Ref<Component> target;
    std::string operation;
    int argument = 0;
    std::string caption;
    Vec4 rect{0.0f, 0.0f, 0.1f, 0.1f};
    Vec4 color{0.2f, 0.2f, 0.2f, 0.8f};

    // A binding that names no operation of its target is reported once, when the button starts.
    void beforeFirstFrame() override;
    // Calls the bound operation now; false (and nothing happens) when the binding is broken.
    bool press();
};

}  // namespace zf
