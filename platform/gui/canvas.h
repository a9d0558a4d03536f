#pragma once
#include "platform/core/class_info.h"

namespace zf {

// The root of a group of screen elements (labels, images, buttons). Elements under an inactive
// canvas are neither drawn nor pressed; nor are those of touch controls while the player is
// not using the touch screen (see touchControlsShown).
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kClassName = "Canvas";
    static void describe(ClassBuilder<Canvas>& b);

    int sortOrder = 0;     // higher draws on top and is pressed first
    bool worldSpace = false;  // placed in the world (health bars) rather than on the screen
    bool touchControls = false;  // on-screen touch controls: shown only while touch is in use

    // Live, and not touch controls put away for another device.
    bool shown() const;
};

}  // namespace zf
