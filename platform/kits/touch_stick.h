#pragma once
#include <string>

#include "platform/core/class_info.h"

namespace zf {

// The on-screen move stick: a finger that goes down on its rectangle becomes the stick's
// centre, and how far it is dragged from there (up to `radius`, a fraction of the screen
// height) sets the axes `horizontalAxis` and `verticalAxis` in [-1, 1] (up is positive).
// Lifting the finger centres them.
class TouchStick : public ComponentOf<TouchStick> {
public:
    static constexpr const char* kClassName = "TouchStick";
    static void describe(ClassBuilder<TouchStick>& b);

    Vec4 rect{0.0f, 0.5f, 0.35f, 0.5f};
    float radius = 0.1f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    void everyFrame() override;
    // Says it is shown, so that the player's controls are live (Input::controlShown).
    void onEnabled() override;
    // Centres when the controls are hidden, and says so.
    void onDisabled() override;

    // The axes for a finger at `at` on a stick centred at `centre`, `radiusPixels` across.
    static Vec2 deflection(Vec2 centre, Vec2 at, float radiusPixels);

private:
    void centre(class Input& input);

    long long finger_ = -1;
    bool tracking_ = false;
    Vec2 origin_{0.0f};
};

}  // namespace zf
