#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_skin.h"
#include "platform/input/input.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// Runs whatever the test gives it in every GUI pass.
class Pass : public ComponentOf<Pass> {
public:
    static const char* className() { return "Pass"; }
    static void describe(ClassBuilder<Pass>&) {}
    std::function<void(Gui&)> body;
    void onGuiPass() override {
        if (body) body(engine().get<Gui>());
    }
};

class Tapper : public ComponentOf<Tapper> {
public:
    static const char* className() { return "Tapper"; }
    static void describe(ClassBuilder<Tapper>& b) { b.operation("Go", &Tapper::Go); }
    int goes = 0;
    void Go() { ++goes; }
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine().addObserver(input);
        gui.install(world.engine(), input);
        GuiSkin skin;
        skin.name = "menu";
        skin.customStyles[7] = {{"home"}, {"home_hover"}, {"home_pressed"}};
        skin.customStyles[8] = {{"next"}, {}, {}};
        gui.addSkin(skin);
        pass = &world.object("pass").add<Pass>();
    }
    void tap(Vec2 at) {
        input.pressPointer(at);
        world.step();
    }
    std::string pictureOf(std::size_t command) const { return gui.drawCommands().at(command).texture.name; }

    test::TestWorld world;
    Input input;
    Gui gui{{1000.0f, 500.0f}};
    Pass* pass{};
};

TEST_F(ImmediateGuiTest, AStyledButtonShowsThePictureOfItsState) {
    pass->body = [](Gui& g) {
        g.setSkin({"menu"});
        g.button({0, 0, 100, 100}, "", 7);
        g.button({200, 0, 100, 100}, "", 8);
        g.button({400, 0, 100, 100}, "", 3);  // the skin has no style 3
    };
    world.step();
    EXPECT_EQ(pictureOf(0), "home");
    EXPECT_EQ(pictureOf(1), "next");
    EXPECT_EQ(pictureOf(2), "") << "an unknown style draws a plain button";
    EXPECT_EQ(gui.drawCommands()[0].style, 7);

    input.movePointer({50, 50});
    world.step();
    EXPECT_EQ(pictureOf(0), "home_hover");
    input.setHeld("Mouse0", true);
    world.step();
    EXPECT_EQ(pictureOf(0), "home_pressed");
    input.setHeld("Mouse0", false);
    input.movePointer({250, 50});
    tap({250, 50});
    EXPECT_EQ(pictureOf(0), "home");
    EXPECT_EQ(pictureOf(1), "next") << "a state without a picture shows the normal one";
}

TEST_F(ImmediateGuiTest, APressIsSeenByOneButtonInOnePass) {
    int first = 0, second = 0, passes = 0;
    pass->body = [&](Gui& g) {
        ++passes;
        if (g.button({0, 0, 100, 100}, "A")) ++first;
        if (g.button({50, 50, 100, 100}, "B")) ++second;  // overlaps A
    };
    tap({75, 75});
    EXPECT_EQ(passes, 2) << "layout and draw";
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the press was taken by the first button that held it";
    tap({125, 125});
    EXPECT_EQ(second, 1);
    // Two presses in one frame reach two buttons.
    input.pressPointer({10, 10});
    input.pressPointer({140, 140});
    world.step();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(ImmediateGuiTest, ARetainedButtonUnderThePressTakesIt) {
    auto& canvas = world.object("canvas");
    canvas.add<Canvas>();
    auto& target = world.object("target").add<Tapper>();
    auto& b = world.object("retained", &canvas).add<Button>();
    b.target = &target;
    b.operation = "Go";
    b.rect = {0.0f, 0.0f, 0.1f, 0.2f};  // 100 x 100 pixels
    int immediate = 0;
    pass->body = [&](Gui& g) {
        if (g.button({0, 0, 100, 100}, "under")) ++immediate;
    };
    tap({50, 50});
    EXPECT_EQ(target.goes, 1);
    EXPECT_EQ(immediate, 0);
}

TEST_F(ImmediateGuiTest, TexturesAreDrawnStretchedIntoTheirRectangle) {
    pass->body = [](Gui& g) { g.drawTexture({10, 20, 300, 40}, {"level1_picture"}); };
    world.step();
    ASSERT_EQ(gui.drawCommands().size(), 1u);
    EXPECT_EQ(gui.drawCommands()[0].kind, GuiDrawCommand::Kind::Texture);
    EXPECT_EQ(gui.drawCommands()[0].rect, Vec4(10, 20, 300, 40));
    EXPECT_EQ(pictureOf(0), "level1_picture");
}

TEST(GuiSkin, BadSkinFilesNameWhereAndWhat) {
    test::TempDir dir;
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {R"({"customStyles": {"seven": {"normal": "a"}}})", "/customStyles/seven"},
        {R"({"customStyles": {"7": {"normal": 3}}})", "/customStyles/7/normal"},
        {R"({"customStyles": {"7": {"hovered": "a"}}})", "/customStyles/7/hovered"},
        {R"({"styles": {}})", "/styles"},
        {R"({"customStyles": )", "line 1, column 18: JSON syntax error"},
        {R"({"customStyles": {}, "customStyles": {}})", "/customStyles: duplicate key"},
    };
    for (const Case& c : cases) {
        const auto file = dir / "broken_skin.json";
        std::ofstream(file) << c.text;
        try {
            GuiSkin::readFile(file);
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("broken_skin.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.where), std::string::npos) << what;
        }
    }
    std::ofstream(dir / "good.json") << R"({"customStyles": {"9": {"normal": "play", "pressed": "play_down"}}})";
    GuiSkin good = GuiSkin::readFile(dir / "good.json");
    EXPECT_EQ(good.name, "good");
    ASSERT_NE(good.customStyle(9), nullptr);
    EXPECT_EQ(good.customStyle(9)->pressed.name, "play_down");
    EXPECT_EQ(good.customStyle(7), nullptr);
}

TEST(TextureLibrary, ABrokenPictureIsLoggedAndSkipped) {
    test::TempDir dir;
    std::ofstream(dir / "broken.png") << "not a png";
    test::LogCapture logs;
    TextureLibrary lib;
    EXPECT_EQ(lib.loadFolder(dir.path()), 0);
    EXPECT_FALSE(lib.contains("broken"));
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("broken.png"), std::string::npos);
}

}  // namespace
}  // namespace zf
