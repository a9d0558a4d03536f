/*
 * Tests when on-screen touch controls are visible and that they act on the input only while they
 * are. The visibility rule is first checked alone as a table. The fixture then passes finger
 * positions through Input and Gui to a button and a stick, and reads the result back as the held
 * "Fire1" and the "Horizontal" axis. The last test needs no world: it feeds pad values straight
 * into an Input to see when the pad counts as used.
 */
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include <optional>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/input/gamepad_feed.h"
#include "platform/input/input.h"
#include "platform/kits/touch_button.h"
#include "platform/kits/touch_stick.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

TEST(TouchControlsShown, FollowTheLastDeviceUsed) {
    struct Case {
        InputDevice last;
        bool phone, shown;
    };
    // The phone flag decides only while no device has been used; after that touch shows the
    // controls and the other devices hide them.
    const Case cases[] = {
        {InputDevice::None, false, false},    {InputDevice::None, true, true},      {InputDevice::Touch, false, true},
        {InputDevice::Touch, true, true},     {InputDevice::Keyboard, false, false}, {InputDevice::Keyboard, true, false},
        {InputDevice::Mouse, false, false},   {InputDevice::Mouse, true, false},    {InputDevice::Gamepad, false, false},
        {InputDevice::Gamepad, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << static_cast<int>(c.last) << (c.phone ? " on a phone" : " on a desktop"));
        EXPECT_EQ(touchControlsShown(c.last, c.phone), c.shown);
    }
}

// The level's touch controls: a canvas marked as touch controls with a button and a stick.
struct TouchControlsTest : ::testing::Test {
    // The world goes first: its controls tell the input service they are gone as they leave.
    Input input;
    Gui gui{{1000.0f, 500.0f}};
    test::TestWorld world;
    Canvas* canvas = nullptr;
    TouchButton* fire = nullptr;
    TouchStick* stick = nullptr;

    void SetUp() override {
        world.engine().provide(input);
        world.engine().addObserver(input);
        gui.install(world.engine(), input);
        world.scene().beginConstruction();
        SceneObject& root = world.object("TouchControls");
        canvas = &root.add<Canvas>();
        canvas->touchControls = true;
        fire = &world.object("Fire", &root).add<TouchButton>();
        fire->button = "Fire1";
        // Rects are x, y, width and height as fractions of the 1000 by 500 screen: this one covers
        // x 800 to 900 and y 300 to 400, so a finger at (850, 350) is in its middle.
        fire->rect = {0.8f, 0.6f, 0.1f, 0.2f};
        stick = &world.object("Stick", &root).add<TouchStick>();
        stick->rect = {0.0f, 0.5f, 0.4f, 0.5f};
        world.scene().endConstruction();
        world.step();
    }
    ~TouchControlsTest() override {
        // This body runs before the members are destroyed, so the engine has let go of both
        // observers by the time the world is torn down.
        world.engine().removeObserver(gui);
        world.engine().removeObserver(input);
    }
    // A finger held on the fire button and one dragged right on the stick.
    void fingers() {
        input.touchMoved(1, {850.0f, 350.0f});
        // The finger first lands inside the stick's rect and moves only after a step, which gives
        // the stick a starting point to measure the drag of 50 from.
        input.touchMoved(2, {100.0f, 400.0f});
        world.step();
        input.touchMoved(2, {150.0f, 400.0f});
        world.step(2);  // what the stick wrote is read from the next frame on
    }
    void lift() {
        input.touchLifted(1);
        input.touchLifted(2);
        world.step(2);
    }
};

TEST_F(TouchControlsTest, TheyPressOnlyWhileShownAndLetGoWhenAnotherDeviceTakesOver) {
    EXPECT_FALSE(canvas->shown()) << "a desktop starts without them";
    // Moving touches does not by itself bring the controls up here; noteDevice below does that.
    fingers();
    EXPECT_FALSE(input.held("Fire1")) << "hidden controls press nothing";
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    lift();

    input.noteDevice(InputDevice::Touch);
    EXPECT_TRUE(canvas->shown());
    fingers();
    EXPECT_TRUE(input.held("Fire1"));
    EXPECT_GT(input.axisRaw("Horizontal"), 0.1f);

    // The player picks up the pad with the fingers still down: the controls go and let go.
    GamepadFeed pad;
    // One press makes the pad the last device used, and the finger still resting on the button
    // must no longer hold "Fire1".
    pad.button(SDL_CONTROLLER_BUTTON_A, true, input);
    world.step(2);
    EXPECT_FALSE(canvas->shown());
    EXPECT_FALSE(input.held("Fire1"));
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    pad.button(SDL_CONTROLLER_BUTTON_A, false, input);
    lift();
}

TEST_F(TouchControlsTest, OnAPhoneTheyAreThereBeforeAnyTouchAndPlainCanvasesAlways) {
    input.setTouchScreenFirst(true);
    EXPECT_TRUE(canvas->shown());
    canvas->touchControls = false;
    // The keyboard would hide touch controls even on a phone, so staying visible is due to the
    // cleared flag.
    input.noteDevice(InputDevice::Keyboard);
    EXPECT_TRUE(canvas->shown()) << "a canvas that is no touch controls does not care";
}

TEST(GamepadDevice, ASmallStickDriftIsNoSignOfThePad) {
    Input input;
    GamepadFeed pad;
    // SDL axes reach 32767, so this is about 18 % of full travel, and the 30000 below about 92 %.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 6000, input);
    EXPECT_EQ(input.lastDevice(), InputDevice::None);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000, input);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
}

}  // namespace
}  // namespace zf
