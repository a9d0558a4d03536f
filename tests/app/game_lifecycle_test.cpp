#include "app/game_lifecycle.h"

#include <gtest/gtest.h>

#include "game/flow/game_play.h"
#include "platform/adsdk/ad_simulator.h"
#include "platform/input/input.h"
#include "tests/support/game/game_harness.h"

namespace app {
namespace {

using zf::AppEvent;

// A level of the real game losing and regaining the screen.
class GameLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.load(2);
        game.step(2);
    }
    bool pausePanelShown() { return game.scene().findAny("PausePanel")->activeInScene(); }
    float volume() { return game.runtime().audio().outputGain(); }

    zf::test::GameHarness game{{.storeOnDisk = true}};
    GameLifecycle lifecycle{game.runtime()};
};

TEST_F(GameLifecycleTest, LosingFocusPausesTheLevelAndSilencesItUntilPlayResumes) {
    for (AppEvent away : {AppEvent::FocusLost, AppEvent::WillEnterBackground}) {
        SCOPED_TRACE(static_cast<int>(away));
        ASSERT_FALSE(game::GamePlay::isPause);
        lifecycle.handle(away);
        EXPECT_TRUE(lifecycle.suspended());
        EXPECT_TRUE(game::GamePlay::isPause);
        EXPECT_EQ(volume(), 0.0f);
        game.step(3);
        EXPECT_TRUE(pausePanelShown());

        lifecycle.handle(away == AppEvent::FocusLost ? AppEvent::FocusGained : AppEvent::DidEnterForeground);
        EXPECT_FALSE(lifecycle.suspended());
        EXPECT_TRUE(game::GamePlay::isPause) << "play resumes only when the player says so";
        lifecycle.settle();
        EXPECT_EQ(volume(), 0.0f) << "silent while the pause dialog stands";
        game.tapButton("ResumeButton");
        game.step(2);
        ASSERT_FALSE(pausePanelShown());
        lifecycle.settle();
        EXPECT_EQ(volume(), 1.0f);
    }
}

TEST_F(GameLifecycleTest, ThePhonesDoubleGoodbyeRestoresThePlayersVolume) {
    lifecycle.setVolume(0.4f);
    lifecycle.handle(AppEvent::FocusLost);
    lifecycle.handle(AppEvent::WillEnterBackground);  // a phone sends both, in this order
    lifecycle.handle(AppEvent::DidEnterForeground);
    lifecycle.handle(AppEvent::FocusGained);
    game.tapButton("ResumeButton");
    game.step(2);
    lifecycle.settle();
    EXPECT_FLOAT_EQ(volume(), 0.4f) << "not the silence of the first event";
    EXPECT_FLOAT_EQ(game.runtime().audio().masterVolume(), 1.0f) << "the game's own sound setting is untouched";
}

TEST_F(GameLifecycleTest, AVolumeChangeWhileAwayWaitsForTheReturn) {
    lifecycle.handle(AppEvent::FocusLost);
    lifecycle.setVolume(0.7f);
    EXPECT_EQ(volume(), 0.0f);
    lifecycle.handle(AppEvent::FocusGained);
    game.tapButton("ResumeButton");
    game.step(2);
    lifecycle.settle();
    EXPECT_FLOAT_EQ(volume(), 0.7f);
}

TEST_F(GameLifecycleTest, GoingToTheBackgroundOrEndingSavesTheStore) {
    struct Case {
        AppEvent event;
        bool saves;
    };
    for (Case c : {Case{AppEvent::FocusLost, false}, Case{AppEvent::WillEnterBackground, true},
                   Case{AppEvent::Terminating, true}}) {
        SCOPED_TRACE(static_cast<int>(c.event));
        game.prefs().setInt("bestScore", game.prefs().getInt("bestScore") + 10);
        ASSERT_TRUE(game.prefs().hasUnsavedChanges());
        lifecycle.handle(c.event);
        EXPECT_EQ(game.prefs().hasUnsavedChanges(), !c.saves);
        lifecycle.handle(AppEvent::FocusGained);
    }
}

TEST_F(GameLifecycleTest, ADeadPlayerKeepsTheGameOverScreenAndTheMenusHaveNoPause) {
    game::GamePlay::playerHealth = 0.0f;
    game.step(2);
    lifecycle.handle(AppEvent::FocusLost);
    EXPECT_FALSE(game::GamePlay::isPause);
    EXPECT_TRUE(game.scene().findAny("GameOverCanvas")->activeInScene());
    lifecycle.handle(AppEvent::FocusGained);

    game.load(0);
    game.step(2);
    lifecycle.handle(AppEvent::WillEnterBackground);
    EXPECT_EQ(volume(), 0.0f);
    lifecycle.handle(AppEvent::DidEnterForeground);
    EXPECT_EQ(volume(), 1.0f) << "no level to resume: the sound is back at once";
}

// A full-screen ad (at a level's start, after a restart, on the way to the next level) is not a
// way out of the game: it left every level it covered paused. Under it the game stands still and
// is silent, and when it goes play goes on where it was.
TEST_F(GameLifecycleTest, AFullScreenAdHoldsTheLevelStillAndSilentAndLeavesNoPause) {
    game.step(30);
    const double before = game.engine().clock().time();
    const zf::Vec3 zombie = game.scene().findAny("Zombie1")->position();
    const float health = game::GamePlay::playerHealth;
    lifecycle.fullScreenAd(true);
    EXPECT_EQ(volume(), 0.0f);
    game.step(120);
    EXPECT_FALSE(game::GamePlay::isPause);
    EXPECT_FALSE(pausePanelShown());
    EXPECT_EQ(game.engine().clock().time(), before) << "game time stands still under the ad";
    EXPECT_EQ(game.scene().findAny("Zombie1")->position(), zombie);
    EXPECT_EQ(game::GamePlay::playerHealth, health);

    lifecycle.fullScreenAd(false);
    lifecycle.settle();
    EXPECT_EQ(volume(), 1.0f);
    game.step(30);
    EXPECT_FALSE(game::GamePlay::isPause);
    EXPECT_FALSE(pausePanelShown());
    EXPECT_NEAR(game.engine().clock().time(), before + 0.5, 1e-3);
    EXPECT_NE(game.scene().findAny("Zombie1")->position(), zombie) << "play goes on";

    // A real focus loss while the ad is up still pauses the level, and outlasts the ad.
    lifecycle.fullScreenAd(true);
    lifecycle.handle(AppEvent::FocusLost);
    lifecycle.fullScreenAd(false);
    EXPECT_TRUE(game::GamePlay::isPause);
    EXPECT_TRUE(lifecycle.suspended());
    lifecycle.settle();
    EXPECT_EQ(volume(), 0.0f);
    lifecycle.handle(AppEvent::FocusGained);
    EXPECT_FALSE(lifecycle.suspended());
}

// The interstitial of the level select's button is still up when the level has loaded: the new
// level waits under it unstarted, the ad's close button closes it, and the level then starts
// and plays with no pause dialog.
TEST_F(GameLifecycleTest, AnAdCarriedIntoALevelHoldsItUntilItsButtonClosesIt) {
    auto* ads = game.engine().find<zf::adsdk::AdSimulator>();
    ASSERT_NE(ads, nullptr);
    game.load(1);
    game.step(1);
    ASSERT_TRUE(ads->openFullScreen({zf::adsdk::AdNetwork::Korvo, zf::adsdk::AdKind::Interstitial, "video"}, [] {}));
    const auto frame = [&] {
        lifecycle.fullScreenAd(ads->fullScreenBusy());
        game.step(1);
    };
    for (int i = 0; i < 3; ++i) frame();
    game.engine().requestLoad(2);
    for (int i = 0; i < 4; ++i) frame();
    ASSERT_EQ(game.engine().sceneIndex(), 2);
    const double loadedAt = game.engine().clock().time();
    game.input().pressPointer({1158.0f, 61.0f});  // "Close X" at 1280 x 720
    frame();
    EXPECT_FALSE(ads->fullScreenBusy()) << "the close button lies under the ad's cover";
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_GT(game.engine().clock().time(), loadedAt);
    EXPECT_FALSE(game::GamePlay::isPause);
    EXPECT_FALSE(pausePanelShown());
    EXPECT_TRUE(game.scene().findAny("TouchControls")->activeInScene()) << "the level started";
}

TEST_F(GameLifecycleTest, AClearedLevelKeepsItsClearedScreenUnderAnAd) {
    game.prefs().setInt("creeper", 10);
    game.step(3);
    ASSERT_TRUE(game.scene().findAny("ClearCanvas")->activeInScene());
    lifecycle.fullScreenAd(true);
    EXPECT_FALSE(game::GamePlay::isPause) << "nothing left to pause";
    EXPECT_EQ(volume(), 0.0f);
    lifecycle.fullScreenAd(false);
    lifecycle.settle();
    EXPECT_EQ(volume(), 1.0f);
}

}  // namespace
}  // namespace app
