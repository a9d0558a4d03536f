/*
 * Tests the arena's screen drawing and cursor handling. The sight's placement is checked as a
 * plain calculation on a table, and the rest runs a scene holding a lone GUICtrl, whose draw
 * commands, scene change and cursor lock are read after stepping.
 */
#include "game/arena/gui_ctrl.h"

#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "tests/game/arena/arena_rig.h"

namespace game {
namespace {

using zf::test::GameHarness;

TEST(GUICtrlSight, IsCentredOnWholeNumberHalvesOfTheScreen) {
    struct Case {
        zf::Vec2 screen;
        float texture;
        float size;
        zf::Vec4 rect;
    };
    // The screen is halved to a whole number, but the picture is not: with size 0.5 a 64 texture
    // is 32 wide and starts at 500 - 16 = 484, while a 33 texture starts at 500 - 16.5 = 483.5.
    const std::vector<Case> cases{
        {{1001, 601}, 64, 1.0f, {468, 268, 64, 64}},  // 500 - 32, not 500.5 - 32
        {{1280, 720}, 64, 1.0f, {608, 328, 64, 64}},
        {{1001, 601}, 64, 0.5f, {484, 284, 32, 32}},
        {{1001, 601}, 33, 1.0f, {483.5f, 283.5f, 33, 33}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUICtrl::sightRect(c.screen.x, c.screen.y, c.texture, c.texture, c.size), c.rect)
            << c.screen.x << "x" << c.screen.y << " size " << c.size;
}

class GUICtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::loadArena(harness, R"([{"id": "GUI", "components": [{"type": "GUICtrl",
            "fields": {"sightTexture": "crosshair", "sightSize": 1}}]}])"));
        // The size is set before the first step because that step's draw commands are worked out
        // from it. The odd sides make a fractional half visible as an offset of 0.5.
        harness.runtime().gui().setScreenSize({1001.0f, 601.0f});
        harness.step();
    }
    GameHarness harness;
};

TEST_F(GUICtrlTest, DrawsTheRestartButtonAndThenTheCrosshair) {
    const auto& drawn = harness.runtime().gui().drawCommands();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, zf::GuiDrawCommand::Kind::Button);
    EXPECT_EQ(drawn[0].text, "Restart");
    EXPECT_EQ(drawn[0].rect, zf::Vec4(0, 0, 100, 30));
    EXPECT_EQ(drawn[1].kind, zf::GuiDrawCommand::Kind::Texture);
    EXPECT_EQ(drawn[1].texture.name, "crosshair");
    EXPECT_EQ(drawn[1].rect, zf::Vec4(468, 268, 64, 64));
}

TEST_F(GUICtrlTest, RestartLoadsSceneZero) {
    // The point is the middle of the 100 by 30 button at the top left corner. The fixture's scene
    // has index 7, so reading 0 afterwards shows that a load took place.
    harness.input().pressPointer({50.0f, 15.0f});
    harness.step();
    EXPECT_EQ(harness.engine().sceneIndex(), 0);
}

TEST_F(GUICtrlTest, TheCursorIsLockedUntilEscapeGoesDown) {
    EXPECT_TRUE(harness.input().cursorLocked());
    harness.step(10);
    EXPECT_TRUE(harness.input().cursorLocked());
    harness.input().setHeld("Escape", true);
    harness.step();
    EXPECT_FALSE(harness.input().cursorLocked());
    // Escape is released before the lock is taken again, so the five steps that follow check that
    // an old key press is not acted on twice.
    harness.input().setHeld("Escape", false);
    harness.step();
    harness.input().setCursorLocked(true);  // the window may take it again; the arena does not fight it
    harness.step(5);
    EXPECT_TRUE(harness.input().cursorLocked());
}

}  // namespace
}  // namespace game
