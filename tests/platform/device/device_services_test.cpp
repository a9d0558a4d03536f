/*
 * Checks the busy spinner, the background scene loader and the share sheet. The first two share a
 * fixture in which one engine drives input, gui, spinner and loader, and CountingSource supplies
 * the scenes. Requests to load are only noted when made and take effect during a world step, so
 * the tests look at the state before and after stepping. The share sheet needs no engine and is
 * tested alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.h"
#include "platform/device/background_scene_loader.h"
#include "platform/device/busy_spinner.h"
#include "platform/device/share_sheet.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_world.h"

namespace zf {
namespace {

// Scenes made on demand; index 9 cannot be built.
class CountingSource : public SceneSource {
public:
    std::unique_ptr<Scene> load(Engine& engine, int buildIndex) override {
        // Counted before the failure below, so an attempt at a broken scene counts as well.
        ++loads;
        if (buildIndex == 9) throw std::runtime_error("scene 9 is broken");
        return std::make_unique<Scene>(engine, "scene" + std::to_string(buildIndex), buildIndex);
    }
    int sceneCount() const override { return 10; }
    std::optional<int> indexOf(const std::string&) const override { return std::nullopt; }
    int loads = 0;
};

class DeviceServicesTest : public ::testing::Test {
protected:
    // The gui is installed with the input and the spinner with the gui, so each comes after the
    // service it is given.
    void SetUp() override {
        world.engine().setSceneSource(&source);
        world.engine().addObserver(input);
        gui.install(world.engine(), input);
        spinner.install(world.engine(), gui);
        loader.install(world.engine());
    }
    int spinnerCommands() const {
        int n = 0;
        // The comparison adds 1 for a spinner command and 0 for anything else.
        for (const auto& c : gui.drawCommands()) n += c.kind == GuiDrawCommand::Kind::Spinner;
        return n;
    }

    test::TestWorld world;
    CountingSource source;
    Input input;
    Gui gui{{1000.0f, 500.0f}};
    BusySpinner spinner;
    BackgroundSceneLoader loader;
};

TEST_F(DeviceServicesTest, TheSpinnerDrawsOverEverythingUntilTheSceneChanges) {
    // Gives the frame another thing to draw, so that the spinner being last in the list proves
    // something.
    struct Drawer : ComponentOf<Drawer> {
        static const char* className() { return "Drawer"; }
        static void describe(ClassBuilder<Drawer>&) {}
        void onGuiPass() override { engine().get<Gui>().button({0, 0, 50, 50}, "x"); }
    };
    world.object("drawer").add<Drawer>();
    world.step();
    EXPECT_EQ(spinnerCommands(), 0);
    spinner.start();
    world.step(3);
    // One command after three frames: the list holds the latest frame only and does not grow.
    ASSERT_EQ(spinnerCommands(), 1);
    EXPECT_EQ(gui.drawCommands().back().kind, GuiDrawCommand::Kind::Spinner) << "drawn last, over everything";
    const Vec4 large = gui.drawCommands().back().rect;
    spinner.setStyle(BusySpinner::Style::Small);
    world.step();
    EXPECT_LT(gui.drawCommands().back().rect.z, large.z);
    world.engine().requestLoad(3);
    world.step();
    EXPECT_FALSE(spinner.running());
    // The frame that changed the scene may already have drawn the spinner, so the list is checked
    // one frame later.
    world.step();
    EXPECT_EQ(spinnerCommands(), 0);
}

TEST_F(DeviceServicesTest, ABackgroundLoadSwitchesBetweenFramesAndKeepsTheSceneOnFailure) {
    // Kept only to compare addresses; it must not be dereferenced once the scene has been
    // replaced.
    const Scene* first = world.engine().scene();
    loader.load(4);
    EXPECT_EQ(world.engine().scene(), first) << "nothing happens before the frame ends";
    world.step();
    EXPECT_EQ(world.engine().sceneIndex(), 4);
    EXPECT_EQ(loader.pending(), std::nullopt);

    // Capturing starts after the successful load, so the one error belongs to scene 9.
    test::LogCapture logs;
    loader.load(9);
    world.step();
    EXPECT_EQ(world.engine().sceneIndex(), 4) << "a scene that cannot be built leaves the running one";
    ASSERT_EQ(logs.errors().size(), 1u);

    loader.load(5);
    loader.load(6);
    const int before = source.loads;
    world.step();
    EXPECT_EQ(world.engine().sceneIndex(), 6) << "the later request wins";
    // Only one more scene was built, so request 5 was replaced before any work was done for it.
    EXPECT_EQ(source.loads, before + 1);
}

TEST(ShareSheet, KeepsAndLogsEveryRequestAndShowsItWhenItCan) {
    ShareSheet sheet;
    test::LogCapture logs;
    // With no presenter set, the request is still kept and logged.
    sheet.share({"https://store.test/game", "(Play Game)Zombie FPS", "Share Game"});
    ASSERT_EQ(sheet.requests().size(), 1u);
    ASSERT_EQ(logs.debugLines().size(), 1u);
    EXPECT_NE(logs.debugLines()[0].find("https://store.test/game"), std::string::npos);
    std::vector<std::string> shown;
    sheet.setPresenter([&](const ShareRequest& r) { shown.push_back(r.subject); });
    sheet.share({"b", "subject b", "Choose Action"});
    // The presenter gets requests made after it was set; the earlier one is not shown again.
    EXPECT_EQ(shown, std::vector<std::string>{"subject b"});
    EXPECT_EQ(sheet.requests().size(), 2u);
}

}  // namespace
}  // namespace zf
