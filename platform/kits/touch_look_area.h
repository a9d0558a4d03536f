#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

// The part of the screen a finger drags to look around: a finger that goes down on its
// rectangle moves the axes `horizontalAxis` and `verticalAxis` by its motion each frame, as a
// mouse does (a delta; up is positive), scaled by `sensitivity` per pixel.
class TouchLookArea : public ComponentOf<TouchLookArea> {
public:
    static constexpr const char* kClassName = "TouchLookArea";
    static void describe(ClassBuilder<TouchLookArea>& b);

    Vec4 rect{0.5f, 0.0f, 0.5f, 1.0f};
    float sensitivity = 0.1f;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

    void everyFrame() override;
    // Says when it is shown and hidden, so that the player's controls are live only while the
    // touch controls are (Input::controlShown).
    void onEnabled() override;
    void onDisabled() override;

private:
    long long finger_ = -1;
    bool tracking_ = false;
    bool moved_ = false;
};

}  // namespace zf
