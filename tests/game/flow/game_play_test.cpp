/*
 * Runs the GamePlay controller through level start, HUD updates, death, pause, scene changes and
 * sharing, mostly in a small scene built in code and finally in the real level. The fixture wires
 * the controller to its canvases, labels and ad objects, and a test then steps the harness and
 * reads those objects, the preferences and the ad request counters. Health, score and the pause
 * flag are static members of GamePlay, and the kill count is the "creeper" preference, so they
 * belong to no single controller. The first step performs the level start, which resets them;
 * tests that need other values set them after it.
 */
#include "game/flow/game_play.h"

#include <gtest/gtest.h>

#include <functional>

#include "ads/add_call_manager2019.h"
#include "ads/banner_adds_all.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/device/share_sheet.h"
#include "platform/gui/text_label.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// A level controller with every object it is given in a level scene, built in code.
class GamePlayTest : public ::testing::Test {
protected:
    void SetUp() override { build(); }

    // Can be called again within a test: it makes a new scene and points the members at the new
    // objects. With withAds false the two ad pointers are not reassigned, so the caller has to
    // clear them.
    void build(bool withAds = true) {
        zf::Scene& s = harness.emptyScene("level", 2);
        touch = &s.createObject("TouchControls");
        radar = &s.createObject("RadarCanvas");
        gameOver = &s.createObject("GameOverCanvas");
        gameOver->setActive(false);
        pause = &s.createObject("PausePanel");
        pause->setActive(false);
        kills = &s.createObject("KillCounter").add<zf::TextLabel>();
        health = &s.createObject("HealthText").add<zf::TextLabel>();
        scoreLabel = &s.createObject("ScoreText").add<zf::TextLabel>();
        bestLabel = &s.createObject("BestScoreText").add<zf::TextLabel>();
        if (withAds) {
            auto& adObject = s.createObject("AddCallManager2019");
            interstitials = &adObject.add<ads::AddCallManager2019>();
            banner = &adObject.add<ads::BannerAddsAll>();
        }
        auto& level = s.createObject("GamePlay");
        // The controller on this same object plays through this source, which the death test
        // relies on when it counts sounds.
        level.add<zf::AudioSource>();
        // The references are assigned between beginConstruction and endConstruction, so the
        // controller is fully wired before its level start runs.
        s.beginConstruction();
        controller = &level.add<GamePlay>();
        controller->ControllerCanvas = touch;
        controller->RadarCanvas = radar;
        controller->GUICanvas = gameOver;
        controller->pausePanelObj = pause;
        controller->counter = kills;
        controller->playerHealthText = health;
        controller->scoreText = scoreLabel;
        controller->bestScoreText = bestLabel;
        controller->deathPlayerSound = harness.engine().get<zf::AudioClipLibrary>().find("player_death");
        controller->total = 20;
        s.endConstruction();
    }

    zf::PreferencesStore& prefs() { return harness.prefs(); }
    float masterVolume() { return harness.runtime().audio().masterVolume(); }
    // A health of exactly 0 already counts as dead. The static is set first, and the single step
    // lets the controller notice it.
    void die() {
        GamePlay::playerHealth = 0.0f;
        harness.step();
    }

    GameHarness harness;
    // Pointers into the current scene, replaced by each build().
    zf::SceneObject *touch{}, *radar{}, *gameOver{}, *pause{};
    zf::TextLabel *kills{}, *health{}, *scoreLabel{}, *bestLabel{};
    ads::AddCallManager2019* interstitials{};
    ads::BannerAddsAll* banner{};
    GamePlay* controller{};
};

// Leaves every value dirty before the first step, so each check proves that level start wrote it.
TEST_F(GamePlayTest, LevelStartResetsTheRun) {
    prefs().setInt("creeper", 7);
    GamePlay::playerHealth = 3.0f;
    GamePlay::score = 99;
    GamePlay::isPause = true;
    touch->setActive(false);
    harness.step();
    EXPECT_EQ(prefs().getInt("creeper"), 0);
    EXPECT_TRUE(touch->activeSelf());
    EXPECT_EQ(banner->hideRequests(), 1);
    EXPECT_EQ(GamePlay::score, 0);
    EXPECT_FLOAT_EQ(GamePlay::playerHealth, 100.0f);
    EXPECT_FALSE(GamePlay::isPause);
}

// Only the exact text "False" mutes. An absent, empty or differently spelled value is stored back
// as "True" and gives full volume.
TEST(GamePlaySound, TheSoundSettingDecidesTheMasterVolume) {
    struct Case {
        const char* stored;  // null: absent
        const char* after;
        float volume;
    };
    const std::vector<Case> cases{
        {nullptr, "True", 1.0f}, {"False", "False", 0.0f}, {"false", "True", 1.0f}, {"True", "True", 1.0f}, {"", "True", 1.0f},
    };
    for (const Case& c : cases) {
        GameHarness h;
        if (c.stored) h.prefs().setString("SoundOn", c.stored);
        // Begins at 0.5, so a result of either 0 or 1 shows that the controller set the volume.
        h.runtime().audio().setMasterVolume(0.5f);
        zf::Scene& s = h.emptyScene();
        // No canvas, label or ad object is assigned, so level start also has to cope with null
        // references.
        s.createObject("GamePlay").add<GamePlay>();
        h.step();
        EXPECT_EQ(h.prefs().getString("SoundOn"), c.after) << (c.stored ? c.stored : "(absent)");
        EXPECT_FLOAT_EQ(h.runtime().audio().masterVolume(), c.volume) << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(GamePlayTest, HudLabelsFollowTheCounterAndHealth) {
    struct Case {
        int kills;
        int total;
        float health;
        std::string killText, healthText;
    };
    // Health is cut to a whole number, not rounded: 87.9 shows 87, and 0.5 shows 0 although the
    // player lives. Kills are shown as stored, even above the total or below zero.
    const std::vector<Case> cases{
        {3, 20, 87.9f, "Killed 3/20", "Health 87"},
        {12, 10, 100.0f, "Killed 12/10", "Health 100"},
        {0, 0, 0.5f, "Killed 0/0", "Health 0"},
        {-3, 5, 42.0f, "Killed -3/5", "Health 42"},
    };
    // Has to come before the cases, because level start would overwrite their kills and health.
    harness.step();  // level start
    for (const Case& c : cases) {
        prefs().setInt("creeper", c.kills);
        controller->total = c.total;
        GamePlay::playerHealth = c.health;
        harness.step();
        EXPECT_EQ(kills->text, c.killText);
        EXPECT_EQ(health->text, c.healthText);
    }
    EXPECT_FALSE(gameOver->activeSelf()) << "0.5 health is alive";
}

TEST_F(GamePlayTest, AfterDeathTheHealthLabelKeepsItsLastValue) {
    harness.step();
    GamePlay::playerHealth = 50.0f;
    harness.step();
    // The label has already drawn 50. Were it still updated after death, it would show -5 within
    // these three frames.
    GamePlay::playerHealth = -5.0f;
    harness.step(3);
    EXPECT_EQ(health->text, "Health 50");
}

TEST_F(GamePlayTest, DeathIsHandledOncePerRun) {
    harness.step();
    // The counts are taken after level start, so only requests caused by the death are compared.
    int interstitialsBefore = interstitials->interstitialRequests();
    int bannersBefore = banner->showRequests();
    die();
    // Health stays at 0 for 30 more frames, so handling the death again would raise the counts
    // checked below.
    harness.step(30);
    EXPECT_FALSE(touch->activeSelf());
    EXPECT_FALSE(radar->activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_EQ(interstitials->interstitialRequests() - interstitialsBefore, 1);
    EXPECT_EQ(banner->showRequests() - bannersBefore, 1);
    // Heard twice at once: from the one-shot object and from the controller's own source.
    EXPECT_EQ(harness.sounds().count("player_death"), 2);
    EXPECT_TRUE(GamePlay::isRedarShowing);
    EXPECT_FALSE(controller->checkAdd);
}

TEST(GamePlayBestScore, DeathKeepsTheBestScore) {
    struct Case {
        int kills;
        int storedBest;  // -1: absent
        bool hasKeyAfter;
        int bestAfter;
    };
    // Three kills score 30, which fills an absent best but leaves a stored 50 alone; six kills
    // score 60 and replace it. With no kills and no stored best the key stays absent, yet the
    // label reads "Best 0".
    const std::vector<Case> cases{
        {0, -1, false, 0},   // score 0 never writes
        {0, 0, true, 0},
        {3, -1, true, 30},   // 10 points a kill
        {3, 50, true, 50},
        {6, 50, true, 60},
    };
    for (const Case& c : cases) {
        // The store needs a real file, because the end of the loop opens it a second time.
        GameHarness h(GameHarness::Options{.storeOnDisk = true});
        if (c.storedBest >= 0) h.prefs().setInt("bestScore", c.storedBest);
        // Puts the starting best on disk. In the case of 30 against 50 nothing better is written
        // later, so the reopened store must find this 50.
        h.prefs().save();
        zf::Scene& s = h.emptyScene();
        auto& level = s.createObject("GamePlay").add<GamePlay>();
        auto& best = s.createObject("BestScoreText").add<zf::TextLabel>();
        level.bestScoreText = &best;
        h.step();
        // Set after the first step, since level start puts the kill count back to 0.
        h.prefs().setInt("creeper", c.kills);
        GamePlay::playerHealth = -1.0f;
        h.step(3);
        EXPECT_EQ(h.prefs().hasKey("bestScore"), c.hasKeyAfter) << c.kills << "/" << c.storedBest;
        EXPECT_EQ(h.prefs().getInt("bestScore"), c.bestAfter);
        EXPECT_EQ(best.text, "Best " + std::to_string(c.bestAfter));
        // A better score is saved at once, not just set.
        zf::PreferencesStore reopened(h.prefs().file());
        EXPECT_EQ(reopened.getInt("bestScore"), c.bestAfter);
    }
}

// Three held frames make three requests of each kind, and the two frames after release add none.
// The pause itself remains after the key is let go.
TEST_F(GamePlayTest, HoldingPPausesAndAsksForAdsEveryFrame) {
    harness.step();
    int before = interstitials->interstitialRequests();
    harness.input().setHeld("P", true);
    harness.step(3);
    harness.input().setHeld("P", false);
    harness.step(2);
    EXPECT_EQ(interstitials->interstitialRequests() - before, 3);
    EXPECT_EQ(banner->showRequests(), 3);
    EXPECT_TRUE(GamePlay::isPause);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(touch->activeSelf());
    EXPECT_FALSE(radar->activeSelf());
    EXPECT_TRUE(GamePlay::isReadarShow);
}

TEST_F(GamePlayTest, ThePauseDialogIsReassertedWhilePaused) {
    harness.step();
    // Calls the dialog directly instead of holding P, so the key cannot be what hides the controls
    // in the next frame.
    controller->DrawPauseDialog();
    touch->setActive(true);  // something else shows the controls again
    harness.step();
    EXPECT_FALSE(touch->activeSelf());
}

TEST_F(GamePlayTest, ResumeRestoresTheControlsAndTheVolume) {
    prefs().setString("SoundOn", "False");
    harness.step();
    // Confirms the volume is 0 before the pause, so the 1 at the end must come from resuming.
    ASSERT_FLOAT_EQ(masterVolume(), 0.0f);
    controller->DrawPauseDialog();
    harness.step();
    controller->PauseBtn();
    harness.step();
    EXPECT_FALSE(GamePlay::isPause);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(touch->activeSelf());
    EXPECT_TRUE(radar->activeSelf());
    EXPECT_FLOAT_EQ(masterVolume(), 1.0f);
}

TEST_F(GamePlayTest, RestartAndMenuRequestTheirSceneAndAds) {
    struct Case {
        std::function<void(GamePlay&)> button;
        int scene;
        int interstitials, shows, hides;
        bool pauseAfter;
    };
    // Restart clears the pause; the menu leaves it set until the next level start.
    const std::vector<Case> cases{{[](GamePlay& g) { g.restartBTn(); }, 2, 1, 0, 1, false},
                                  {[](GamePlay& g) { g.MenuBtn(); }, 0, 1, 1, 0, true}};
    for (const Case& c : cases) {
        // Rebuilding gives each case new ad objects whose counters start at zero, so interstitials
        // and shows can be compared directly.
        build();
        harness.step();
        controller->DrawPauseDialog();
        // Level start has already asked for one hide, so hides are compared as a difference.
        int hidesBefore = banner->hideRequests();
        c.button(*controller);
        // The load is only pending and no step follows, so the controller and ad pointers still
        // refer to live objects for the checks below.
        EXPECT_EQ(harness.engine().pendingLoad(), c.scene);
        EXPECT_EQ(interstitials->interstitialRequests(), c.interstitials);
        EXPECT_EQ(banner->showRequests(), c.shows);
        EXPECT_EQ(banner->hideRequests() - hidesBefore, c.hides);
        EXPECT_EQ(GamePlay::isPause, c.pauseAfter);
        EXPECT_FALSE(GamePlay::isHideCrossOver);
    }
}

// Each frame that finds the flag set schedules its own clear one second later, and a later set
// does not postpone an earlier clear. With frames of 1/60 s, four frames pass after the first one:
// 0.07 + 0.85 = 0.92 s is too early, and another 0.1 makes 1.02 s, past the first clear.
TEST_F(GamePlayTest, TheUnderAttackFlagFallsOneSecondAfterItWasLastSet) {
    harness.step();
    for (int i = 0; i < 5; ++i) {
        MarineTroopHitDownToRun::isAttacked = true;
        harness.step();
    }
    EXPECT_EQ(harness.scene().scheduler().pendingCalls(), 5u) << "one delayed clear per frame";
    harness.run(0.85);
    EXPECT_TRUE(MarineTroopHitDownToRun::isAttacked) << "nothing clears it within the second";
    harness.run(0.1);
    EXPECT_FALSE(MarineTroopHitDownToRun::isAttacked) << "the first clear is due one second after the first frame";
    MarineTroopHitDownToRun::isAttacked = true;
    // Slightly more than the full delay, so a clear scheduled by the first of these frames also
    // falls due.
    harness.run(1.05);
    EXPECT_FALSE(MarineTroopHitDownToRun::isAttacked);
}

TEST_F(GamePlayTest, ShareOpensTheShareSheet) {
    harness.step();
    controller->ShareBtn();
    auto& requests = harness.engine().get<zf::ShareSheet>().requests();
    ASSERT_EQ(requests.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(requests[0].subject.rfind("(Play Game)", 0), 0u);
    EXPECT_EQ(requests[0].chooserTitle, "Share Game");
    EXPECT_FALSE(requests[0].text.empty());
}

TEST_F(GamePlayTest, AScenewithoutTheAdObjectSkipsTheAdCalls) {
    // Replaces the scene made by SetUp with one that has no ad object. Pausing, dying and leaving
    // for the menu must still work without it.
    build(false);
    interstitials = nullptr;
    banner = nullptr;
    harness.step();
    controller->DrawPauseDialog();
    die();
    EXPECT_TRUE(gameOver->activeSelf());
    controller->MenuBtn();
    EXPECT_EQ(harness.engine().pendingLoad(), 0);
}

TEST(GamePlayLevel, TheRealLevelSceneRunsUnderItsController) {
    GameHarness h;
    // The label must read 0 after the first step, which shows that the real scene's level start
    // clears the stored count.
    h.prefs().setInt("creeper", 4);
    h.load(2);
    h.step();
    // Looks the object up by name on each call, so no label pointer is kept across a scene load.
    auto label = [&](const char* name) { return h.scene().findAny(name)->get<zf::TextLabel>()->text; };
    EXPECT_EQ(label("KillCounter"), "Killed 0/10");
    EXPECT_EQ(label("HealthText"), "Health 100");
    h.tapButton("PauseButton");
    h.step();
    EXPECT_TRUE(GamePlay::isPause);
    EXPECT_TRUE(h.scene().findAny("PausePanel")->activeSelf());
    h.tapButton("ResumeButton");
    h.step();
    EXPECT_FALSE(GamePlay::isPause);
    // Pauses again so that the restart happens with the panel open; the reloaded scene must come
    // up with it closed.
    h.tapButton("PauseButton");
    h.step();
    h.tapButton("PauseRestartButton");
    h.step();
    EXPECT_EQ(h.engine().sceneIndex(), 2);
    EXPECT_FALSE(h.scene().findAny("PausePanel")->activeSelf());
}

}  // namespace
}  // namespace game
