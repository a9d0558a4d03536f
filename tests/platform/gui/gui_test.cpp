/*
 * Checks two kinds of button: Button components on a canvas, bound by name to an operation of
 * Target, and immediate buttons that a component draws in onGuiPass. A press is put into the input
 * and reaches the buttons during the next world step. The screen is 1000 by 500 pixels; canvas
 * buttons take their rectangles as fractions of it, immediate ones in pixels.
 */
#include "platform/gui/gui.h"

#include <gtest/gtest.h>

#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/input/input.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

class Target : public ComponentOf<Target> {
public:
    static constexpr const char* kClassName = "Target";
    // Buttons refer to these registered names. Go takes nothing, while Pick receives the button's
    // argument.
    static void describe(ClassBuilder<Target>& b) { b.operation("Go", &Target::Go).operation("Pick", &Target::Pick); }
    int goes = 0;
    // -1 means that no button has called Pick.
    int picked = -1;
    void Go() { ++goes; }
    void Pick(int i) { picked = i; }
};

// Three buttons over one another: two on a low canvas, one on a high canvas.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine().addObserver(input);
        gui.install(world.engine(), input);
        target = &world.object("target").add<Target>();
        low = &world.object("low");
        low->add<Canvas>().sortOrder = 1;
        high = &world.object("high");
        high->add<Canvas>().sortOrder = 5;
    }
    // Makes a button under the given canvas and binds it to the target. The order of calls
    // matters: of two overlapping buttons on one canvas, the later is on top.
    Button& button(SceneObject& canvas, const std::string& name, Vec4 rect, std::string op, int arg = 0) {
        auto& b = world.object(name, &canvas).add<Button>();
        b.target = target;
        b.operation = std::move(op);
        b.argument = arg;
        b.rect = rect;
        return b;
    }
    void tap(Vec2 pixels) {
        input.pressPointer(pixels);
        // The press does nothing by itself; this step hands it to the gui.
        world.step();
    }

    test::TestWorld world;
    Input input;
    Gui gui{{1000.0f, 500.0f}};
    Target* target{};
    SceneObject *low{}, *high{};
};

TEST_F(GuiTest, ATapPressesTheTopmostLiveButtonUnderIt) {
    button(*low, "a", {0.0f, 0.0f, 0.5f, 0.5f}, "Pick", 1);
    button(*low, "b", {0.0f, 0.0f, 0.5f, 0.5f}, "Pick", 2);  // later on the same canvas: on top
    button(*high, "c", {0.4f, 0.4f, 0.2f, 0.2f}, "Pick", 3);
    struct Case {
        Vec2 pixels;
        int picked;
    };
    // {450, 225} is (0.45, 0.45) of the screen, inside all three buttons, and c wins because its
    // canvas sorts at 5 against 1. {550, 275} is (0.55, 0.55), inside c alone, which spans 0.4 to
    // 0.6. {100, 100} is (0.1, 0.2), where b lies over a, and {900, 100} hits nothing.
    const std::vector<Case> cases{{{100, 100}, 2}, {{450, 225}, 3}, {{550, 275}, 3}, {{900, 100}, -1}};
    for (const Case& c : cases) {
        // Reset each time, so a miss is not mistaken for the result of the case before.
        target->picked = -1;
        tap(c.pixels);
        EXPECT_EQ(target->picked, c.picked) << c.pixels.x << "," << c.pixels.y;
    }
    high->setActive(false);
    tap({450, 225});
    EXPECT_EQ(target->picked, 2) << "an inactive canvas's buttons are not pressed";
}

TEST_F(GuiTest, EachPressTakenByAButtonClicksOnceAndAMissDoesNot) {
    button(*low, "a", {0.0f, 0.0f, 0.5f, 0.5f}, "Go");
    int clicks = 0;
    gui.setPressFeedback([&] { ++clicks; });
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
    tap({900, 400});
    EXPECT_EQ(clicks, 1) << "nothing pressed, nothing heard";
    low->get<Canvas>()->touchControls = true;  // put away on a desktop
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target->goes, 1) << "controls put away are not pressed";
}

TEST_F(GuiTest, ABrokenBindingIsReportedAndPressesNothing) {
    test::LogCapture logs;
    auto& b = button(*low, "broken", {0, 0, 1, 1}, "Explode");
    // Target registers no "Explode", and this is reported in a plain frame before anyone presses
    // the button.
    world.step();
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("Explode"), std::string::npos);
    EXPECT_FALSE(b.press());
    EXPECT_EQ(target->goes, 0);
}

TEST_F(GuiTest, ImmediateButtonsAnswerInTheDrawPassOfTheFrameOfThePress) {
    struct Menu : ComponentOf<Menu> {
        static const char* className() { return "Menu"; }
        static void describe(ClassBuilder<Menu>&) {}
        int clicks = 0;
        void onGuiPass() override {
            Gui& g = engine().get<Gui>();
            g.setSkin({"menuSkin"});
            if (g.button({10, 10, 100, 40}, "Play")) ++clicks;
        }
    };
    auto& menu = world.object("menu").add<Menu>();
    // A frame without a press draws the button but must not count as a click.
    world.step();
    EXPECT_EQ(menu.clicks, 0);
    // onGuiPass runs in both passes of the frame, yet the button is drawn only once.
    ASSERT_EQ(gui.drawCommands().size(), 1u);
    EXPECT_EQ(gui.drawCommands()[0].skin, "menuSkin");
    // Inside the button, which covers 10 to 110 across and 10 to 50 down.
    tap({50, 30});
    EXPECT_EQ(menu.clicks, 1) << "once a frame, although there are two passes";
    // The press belongs to one frame and must not click again in the next.
    world.step();
    EXPECT_EQ(menu.clicks, 1);
}

}  // namespace
}  // namespace zf
