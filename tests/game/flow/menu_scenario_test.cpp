/*
 * Walks the real menu scenes as a player would, from the main menu at index 0 through the level
 * select at index 1 into a level. Buttons are tapped by name and the carousel is pressed by screen
 * position; a step after each press lets it take effect, and the tests then check the scene, the
 * loading screen or the platform service it reached. Each test has its own harness, so no progress
 * carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/add_call_manager2019.h"
#include "game/flow/game_play.h"
#include "game/flow/menu.h"
#include "game/flow/select_level.h"
#include "game/flow/vrel_game_menu.h"
#include "platform/device/address_opener.h"
#include "platform/device/share_sheet.h"
#include "platform/gui/gui.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// Each carousel page shows the level its play button leads to: page 0 opens the level select,
// whose first level is level 1; the others load level k at build index k + 1.
TEST(MenuScenario, EveryCarouselPageShowsTheLevelItsPlayButtonLoads) {
    GameHarness h;
    h.load(0);
    const VrelGameMenu* menu = h.scene().findComponent<VrelGameMenu>();
    ASSERT_NE(menu, nullptr);
    for (const CarouselPage& page : VrelGameMenu::pages()) {
        // A page loading scene 4 must show level 3; one that opens the level select shows level 1.
        const int level = page.scene <= 1 ? 1 : page.scene - 1;
        SCOPED_TRACE("page loading scene " + std::to_string(page.scene));
        // The pictures are pointers to members of the menu, so the same loop checks both kinds; a
        // page without one of them holds null and is skipped.
        for (const auto& [picture, kind] : {std::pair{page.picture, "_picture"}, {page.lockedPicture, "_locked"}}) {
            if (!picture) continue;
            const std::string name = (menu->*picture).name;
            EXPECT_EQ(name, "level" + std::to_string(level) + kind);
            // A right name is not enough: the texture must also exist in the content directory.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZF_CONTENT_DIR) / "textures" / (name + ".png"))) << name;
        }
    }
}

// The real scene files: start on the main menu, press play, choose level 1, land in level 1.
TEST(MenuScenario, FromTheMainMenuIntoLevelOne) {
    GameHarness h;
    h.load(0);
    h.step();
    ASSERT_NE(h.scene().findComponent<VrelGameMenu>(), nullptr);
    h.tapButton("PlayButton");
    h.step();
    ASSERT_EQ(h.engine().sceneIndex(), 1);
    h.step();
    SelectLevel* select = h.scene().findComponent<SelectLevel>();
    ASSERT_NE(select, nullptr);
    // Entries count from 0. With no level cleared yet, only the first is open.
    EXPECT_TRUE(select->entryOpen(0));
    EXPECT_FALSE(select->entryOpen(1));

    h.tapButton("Level2");
    h.step();
    EXPECT_FALSE(h.scene().findAny("LoadingScreen")->activeSelf()) << "a locked entry takes no press";
    h.tapButton("Level1");
    h.step();
    EXPECT_TRUE(h.scene().findAny("LoadingScreen")->activeSelf());
    EXPECT_TRUE(h.scene().findAny("LoadingZombie")->activeSelf());
    EXPECT_EQ(h.scene().findComponent<ads::AddCallManager2019>()->interstitialRequests(), 1);
    // Read after the step that handled the tap, so the two seconds are measured from the frame
    // that showed the loading screen. The tolerance of 0.05 is three frames at 60 a second.
    const double chosen = h.engine().clock().time();
    ASSERT_TRUE(h.runUntil([&] { return h.engine().sceneIndex() != 1; }, 3.0));
    EXPECT_EQ(h.engine().sceneIndex(), 2);
    EXPECT_NEAR(h.engine().clock().time() - chosen, 2.0, 0.05);
    EXPECT_NE(h.scene().findComponent<GamePlay>(), nullptr);
}

TEST(MenuScenario, TheCarouselPlaysLevelOneThroughTheLevelSelect) {
    GameHarness h;
    h.load(0);
    h.step();
    const auto& layout = h.scene().findComponent<VrelGameMenu>()->layout();
    // The rectangle holds x, y, width and height in x, y, z and w, so this presses the middle of
    // the play button.
    h.input().pressPointer({layout.play.x + layout.play.z / 2, layout.play.y + layout.play.w / 2});
    h.step();
    EXPECT_EQ(h.engine().sceneIndex(), 1);
    EXPECT_EQ(h.runtime().busySpinner().starts(), 1);
    EXPECT_FALSE(h.runtime().busySpinner().running()) << "the scene change ends the spinner";
}

TEST(MenuScenario, RateAndShareUseTheMenuStoreAddress) {
    GameHarness h;
    h.load(0);
    h.step();
    const std::string address = h.runtime().gameSettings().menuStoreAddress;
    h.tapButton("RateButton");
    h.step();
    // Compares the whole list, so a second opening of the address would fail too.
    EXPECT_EQ(h.runtime().addressOpener().opened(), std::vector<std::string>{address});
    h.tapButton("ShareButton");
    h.step();
    const auto& shares = h.runtime().shareSheet().requests();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].text, address);
    EXPECT_EQ(shares[0].subject, "(Play Game)" + h.runtime().gameSettings().gameTitle);
    EXPECT_EQ(shares[0].chooserTitle, "Choose Action");
}

TEST(MenuScenario, TheArenaButtonOpensTheArena) {
    GameHarness h;
    h.load(0);
    h.step();
    h.tapButton("ArenaButton");
    h.step();
    EXPECT_EQ(h.engine().sceneIndex(), 7);
    EXPECT_EQ(h.scene().name(), "arena");
}

// Starts directly in the level select, so Back cannot depend on having come from the main menu.
TEST(MenuScenario, BackFromTheLevelSelect) {
    GameHarness h;
    h.load(1);
    h.step();
    h.tapButton("BackButton");
    h.step();
    EXPECT_EQ(h.engine().sceneIndex(), 0);
}

}  // namespace
}  // namespace game
