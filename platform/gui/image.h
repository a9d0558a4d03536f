#pragma once
#include "platform/core/class_info.h"

namespace zf {

// A picture or a plain coloured rectangle on a canvas. Its object's local scale scales it
// about its left edge (a fill bar shows a fraction by its x scale).
class Image : public ComponentOf<Image> {
public:
    static constexpr const char* kClassName = "Image";
    static void describe(ClassBuilder<Image>& b);

    TextureRef sprite;
    Vec4 rect{0.0f, 0.0f, 0.1f, 0.1f};
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace zf
