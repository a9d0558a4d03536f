// Every source of the game's controls feeds the same named buttons and axes.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <functional>

#include "app/timeline_player.h"
#include "platform/input/gamepad_feed.h"
#include "platform/input/input.h"
#include "platform/kits/touch_button.h"
#include "platform/kits/touch_look_area.h"
#include "platform/kits/touch_stick.h"
#include "platform/render/keyboard_mouse_feed.h"
#include "tests/support/game/game_harness.h"

namespace app {
namespace {

using zf::test::GameHarness;

// Both feeds, the touches and the timeline write to the harness's one Input, so a test can press
// with one source and read the result by name. The harness is declared first because members are
// initialised in declaration order and the scene reference comes from it.
struct InputSources : ::testing::Test {
    GameHarness h;
    zf::Scene& scene = h.emptyScene("level", 2);
    zf::KeyboardMouseFeed keys;
    zf::GamepadFeed pad;

    zf::Input& input() { return h.input(); }
    zf::Vec2 screen() { return h.runtime().gui().screenSize(); }

    // The object is made between beginConstruction and endConstruction, and a caller that changes
    // its fields does so afterwards, before the next step. Nothing here removes it, so a control
    // stays in the scene for the rest of the test.
    template <class T>
    T& control() {
        scene.beginConstruction();
        T& c = scene.createObject("control").add<T>();
        scene.endConstruction();
        return c;
    }
    // A rect is a corner and a size in fractions of the screen, while touches are in pixels: {0.8,
    // 0.6, 0.1, 0.1} on a 1000 by 500 screen has its centre at (850, 325).
    zf::Vec2 centreOf(zf::Vec4 rect) { return {(rect.x + rect.z / 2) * screen().x, (rect.y + rect.w / 2) * screen().y}; }
    void timeline(const std::string& text) {
        // The clock of 1e9 lies far past the scripts' time of 0, so their lines are due at once.
        // The player ends with this call, and a hold or an axis it set is left for the test to
        // undo.
        TimelinePlayer player(zf::parseTimeline(text, "test"), "test", h.engine(), input());
        player.runDue(1e9);
    }
};

TEST_F(InputSources, EachSourceHoldsTheSameNamedButton) {
    struct Source {
        const char* what;
        std::function<void(const std::string& name)> press;
        int frames;  // until the press is seen
    };
    const Source sources[] = {
        {"keyboard", [&](const std::string& name) {
             // P is the name left over and takes the last branch, here and in the pad's chain. A
             // fifth name in the loop below would press P's key and Start unless both chains learn
             // it.
             const SDL_Keycode key = name == "Jump" ? SDLK_SPACE : name == "Crouch" ? SDLK_c : name == "Fire2" ? SDLK_LSHIFT : SDLK_p;
             keys.key(key, true, input());
         }, 1},
        {"gamepad", [&](const std::string& name) {
             const SDL_GameControllerButton b = name == "Jump"     ? SDL_CONTROLLER_BUTTON_A
                                                : name == "Crouch" ? SDL_CONTROLLER_BUTTON_B
                                                : name == "Fire2"  ? SDL_CONTROLLER_BUTTON_LEFTSTICK
                                                                   : SDL_CONTROLLER_BUTTON_START;
             pad.button(b, true, input());
         }, 1},
        {"touch", [&](const std::string& name) {
             auto& b = control<zf::TouchButton>();
             b.button = name;
             b.rect = {0.8f, 0.6f, 0.1f, 0.1f};
             input().touchMoved(3, centreOf(b.rect));
         }, 2},
        {"timeline", [&](const std::string& name) { timeline("0 hold " + name + "\n"); }, 1},
    };
    for (const char* name : {"Jump", "Crouch", "Fire2", "P"}) {
        for (const Source& s : sources) {
            s.press(name);
            h.step(s.frames);
            EXPECT_TRUE(input().held(name)) << name << " from the " << s.what;
            // Each source is let go whichever one pressed, as a button still held would make the
            // next source pass without doing anything. The timeline's script has no release line,
            // which is why Input itself is cleared too.
            keys.releaseAll(input());
            input().releaseAll();
            pad.button(SDL_CONTROLLER_BUTTON_A, false, input());
            for (auto b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_LEFTSTICK,
                           SDL_CONTROLLER_BUTTON_START})
                pad.button(b, false, input());
            input().touchLifted(3);
            h.step(2);
            ASSERT_FALSE(input().held(name)) << name << " from the " << s.what << " lets go";
        }
    }
}

TEST_F(InputSources, EachSourcePushesTheSameMoveAndLookAxes) {
    struct Source {
        const char* what;
        std::function<void()> forwardAndRight;
        int frames;
    };
    auto& stick = control<zf::TouchStick>();
    const Source sources[] = {
        {"keyboard", [&] { keys.key(SDLK_w, true, input()); keys.key(SDLK_d, true, input()); }, 1},
        {"gamepad", [&] {
             // SDL's stick y grows downwards, so pushing forward is the negative end.
             pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32767, input());
             pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767, input());
         }, 1},
        {"touch", [&] {
             // The finger first lands on the stick's centre and a frame passes, so the move that
             // follows is a drag from there. The radius is a fraction of the screen's height, and
             // up is negative y. A diagonal held to the unit circle gives 0.7071 on each axis,
             // just over the 0.7 asked below.
             const zf::Vec2 at = centreOf(stick.rect);
             input().touchMoved(4, at);
             h.step();
             const float r = stick.radius * screen().y;
             input().touchMoved(4, at + zf::Vec2(r, -r));
         }, 2},
        {"timeline", [&] { timeline("0 axis Vertical 1\n0 axis Horizontal 1\n"); }, 1},
    };
    for (const Source& s : sources) {
        s.forwardAndRight();
        h.step(s.frames);
        EXPECT_GT(input().axisRaw("Vertical"), 0.7f) << s.what;
        EXPECT_GT(input().axisRaw("Horizontal"), 0.7f) << s.what;
        input().touchLifted(4);
        keys.releaseAll(input());
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0, input());
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0, input());
        timeline("0 axis Vertical 0\n0 axis Horizontal 0\n");
        h.step(2);
        EXPECT_EQ(input().axisRaw("Vertical"), 0.0f) << s.what << " lets go";
    }
    // Looking: a mouse, a right stick and a dragging finger all give deltas on "Mouse X".
    auto& look = control<zf::TouchLookArea>();
    keys.mouseMotion(10.0f, 0.0f);
    keys.flushMotion(input());
    h.step();
    EXPECT_GT(input().axisRaw("Mouse X"), 0.0f) << "mouse";
    // A flush with no new motion, so that the mouse's 10 is not what the stick's check reads.
    keys.flushMotion(input());
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767, input());
    h.step();
    EXPECT_GT(input().axisRaw("Mouse X"), 0.0f) << "gamepad";
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 0, input());
    const zf::Vec2 at = centreOf(look.rect);
    input().touchMoved(5, at);
    h.step();
    input().touchMoved(5, at + zf::Vec2(20.0f, 0.0f));
    h.step(2);
    EXPECT_GT(input().axisRaw("Mouse X"), 0.0f) << "finger";
    // The finger lifts: the look comes to rest once, and the mouse then has it to itself.
    input().touchLifted(5);
    h.step(3);
    EXPECT_EQ(input().axisRaw("Mouse X"), 0.0f) << "finger lifted";
    keys.mouseMotion(10.0f, 0.0f);
    keys.flushMotion(input());
    h.step();
    EXPECT_GT(input().axisRaw("Mouse X"), 0.0f) << "mouse after the finger";
}

TEST_F(InputSources, PadSticksHaveADeadZoneAndAPulledPadLetsGo) {
    struct Case {
        Sint16 raw;
        float shaped;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{6000, 0.0f}, Case{-6000, 0.0f}, Case{32767, 1.0f}, Case{-32768, -1.0f}})
        EXPECT_NEAR(zf::GamepadFeed::shaped(c.raw), c.shaped, 1e-4f) << c.raw;
    // With a straight rescale from the edge of a dead zone d, (0.6 - d) / (1 - d) = 0.5 gives d =
    // 0.2. That agrees with the cases above, where 6000 is about 0.18 of full and shapes to 0.
    EXPECT_NEAR(zf::GamepadFeed::shaped(static_cast<Sint16>(32767 * 0.6)), 0.5f, 1e-3f);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, input());
    h.step();
    EXPECT_TRUE(input().held("Fire1"));
    EXPECT_GT(input().axisRaw("Fire1"), 0.9f);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, input());
    h.step();
    EXPECT_FALSE(input().held("Fire1"));
}

TEST_F(InputSources, ATapHoldsATouchButtonForOneFrameAndHidingTheControlsLetsGo) {
    auto& b = control<zf::TouchButton>();
    b.button = "P";
    b.rect = {0.93f, 0.02f, 0.05f, 0.08f};
    const zf::Vec2 at = centreOf(b.rect);
    timeline("0 tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
    // The tap needs a frame to reach the button: nothing is held after the first step, P is
    // pressed after the second, and it is up again after the third.
    h.step();
    EXPECT_FALSE(input().held("P"));
    h.step();
    EXPECT_TRUE(input().pressed("P"));
    h.step();
    EXPECT_FALSE(input().held("P"));
    input().touchMoved(9, at);
    h.step(2);
    EXPECT_TRUE(input().held("P"));
    // Finger 9 is still down on the button, so the release can only come from hiding the control.
    b.object().setActive(false);
    h.step();
    EXPECT_FALSE(input().held("P")) << "a hidden control holds nothing";
}

TEST_F(InputSources, EachSourceSaysWhichDeviceThePlayerUsed) {
    struct Source {
        const char* what;
        std::function<void()> use;
        zf::InputDevice device;
    };
    // Neighbouring rows name different devices and the value starts as None, so a use that went
    // unnoticed would still show the device before it and fail. Keep that when adding or moving
    // rows.
    const Source sources[] = {
        {"a key", [&] { keys.key(SDLK_w, true, input()); }, zf::InputDevice::Keyboard},
        {"a finger", [&] { timeline("0 tap 100 100\n"); }, zf::InputDevice::Touch},
        {"a mouse button", [&] { keys.mouseButton(1, true, input()); }, zf::InputDevice::Mouse},
        {"a pad button", [&] { pad.button(SDL_CONTROLLER_BUTTON_A, true, input()); }, zf::InputDevice::Gamepad},
        {"the mouse moving", [&] {
             keys.mouseMotion(12.0f, 0.0f);
             keys.flushMotion(input());
         }, zf::InputDevice::Mouse},
    };
    EXPECT_EQ(input().lastDevice(), zf::InputDevice::None);
    for (const Source& s : sources) {
        s.use();
        EXPECT_EQ(input().lastDevice(), s.device) << s.what;
        keys.releaseAll(input());
        pad.button(SDL_CONTROLLER_BUTTON_A, false, input());
        h.step();
    }
    // Letting go is no new use: the device stays.
    EXPECT_EQ(input().lastDevice(), zf::InputDevice::Mouse);
}

}  // namespace
}  // namespace app
