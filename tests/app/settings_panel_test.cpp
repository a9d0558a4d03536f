#include "app/settings_panel.h"

#include <gtest/gtest.h>

#include "platform/gui/gui.h"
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
    EXPECT_TRUE(tap("trigger")) << "Fire shows its trigger";
    EXPECT_TRUE(panel.wantsPadButton());
    EXPECT_FALSE(panel.wantsKey()) << "the keyboard is not taken for a pad button";
    panel.padButtonPressed("back");
    EXPECT_TRUE(applied.gamepad.empty()) << "Back gives up";
    harness.step(1);
    ASSERT_TRUE(tap("a")) << "Jump shows its button";
    panel.padButtonPressed("x");
    EXPECT_EQ(applied.gamepad.at("Jump"), "x");
    harness.step(1);
    // Reload had X: it shows none now, and Jump shows X.
    EXPECT_TRUE(tap("-"));
    panel.padButtonPressed("back");
    harness.step(1);
    EXPECT_TRUE(tap("x"));
}

}  // namespace
}  // namespace app
