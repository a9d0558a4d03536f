// The arena's HUD in the real arena scene.
#include "game/arena/arena_hud.h"

#include <gtest/gtest.h>

#include "game/arena/player_ctrl.h"
#include "platform/gui/button.h"
#include "platform/gui/text_label.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

constexpr int kArena = 7;

class ArenaHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.load(kArena);
        h.step();
        player = h.scene().findComponent<PlayerCtrl>();
        ASSERT_NE(player, nullptr);
    }
    std::string label(const char* name) { return h.scene().findAny(name)->get<zf::TextLabel>()->text; }
    float bar() { return h.scene().findAny("LifeBar")->localScale().x; }
    bool panelShown() { return h.scene().findAny("OutOfLife")->activeInScene(); }

    GameHarness h;
    PlayerCtrl* player = nullptr;
};

TEST_F(ArenaHudTest, ShowsTheLifeAsANumberAndABarAndSaysSoWhenItIsSpent) {
    struct Case {
        int hits;  // taken so far
        const char* life;
        float bar;
        bool outOfLife;
    };
    const Case cases[] = {{0, "Life 100", 1.0f, false}, {2, "Life 60", 0.6f, false}, {5, "Life 0", 0.0f, true},
                          {7, "Life 0", 0.0f, true}};
    int taken = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        for (; taken < c.hits; ++taken) player->Injured();
        h.step();
        EXPECT_EQ(label("LifeText"), c.life);
        EXPECT_FLOAT_EQ(bar(), c.bar);
        EXPECT_EQ(panelShown(), c.outOfLife);
        EXPECT_EQ(label("KillText"), "Killed 0");
    }
    EXPECT_EQ(label("OutOfLifeTitle"), "OUT OF LIFE");
    EXPECT_NE(label("OutOfLifeLine").find("fight on"), std::string::npos) << "the player plays on";
}

TEST_F(ArenaHudTest, ThePanelsRestartGoesBackToSceneZeroAsTheCornerButtonDoes) {
    for (int i = 0; i < 5; ++i) player->Injured();
    h.step();
    ASSERT_TRUE(panelShown());
    h.tapButton("OutOfLifeRestart");
    h.step();
    EXPECT_EQ(h.engine().sceneIndex(), 0);
}

}  // namespace
}  // namespace game
