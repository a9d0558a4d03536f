#include "app/game_lifecycle.h"

#include <gtest/gtest.h>

#include "game/flow/game_play.h"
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

}  // namespace
}  // namespace app
