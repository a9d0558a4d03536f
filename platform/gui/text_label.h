#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

// A line of text on a canvas (HUD counters, titles).
class TextLabel : public ComponentOf<TextLabel> {
public:
    static constexpr const char* kClassName = "TextLabel";
    static void describe(ClassBuilder<TextLabel>& b);

    std::string text;
    Vec4 rect{0.0f, 0.0f, 0.2f, 0.05f};  // fractions of the screen: x, y, width, height
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 24;  // pixels at 720 lines
    int align = 0;      // 0 left, 1 centre, 2 right

    void setText(std::string t) { text = std::move(t); }
};

}  // namespace zf
