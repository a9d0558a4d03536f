#include "app/settings_panel.h"

#include <gtest/gtest.h>

#include "game/flow/game_play.h"
#include "game/flow/vrel_game_menu.h"
#include "platform/adsdk/ad_screen_view.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen_element.h"
#include "platform/gui/text_label.h"
#include "platform/input/input.h"
#include "tests/support/game/game_harness.h"

namespace app {
namespace {

// The panel on the main menu, pressed as a player would: each tap lands on the next frame.
class SettingsPanelTest : public ::testing::Test {
protected:
    SettingsPanelTest() : panel(harness.runtime().gui(), Settings{}, [this](const Settings& s) {
        applied = s;
        ++changes;
    }) {
        harness.load(0);
        harness.engine().addObserver(panel);
        harness.step(1);
    }
    ~SettingsPanelTest() override { harness.engine().removeObserver(panel); }

    // Taps the drawn button with this caption (the n-th one with it).
    bool tap(const std::string& caption, int nth = 0) {
        for (const zf::GuiDrawCommand& c : harness.runtime().gui().drawCommands()) {
            if (c.kind != zf::GuiDrawCommand::Kind::Button || c.text != caption || nth-- > 0) continue;
            harness.input().pressPointer({c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2});
            harness.step(1);
            harness.step(1);  // drawn again with the new state
            return true;
        }
        return false;
    }

    // The drawn button with this caption, if any.
    const zf::GuiDrawCommand* drawn(const std::string& caption) {
        for (const zf::GuiDrawCommand& c : harness.runtime().gui().drawCommands())
            if (c.kind == zf::GuiDrawCommand::Kind::Button && c.text == caption) return &c;
        return nullptr;
    }

    // The open panel's backdrop on each of its pages (main, keys, pad), in pixels; leaves the pad page open.
    std::vector<zf::Vec4> backdropsOfEveryPage() {
        std::vector<zf::Vec4> out;
        const auto backdrop = [&] {
            for (const zf::GuiDrawCommand& c : harness.runtime().gui().drawCommands())
                if (c.kind == zf::GuiDrawCommand::Kind::Texture && c.texture.name.empty()) return c.rect;
            ADD_FAILURE() << "no backdrop drawn";
            return zf::Vec4{};
        };
        EXPECT_TRUE(tap("Settings"));
        out.push_back(backdrop());
        EXPECT_TRUE(tap("Keys"));
        out.push_back(backdrop());
        EXPECT_TRUE(tap("Back"));
        EXPECT_TRUE(tap("Buttons"));
        out.push_back(backdrop());
        return out;
    }

    zf::test::GameHarness harness;
    Settings applied;
    int changes = 0;
    SettingsPanel panel;
};

TEST_F(SettingsPanelTest, TheMenuOffersItAndItsRowsChangeTheSettingsAtOnce) {
    ASSERT_TRUE(tap("Settings"));
    ASSERT_TRUE(panel.isOpen());
    EXPECT_TRUE(tap("On")) << "vsync is the only row that shows On";
    EXPECT_FALSE(applied.vsync);
    EXPECT_TRUE(tap("+", 2)) << "volume +: already full";
    EXPECT_EQ(changes, 1) << "a change that changes nothing is not applied";
    EXPECT_TRUE(tap("-", 2));
    EXPECT_FLOAT_EQ(applied.masterVolume, 0.9f);
    // Render scale: Auto, then + goes to the lowest fixed scale, and past the top back to Auto.
    EXPECT_TRUE(tap("+", 3));
    EXPECT_FALSE(applied.autoRenderScale);
    EXPECT_FLOAT_EQ(applied.renderScale, 0.5f);
    EXPECT_TRUE(tap("Done"));
    EXPECT_FALSE(panel.isOpen());
}

TEST_F(SettingsPanelTest, AKeyIsBoundByPressingItsButtonThenTheKey) {
    ASSERT_TRUE(tap("Settings"));
    ASSERT_TRUE(tap("Keys"));
    ASSERT_TRUE(tap("Space")) << "Jump shows its key";
    EXPECT_TRUE(panel.wantsKey());
    panel.keyPressed("Escape");
    EXPECT_FALSE(panel.wantsKey());
    EXPECT_TRUE(applied.keys.empty()) << "Escape gives up";
    harness.step(1);
    ASSERT_TRUE(tap("Space"));
    panel.keyPressed("F");
    EXPECT_EQ(applied.keys.at("Jump"), "F");
    harness.step(1);
    EXPECT_TRUE(tap("F")) << "the page shows the new key";
}

TEST_F(SettingsPanelTest, APadButtonIsBoundByPressingItsButtonThenThePadButton) {
    ASSERT_TRUE(tap("Settings"));
    ASSERT_TRUE(tap("Buttons"));
    // Named as printed on a pad; fire and aim each by its own trigger.
    for (const char* shown : {"Left trigger", "Left shoulder", "Right stick press", "Y"})
        EXPECT_NE(drawn(shown), nullptr) << shown;
    EXPECT_TRUE(tap("Right trigger")) << "Fire shows its trigger";
    EXPECT_TRUE(panel.wantsPadButton());
    EXPECT_FALSE(panel.wantsKey()) << "the keyboard is not taken for a pad button";
    panel.padButtonPressed("back");
    EXPECT_TRUE(applied.gamepad.empty()) << "Back gives up";
    harness.step(1);
    ASSERT_TRUE(tap("A")) << "Jump shows its button";
    panel.padButtonPressed("x");
    EXPECT_EQ(applied.gamepad.at("Jump"), "x");
    harness.step(1);
    // Reload had X: it shows none now, and Jump shows X.
    EXPECT_TRUE(tap("-"));
    panel.padButtonPressed("back");
    harness.step(1);
    EXPECT_TRUE(tap("X"));
}

bool overlap(zf::Vec4 a, zf::Vec4 b) { return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w; }

// The carousel's back arrow (pages after the first) once sat over the opener.
TEST_F(SettingsPanelTest, TheOpenerIsClearOfTheCarouselOnEveryPage) {
    for (int page = 0; page <= game::VrelGameMenu::kLastPage; ++page) {
        const zf::GuiDrawCommand* opener = drawn("Settings");
        ASSERT_NE(opener, nullptr) << "page " << page;
        const zf::Vec4 mine = opener->rect;
        const zf::GuiDrawCommand* next = nullptr;
        for (const zf::GuiDrawCommand& c : harness.runtime().gui().drawCommands()) {
            if (c.kind == zf::GuiDrawCommand::Kind::Button && c.style == game::VrelGameMenu::kNextStyle) next = &c;
            if (c.kind == zf::GuiDrawCommand::Kind::Button && c.text != "Settings") {
                EXPECT_FALSE(overlap(mine, c.rect)) << "page " << page << ", button style " << c.style;
            }
        }
        if (!next) break;
        harness.input().pressPointer({next->rect.x + next->rect.z / 2, next->rect.y + next->rect.w / 2});
        harness.step(1);
        harness.step(1);
    }
}

// The text lines on the screen now: the active labels of canvases that are showing.
std::vector<std::pair<std::string, zf::Vec4>> shownLabels(zf::Engine& engine, zf::Vec2 screen) {
    std::vector<std::pair<std::string, zf::Vec4>> out;
    for (zf::SceneObject* o : engine.scene()->objects()) {
        const auto* label = o->get<zf::TextLabel>();
        if (!label || !o->activeInScene() || zf::onHiddenCanvas(*o)) continue;
        out.emplace_back(o->name(), zf::ScreenRect{label->rect}.pixels(screen));
    }
    return out;
}

// The panel once ran from the menu's title down over its hint line, and in a level its first row
// lay on the key line under the objective.
TEST_F(SettingsPanelTest, EveryPageIsClearOfTheTextOnTheScreen) {
    zf::Gui& gui = harness.runtime().gui();
    struct Case {
        const char* name;
        int scene;
    };
    for (const Case c : {Case{"the menu", 0}, Case{"a paused level", 2}}) {
        SCOPED_TRACE(c.name);
        if (c.scene != 0) {
            harness.load(c.scene);
            harness.step(1);
            game::GamePlay::isPause = true;
            harness.step(2);
        }
        const auto labels = shownLabels(harness.engine(), gui.screenSize());
        ASSERT_FALSE(labels.empty());
        for (const zf::Vec4& panelRect : backdropsOfEveryPage())
            for (const auto& [name, rect] : labels) EXPECT_FALSE(overlap(panelRect, rect)) << name;
        ASSERT_TRUE(tap("Back"));
        ASSERT_TRUE(tap("Done"));
    }
}

// A full-screen ad covers the whole screen: nothing of the panel is drawn over it, and the
// panel is as it was once the ad goes.
TEST_F(SettingsPanelTest, AFullScreenAdCoversThePanel) {
    auto* ads = harness.engine().find<zf::adsdk::AdSimulator>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(tap("Settings"));
    ASSERT_NE(drawn("Done"), nullptr);
    ASSERT_TRUE(ads->openFullScreen({zf::adsdk::AdNetwork::Korvo, zf::adsdk::AdKind::Interstitial, "video"}, [] {}));
    harness.step(1);
    EXPECT_EQ(drawn("Done"), nullptr);
    EXPECT_EQ(drawn("Settings"), nullptr);
    ads->closeFullScreen();
    harness.step(1);
    EXPECT_NE(drawn("Done"), nullptr);
    EXPECT_TRUE(panel.isOpen());
}

// A notice (the share text copied) is drawn before the banners and the settings panel: it once
// lay under the bottom banner and the opener, which hid its start.
TEST_F(SettingsPanelTest, ANoticeIsClearOfTheBannersAndTheMenusButtons) {
    zf::Gui& gui = harness.runtime().gui();
    const std::vector<zf::adsdk::BannerState> banners{{zf::adsdk::AdNetwork::Korvo, "bottom", 0.0f, true},
                                                      {zf::adsdk::AdNetwork::Audience, "top", 0.0f, false},
                                                      {zf::adsdk::AdNetwork::Audience, "custom", 100.0f, false}};
    gui.showNotice("Choose Action: (Play Game)Zombie FPS (copied)");
    // Page 0, then page 1 (both arrows): every button and banner against the notice.
    for (int page = 0; page < 2; ++page) {
        harness.step(1);
        const std::size_t before = gui.drawCommands().size();
        zf::adsdk::AdScreenView::draw(gui, std::nullopt, banners, false);
        const std::vector<zf::GuiDrawCommand>& all = gui.drawCommands();
        const zf::GuiDrawCommand* notice = nullptr;
        const zf::GuiDrawCommand* next = nullptr;
        for (const zf::GuiDrawCommand& c : all) {
            if (c.kind == zf::GuiDrawCommand::Kind::Notice) notice = &c;
            if (c.kind == zf::GuiDrawCommand::Kind::Button && c.style == game::VrelGameMenu::kNextStyle) next = &c;
        }
        ASSERT_NE(notice, nullptr) << "page " << page;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].kind != zf::GuiDrawCommand::Kind::Button && i < before) continue;
            EXPECT_FALSE(overlap(notice->rect, all[i].rect))
                << "page " << page << ", \"" << all[i].text << "\" style " << all[i].style;
        }
        ASSERT_NE(next, nullptr);
        harness.input().pressPointer({next->rect.x + next->rect.z / 2, next->rect.y + next->rect.w / 2});
        harness.step(1);
    }
}

}  // namespace
}  // namespace app
