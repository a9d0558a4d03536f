#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

// An on-screen button of the touch controls: while a finger is on its rectangle the input
// layer's button `button` is held ("Fire1", "Jump", the key "P", ...), so the game reads it as
// it reads a key. A tap that begins and ends between two frames holds it for one frame.
class TouchButton : public ComponentOf<TouchButton> {
public:
    static constexpr const char* kClassName = "TouchButton";
    static void describe(ClassBuilder<TouchButton>& b);

    std::string button;
    // Fractions of the screen: x, y from the top left, width, height.
    Vec4 rect{0.0f, 0.0f, 0.1f, 0.1f};

    void everyFrame() override;
    // Says it is shown, so that the player's controls are live (Input::controlShown).
    void onEnabled() override;
    // Lets go when the controls are hidden, and says so.
    void onDisabled() override;

private:
    bool holding_ = false;
};

}  // namespace zf
