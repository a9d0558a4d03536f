#pragma once
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/gui/picture.h"
#include "platform/render/text_layout.h"

namespace zf {

// One thing the GUI overlay draws, in screen pixels (origin top left), in drawing order.
struct OverlayItem {
    enum class Kind { Panel, Text, Picture } kind = Kind::Panel;
    Vec4 rect{0.0f};  // x, y, width, height
    Vec4 color{1.0f};

    // Panels: rounded corners, an outline inside the edge, and a light-from-above shading
    // (the fraction by which the top is lighter and the bottom darker).
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    Vec4 borderColor{0.0f};
    float shade = 0.0f;

    // Texts.
    std::string text;
    float fontPixels = 0.0f;  // em size on this screen
    TextBox box;              // its rect is `rect`
    bool shadow = false;      // a dark copy just below and right, to read over the world
    bool shrinkToFit = false; // a smaller size when the widest line would pass the width

    // Pictures: stretched to fill `rect`, tinted by `color`, turned by `rotation` degrees
    // (clockwise on the screen) about the rect's centre.
    std::shared_ptr<const Picture> picture;
    float rotation = 0.0f;
};

}  // namespace zf
