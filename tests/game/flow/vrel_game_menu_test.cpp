/*
 * Checks the level carousel by what it draws and where its buttons lead. CarouselRig builds a
 * scene that holds just the menu; the tests write cleared flags, set the page or press the
 * pointer, and run a frame. The results are read from the frame's draw commands, the sounds, the
 * log and the engine's scene index. Sounds and logs are cleared just before the action whose
 * traces are counted, so that building the rig adds nothing to the count.
 */
#include "game/flow/vrel_game_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/device/busy_spinner.h"
#include "platform/gui/gui.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::GuiDrawCommand;
using zf::test::GameHarness;

// The carousel alone in an empty scene of the real game, at a chosen screen size.
struct CarouselRig {
    explicit CarouselRig(GameHarness& h, zf::Vec2 screen = {1280.0f, 720.0f}) : harness(h) {
        // The size has to be in place before the menu exists, because the menu keeps the layout it
        // got at creation.
        h.runtime().gui().setScreenSize(screen);
        zf::Scene& s = h.emptyScene("menu", 0);
        s.beginConstruction();
        zf::SceneObject& o = s.createObject("Carousel");
        menu = &o.add<VrelGameMenu>();
        o.add<zf::AudioSource>();
        menu->GameLevel1 = {"pic1"};
        menu->Gamelevel2 = {"pic2"};
        menu->Gamelevel3 = {"pic3"};
        // Page n draws LevelLocked(n + 1) while it is closed: page 1 shows lock2 and page 5 shows
        // lock6. Page 0 has no lock picture.
        menu->LevelLocked2 = {"lock2"};
        menu->LevelLocked3 = {"lock3"};
        menu->LevelLocked4 = {"lock4"};
        menu->LevelLocked5 = {"lock5"};
        menu->LevelLocked6 = {"lock6"};
        menu->skins = {"menu_skin"};
        menu->buttonClick = h.engine().get<zf::AudioClipLibrary>().find("click");
        s.endConstruction();
        h.step();
    }

    const std::vector<GuiDrawCommand>& drawn() { return harness.runtime().gui().drawCommands(); }
    std::vector<std::string> textures() {
        std::vector<std::string> out;
        for (const auto& c : drawn())
            if (c.kind == GuiDrawCommand::Kind::Texture) out.push_back(c.texture.name);
        return out;
    }
    std::vector<int> buttonStyles() {
        std::vector<int> out;
        for (const auto& c : drawn())
            if (c.kind == GuiDrawCommand::Kind::Button) out.push_back(c.style);
        return out;
    }
    // Presses the middle of a rectangle, whose z and w are its width and height: {100, 50, 40, 20}
    // is pressed at (120, 60).
    void tap(zf::Vec4 r) {
        harness.input().pressPointer({r.x + r.z / 2, r.y + r.w / 2});
        harness.step();
    }
    // Writes the page number straight into the menu instead of going through next and back, then
    // runs one frame to have that page drawn.
    void showPage(int page) {
        menu->counter = page;
        harness.step();
    }

    GameHarness& harness;
    VrelGameMenu* menu{};
};

constexpr int kHome = VrelGameMenu::kHomeStyle, kNext = VrelGameMenu::kNextStyle, kPlay = VrelGameMenu::kPlayStyle,
              kBack = VrelGameMenu::kBackStyle;

// Page n from 1 to 5 opens by the flag of level n alone, without regard to the pages before it, so
// level 3 opens page 3 while pages 1 and 2 stay locked. A locked page is told by its lock picture
// and its missing play button.
TEST(VrelGameMenu, PagesFollowTheirOwnFlags) {
    struct Case {
        const char* what;
        std::vector<int> clearedLevels;
        int page;
        std::vector<std::string> textures;
        std::vector<int> styles;
    };
    const std::vector<Case> cases{
        {"fresh install, page 0", {}, 0, {"pic1"}, {kHome, kPlay, kNext}},
        {"fresh install, page 1 locked", {}, 1, {"lock2"}, {kHome, kNext, kBack}},
        {"fresh install, page 5 locked", {}, 5, {"lock6"}, {kHome, kBack}},
        {"level 1 cleared opens page 1", {1}, 1, {"pic2"}, {kHome, kPlay, kNext, kBack}},
        {"level 3 alone: page 1 stays locked", {3}, 1, {"lock2"}, {kHome, kNext, kBack}},
        {"level 3 alone: page 2 stays locked", {3}, 2, {"lock3"}, {kHome, kNext, kBack}},
        {"level 3 alone opens page 3, no picture", {3}, 3, {}, {kHome, kPlay, kNext, kBack}},
        {"level 4 opens page 4, no picture", {4}, 4, {}, {kHome, kPlay, kNext, kBack}},
        {"level 5 opens page 5, no picture", {5}, 5, {}, {kHome, kPlay, kBack}},
        {"capital True opens nothing", {}, 1, {"lock2"}, {kHome, kNext, kBack}},
    };
    for (const Case& c : cases) {
        GameHarness h;
        for (int level : c.clearedLevels) h.prefs().setString("level" + std::to_string(level) + "cleared", "true");
        // The start of the case's text selects this write, so keep the word capital there when
        // rewording it. The value differs from true just in its first letter and must not open the
        // page.
        if (std::string(c.what).starts_with("capital")) h.prefs().setString("level1cleared", "True");
        CarouselRig rig(h);
        rig.showPage(c.page);
        EXPECT_EQ(rig.textures(), c.textures) << c.what;
        EXPECT_EQ(rig.buttonStyles(), c.styles) << c.what;
    }
}

TEST(VrelGameMenu, PlayLoadsThePageSceneWithItsClickAndSpinner) {
    struct Case {
        int page;
        int scene;
        bool click;
        bool spinner;
    };
    // Page and scene numbers do not keep step: page 2 leads to scene 3, page 3 to 5, and pages 4
    // and 5 both to 6.
    const std::vector<Case> cases{{0, 1, true, true},  {1, 2, false, true}, {2, 3, false, true},
                                  {3, 5, false, true}, {4, 6, false, false}, {5, 6, true, false}};
    for (const Case& c : cases) {
        GameHarness h;
        for (int level = 1; level <= 5; ++level) h.prefs().setString("level" + std::to_string(level) + "cleared", "true");
        CarouselRig rig(h);
        rig.showPage(c.page);
        h.sounds().clear();
        rig.tap(rig.menu->layout().play);
        EXPECT_EQ(h.engine().sceneIndex(), c.scene) << "page " << c.page;
        EXPECT_EQ(h.sounds().count("click"), c.click ? 1 : 0) << "page " << c.page;
        // The spinner stops again with the scene change; it counts its starts.
        EXPECT_EQ(h.runtime().busySpinner().starts(), c.spinner ? 1 : 0) << "page " << c.page;
    }
}

TEST(VrelGameMenu, NextAndBackStepThroughThePagesAndStopAtTheEnds) {
    GameHarness h;
    CarouselRig rig(h);
    const auto layout = rig.menu->layout();
    h.sounds().clear();
    rig.tap(layout.next);
    EXPECT_EQ(rig.menu->counter, 1);
    // A press on next takes effect in the same pass: back is drawn at once, page 0's content still.
    EXPECT_EQ(rig.buttonStyles(), (std::vector<int>{kHome, kPlay, kNext, kBack}));
    EXPECT_EQ(rig.textures(), std::vector<std::string>{"pic1"});
    h.step();
    EXPECT_EQ(rig.textures(), std::vector<std::string>{"lock2"});
    // The counter is already 1, so four of these taps move it on to 5 and the other six land where
    // no button is drawn. Going back, five taps count and five do not, which gives 5 + 5 = 10
    // clicks.
    for (int i = 0; i < 10; ++i) rig.tap(layout.next);
    EXPECT_EQ(rig.menu->counter, 5) << "there is no next button on the last page";
    for (int i = 0; i < 10; ++i) rig.tap(layout.back);
    EXPECT_EQ(rig.menu->counter, 0) << "there is no back button on the first page";
    EXPECT_EQ(h.sounds().count("click"), 10) << "five steps each way, one click each";
}

TEST(VrelGameMenu, HomeClicksAndGoesToTheMainMenu) {
    GameHarness h;
    CarouselRig rig(h);
    rig.showPage(3);
    h.sounds().clear();
    rig.tap(rig.menu->layout().home);
    EXPECT_EQ(h.engine().sceneIndex(), 0);
    EXPECT_EQ(h.sounds().count("click"), 1);
}

TEST(VrelGameMenu, TheLayoutIsFixedAtCreationAndHomeFollowsTheWidth) {
    GameHarness h;
    CarouselRig narrow(h, {960.0f, 720.0f});
    const auto before = narrow.menu->layout();
    EXPECT_FLOAT_EQ(before.home.y, 0.007f * 960.0f);
    EXPECT_FLOAT_EQ(before.picture.z, 0.58f * 960.0f);
    h.runtime().gui().setScreenSize({1560.0f, 720.0f});
    h.step();
    EXPECT_EQ(narrow.menu->layout().home, before.home);
    EXPECT_EQ(narrow.menu->SW, 960.0f);
    for (const auto& c : narrow.drawn()) {
        if (c.kind == GuiDrawCommand::Kind::Button && c.style == kNext) {
            EXPECT_EQ(c.rect, before.next);
        }
    }

    // The earlier layout is a copy, so it can still be compared after a second rig has built its
    // own scene.
    CarouselRig wide(h, {1560.0f, 720.0f});
    EXPECT_GT(wide.menu->layout().home.y, before.home.y) << "a wider screen of the same height puts home lower";
    EXPECT_FLOAT_EQ(wide.menu->layout().home.w, before.home.w);
}

TEST(VrelGameMenu, PageOneShownUnlockedLogsOnEveryPass) {
    GameHarness h;
    h.prefs().setString("level1cleared", "true");
    CarouselRig rig(h);
    h.logs().clear();
    rig.showPage(1);
    EXPECT_EQ(h.logs().count("1cleared"), 2) << "a layout and a draw pass each frame";
    // Page 2 adds no line, so the count stays at the 2 from the single frame on page 1.
    rig.showPage(2);
    EXPECT_EQ(h.logs().count("1cleared"), 2);
}

TEST(VrelGameMenu, AFlagWrittenWhileShowingCountsFromTheNextPass) {
    GameHarness h;
    CarouselRig rig(h);
    rig.showPage(2);
    EXPECT_EQ(rig.textures(), std::vector<std::string>{"lock3"});
    // The menu reads the flag again while it runs, so the open page changes within one frame and
    // needs no new menu.
    h.prefs().setString("level2cleared", "true");
    h.step();
    EXPECT_EQ(rig.textures(), std::vector<std::string>{"pic3"});
}

}  // namespace
}  // namespace game
