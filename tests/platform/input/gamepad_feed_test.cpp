#include "platform/input/gamepad_feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"

namespace zf {
namespace {

TEST(GamepadFeedTest, ABoundButtonIsTakenFromTheControlThatHadIt) {
    struct Case {
        const char* control;
        const char* button;  // as SDL names pad buttons
        SDL_GameControllerButton code;
        const char* formerControl;  // the control that had the button before, or empty
        SDL_GameControllerButton formerButton;  // the control's own button before
    };
    const Case cases[] = {
        // A button nothing fed: the D-pad's down crouches, B does nothing.
        {"Crouch", "dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, "", SDL_CONTROLLER_BUTTON_B},
        // Jump's button given to Reload: A reloads, X does nothing, Jump has no button.
        {"Reload", "a", SDL_CONTROLLER_BUTTON_A, "Jump", SDL_CONTROLLER_BUTTON_X},
        // Two controls swap halves: the right shoulder goes back a weapon.
        {"PreviousWeapon", "rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "NextWeapon",
         SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        // A control no button fed (the triggers fire): A fires too.
        {"Fire1", "a", SDL_CONTROLLER_BUTTON_A, "Jump", SDL_CONTROLLER_BUTTON_INVALID},
        // Its own button again: nothing moves.
        {"Jump", "a", SDL_CONTROLLER_BUTTON_A, "", SDL_CONTROLLER_BUTTON_A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " = " + c.button);
        GamepadFeed pad;
        ASSERT_TRUE(pad.rebind(c.control, c.button));
        EXPECT_EQ(pad.controlOf(c.code), c.control);
        EXPECT_EQ(pad.buttonOf(c.control), c.code);
        if (*c.formerControl) {
            EXPECT_EQ(pad.buttonOf(c.formerControl), SDL_CONTROLLER_BUTTON_INVALID);
        }
        if (c.formerButton != c.code) {
            EXPECT_EQ(pad.controlOf(c.formerButton), "");
        }
        // Every button still feeds one control at most, every control has one button at most.
        for (const auto& a : pad.bindings())
            for (const auto& b : pad.bindings())
                if (&a != &b) {
                    EXPECT_TRUE(a.button != b.button && a.control != b.control) << a.control << " " << b.control;
                }
    }
}

TEST(GamepadFeedTest, UnknownControlsAndButtonsChangeNothing) {
    GamepadFeed pad;
    const auto before = pad.bindings();
    for (auto [control, button] : std::vector<std::pair<const char*, const char*>>{
             {"Jump", "z"}, {"Jump", ""}, {"Jump", "lefttrigger"}, {"Fly", "a"}, {"", "a"}}) {
        EXPECT_FALSE(pad.rebind(control, button)) << control << " = " << button;
        ASSERT_EQ(pad.bindings().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(pad.bindings()[i].button, before[i].button);
            EXPECT_EQ(pad.bindings()[i].control, before[i].control);
        }
    }
}

TEST(GamepadFeedTest, ARebindingFeedsTheInput) {
    GamepadFeed pad;
    Input input;
    ASSERT_TRUE(pad.rebind("Jump", "y"));
    pad.button(SDL_CONTROLLER_BUTTON_Y, true, input);
    EXPECT_TRUE(input.pendingHeld("Jump"));
    EXPECT_FALSE(input.pendingHeld("ThrowGrenade"));
    // A, whose control Y's binding took, feeds nothing now.
    pad.button(SDL_CONTROLLER_BUTTON_A, true, input);
    pad.button(SDL_CONTROLLER_BUTTON_Y, false, input);
    EXPECT_FALSE(input.pendingHeld("Jump"));
}

}  // namespace
}  // namespace zf
