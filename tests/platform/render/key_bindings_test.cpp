/*
 * Checks the path from a physical key or mouse button to the names the game asks for. The binding
 * tables are first compared with the input service, so that no binding points at a name it does
 * not know. Then events are pushed through the feed into the input service, and a new frame is
 * begun before anything is read back. The feed remembers what is down between events, which is how
 * it settles shared names, opposite keys and loss of focus.
 */
#include "platform/render/key_bindings.h"

#include <gtest/gtest.h>

#include <SDL_keyboard.h>
#include <SDL_mouse.h>

#include "platform/input/input.h"
#include "platform/render/keyboard_mouse_feed.h"

namespace zf {
namespace {

TEST(KeyBindingsTest, TheGameControlsAreOnTheirKeys) {
    struct Case {
        SDL_Keycode key;
        std::string_view button;
        std::string_view axis;
        float value;
    };
    const std::vector<Case> cases{
        {SDLK_w, {}, "Vertical", 1},       {SDLK_s, {}, "Vertical", -1},     {SDLK_a, {}, "Horizontal", -1},
        {SDLK_d, {}, "Horizontal", 1},     {SDLK_SPACE, "Jump", {}, 0},      {SDLK_c, "Crouch", {}, 0},
        {SDLK_LCTRL, "Crouch", {}, 0},     {SDLK_LSHIFT, "Run", {}, 0},      {SDLK_LSHIFT, "Fire2", {}, 0},
        {SDLK_e, "Action", {}, 0},
        {SDLK_g, "ThrowGrenade", {}, 0},   {SDLK_r, "Reload", {}, 0},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const KeyBinding& b : gameKeyBindings()) {
            // Left Shift is bound to both Run and Fire2, so a match needs key, button and axis
            // together; the value is compared only once that row is found.
            if (b.key != c.key || b.button != c.button || b.axis != c.axis) continue;
            found = true;
            EXPECT_EQ(b.axisValue, c.value) << SDL_GetKeyName(c.key);
        }
        EXPECT_TRUE(found) << SDL_GetKeyName(c.key) << " -> " << c.button << c.axis;
    }
}

TEST(KeyBindingsTest, EveryBoundNameIsOneTheInputKnows) {
    Input input;
    for (const KeyBinding& b : gameKeyBindings()) {
        if (!b.button.empty()) {
            EXPECT_TRUE(input.knowsButton(b.button)) << b.button;
        }
        if (!b.axis.empty()) {
            EXPECT_TRUE(input.knowsAxis(b.axis)) << b.axis;
        }
    }
    for (const MouseBinding& m : mouseBindings()) {
        // Unlike a key binding, a mouse binding carries lists of names, and one press drives them
        // all.
        for (std::string_view name : m.buttons) EXPECT_TRUE(input.knowsButton(name)) << name;
        for (std::string_view name : m.axes) EXPECT_TRUE(input.knowsAxis(name)) << name;
    }
}

TEST(KeyBindingsTest, KeysAreAlsoButtonsByTheirOwnNames) {
    Input input;
    struct Case {
        SDL_Keycode key;
        std::string_view name;
    };
    // An empty name means the key is no button of its own, as with F5 and keypad Enter, so the
    // input service is not asked about it.
    const std::vector<Case> cases{{SDLK_a, "A"}, {SDLK_p, "P"},          {SDLK_z, "Z"},         {SDLK_0, "0"},
                                  {SDLK_9, "9"}, {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_LSHIFT, "LeftShift"},
                                  {SDLK_UP, "Up"}, {SDLK_F5, ""},         {SDLK_KP_ENTER, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(keyButtonName(c.key), c.name) << SDL_GetKeyName(c.key);
        if (!c.name.empty()) {
            EXPECT_TRUE(input.knowsButton(c.name)) << c.name;
        }
    }
}

// Events go through the feed into the input service; a frame makes them visible.
class KeyboardMouseFeedTest : public ::testing::Test {
protected:
    // Must follow the feed calls and precede the reads: it starts the frame in which the fed
    // events show, and it moves pressed and released on.
    void frame() { input.frameBegin(engine); }
    Engine engine;
    Input input;
    KeyboardMouseFeed feed;
};

TEST_F(KeyboardMouseFeedTest, OppositeKeysCancelAndReleasesReturnTheAxis) {
    struct Step {
        SDL_Keycode key;
        bool down;
        float vertical;
    };
    // The axis follows the keys still down: W gives 1, adding S cancels to 0, letting W go leaves
    // -1. In the last step Up and W push the same way and the result stays 1, not 2.
    const std::vector<Step> steps{{SDLK_w, true, 1},  {SDLK_s, true, 0},    {SDLK_w, false, -1},
                                  {SDLK_s, false, 0}, {SDLK_UP, true, 1},   {SDLK_w, true, 1}};
    for (const Step& s : steps) {
        feed.key(s.key, s.down, input);
        frame();
        EXPECT_EQ(input.axisRaw("Vertical"), s.vertical) << SDL_GetKeyName(s.key) << (s.down ? " down" : " up");
    }
}

TEST_F(KeyboardMouseFeedTest, ANameHeldByTwoKeysStaysHeldUntilBothAreUp) {
    feed.key(SDLK_c, true, input);
    frame();
    EXPECT_TRUE(input.pressed("Crouch"));
    // The key's own name is tracked apart from the shared one: C goes up with its key below while
    // Crouch stays held by Left Control.
    EXPECT_TRUE(input.held("C"));
    feed.key(SDLK_LCTRL, true, input);
    frame();
    EXPECT_FALSE(input.pressed("Crouch")) << "already down";
    feed.key(SDLK_c, false, input);
    frame();
    EXPECT_TRUE(input.held("Crouch"));
    EXPECT_FALSE(input.held("C"));
    EXPECT_TRUE(input.held("LeftControl"));
    feed.key(SDLK_LCTRL, false, input);
    frame();
    EXPECT_FALSE(input.held("Crouch"));
    // The release is reported once the last key holding the name is up, not when C was let go.
    EXPECT_TRUE(input.released("Crouch"));
}

TEST_F(KeyboardMouseFeedTest, MouseButtonsHoldTheirNamesAndAxes) {
    feed.mouseButton(SDL_BUTTON_LEFT, true, input);
    feed.mouseButton(SDL_BUTTON_RIGHT, true, input);
    frame();
    for (const char* name : {"Fire1", "Mouse0", "Aim", "Mouse1"}) EXPECT_TRUE(input.pressed(name)) << name;
    EXPECT_FALSE(input.held("Fire2")) << "aiming must not run";
    // The buttons also push axes of the same names, so code reading either form sees the click.
    EXPECT_EQ(input.axisRaw("Fire1"), 1.0f);
    EXPECT_EQ(input.axisRaw("Aim"), 1.0f);
    feed.mouseButton(SDL_BUTTON_LEFT, false, input);
    frame();
    EXPECT_TRUE(input.released("Fire1"));
    EXPECT_EQ(input.axisRaw("Fire1"), 0.0f);
    EXPECT_TRUE(input.held("Aim"));
}

TEST_F(KeyboardMouseFeedTest, MotionBecomesScaledMouseAxesForOneFrame) {
    feed.mouseMotion(10.0f, 4.0f);
    feed.mouseMotion(5.0f, -2.0f);
    feed.mouseWheel(1.0f);
    // Motion is summed until flushed: 10 + 5 gives 15 in x, and 4 - 2 gives 2 in y, whose sign is
    // then turned round.
    feed.flushMotion(input);
    frame();
    EXPECT_FLOAT_EQ(input.axisRaw("Mouse X"), 15.0f * kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.axisRaw("Mouse Y"), -2.0f * kMouseAxisPerPixel) << "pointer down is look down";
    EXPECT_FLOAT_EQ(input.axisRaw("Mouse ScrollWheel"), 1.0f);
    // With nothing new to report, this flush still has to write 0, or the last motion would go on
    // turning the view.
    feed.flushMotion(input);
    frame();
    EXPECT_EQ(input.axisRaw("Mouse X"), 0.0f) << "no motion this frame";
    // Once at rest the feed leaves the axes to other sources (a scripted timeline).
    input.setAxis("Mouse X", 0.5f);
    // The flush before already brought the axes to rest, so this one must not overwrite the 0.5
    // set from outside.
    feed.flushMotion(input);
    frame();
    EXPECT_EQ(input.axisRaw("Mouse X"), 0.5f);
}

TEST_F(KeyboardMouseFeedTest, LosingTheFocusLetsGoOfEverything) {
    feed.key(SDLK_w, true, input);
    feed.key(SDLK_SPACE, true, input);
    feed.mouseButton(SDL_BUTTON_LEFT, true, input);
    frame();
    // No key-up events are fed here; the feed must let go of what it remembers as down, under game
    // names and key names alike.
    feed.releaseAll(input);
    frame();
    for (const char* name : {"Jump", "Space", "W", "Fire1"}) EXPECT_FALSE(input.held(name)) << name;
    EXPECT_EQ(input.axisRaw("Vertical"), 0.0f);
    // A key-up for a key already let go of changes nothing.
    feed.key(SDLK_w, false, input);
    frame();
    // W was already let go in the earlier frame, so the late key-up must not produce a second
    // release.
    EXPECT_FALSE(input.released("W"));
}

}  // namespace
}  // namespace zf
