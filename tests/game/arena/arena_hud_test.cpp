// The arena's HUD in the real arena scene.
#include "game/arena/arena_hud.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/arena/player_ctrl.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/gui/screen_element.h"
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

// Past zero life the zombies bite on, each bite a flash of red: four of them at the player must
// not stack into a screen that stays red, while the out-of-life panel says what happened.
TEST_F(ArenaHudTest, BitesPastZeroLifeNeverBuryTheView) {
    for (int i = 0; i < 5; ++i) player->Injured();
    h.run(1.0);  // the flashes of those five, taken at once, are over
    ASSERT_TRUE(panelShown());
    // How much of the picture the full-screen red pieces hide, laid one over the other.
    const auto covered = [&] {
        float through = 1.0f;
        for (zf::Image* image : h.scene().findAllComponents<zf::Image>()) {
            const zf::Vec4 r = image->rect;
            if (!image->isLive() || zf::onHiddenCanvas(image->object()) || r.z < 1.0f || r.w < 1.0f) continue;
            through *= 1.0f - image->color.w;
        }
        return 1.0f - through;
    };
    float most = 0.0f;
    for (int bite = 0; bite < 40; ++bite) {
        player->Injured();  // four zombies, a swipe a second each
        for (int f = 0; f < 15; ++f) {
            h.step();
            most = std::max(most, covered());
        }
    }
    EXPECT_LT(most, 0.5f) << "the view is lost under the red";
    EXPECT_GT(most, 0.1f) << "a spent life still shows";
    EXPECT_TRUE(panelShown());
}

}  // namespace
}  // namespace game
