/*
 * Runs the level-complete members against a small level built in code, where the stored kill count
 * and the controller's target decide whether the level is won. A win swaps the play canvases for
 * the cleared one, stores the level's flag and best score, and asks for ads. Because the members
 * act on GUI passes, the tests separate what happens once from what is repeated on each pass.
 * ClearRig sets everything up but runs no frame, so a test can still alter the rig before its
 * first step.
 */
#include "game/flow/level_complete_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/add_call_manager2019.h"
#include "ads/banner_adds_all.h"
#include "game/flow/game_play.h"
#include "game/flow/level_five_cleared.h"
#include "game/flow/player_fire4.h"
#include "game/flow/player_fire5.h"
#include "game/flow/playerfire2.h"
#include "game/flow/playerfire3.h"
#include "platform/gui/gui.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// A level's canvases, its controller and ad object, and one level-complete member; two GUI
// passes (layout and draw) run each frame.
template <class Member>
struct ClearRig {
    // Builds the scene for the given target and kills. The cleared canvas starts hidden, as in the
    // real levels, so seeing it active proves that the member showed it.
    explicit ClearRig(GameHarness& h, int target, int kills) : harness(h) {
        zf::Scene& s = h.emptyScene("level", 2);
        touch = &s.createObject("TouchControls");
        radar = &s.createObject("RadarCanvas");
        cleared = &s.createObject("ClearCanvas");
        cleared->setActive(false);
        auto& adObject = s.createObject("AddCallManager2019");
        interstitials = &adObject.add<ads::AddCallManager2019>();
        banner = &adObject.add<ads::BannerAddsAll>();
        auto& level = s.createObject("GamePlay");
        s.beginConstruction();
        screen = &s.createObject("LevelComplete").add<Member>();
        screen->ControllerCanvas = touch;
        screen->RadarCanvas = radar;
        screen->ClearCanvas = cleared;
        // Only the kill target is read from it; switched off, it leaves the counter alone.
        GamePlay& controller = level.add<GamePlay>();
        controller.setEnabled(false);
        controller.total = target;
        screen->totalCounter = &controller;
        screen->gameCleardSkin = {"cleared_skin"};
        s.endConstruction();
        // Written last, and read at the first step the test makes.
        h.prefs().setInt("creeper", kills);
    }

    GameHarness& harness;
    zf::SceneObject *touch{}, *radar{}, *cleared{};
    ads::AddCallManager2019* interstitials{};
    ads::BannerAddsAll* banner{};
    Member* screen{};
};

// The rule is kills at or above the target, not equality: 14 of 10 clears and 9 of 10 does not. A
// target of 0 is met by 0 kills at once, but not by -1.
TEST(LevelCompleteScreen, TheCounterAgainstTheTargetDecides) {
    struct Case {
        const char* name;
        int target, kills;
        bool clears;
    };
    const std::vector<Case> cases{
        {"below the target", 10, 9, false},
        {"at the target", 10, 10, true},
        {"jumped past it", 10, 14, true},
        {"a target of 0", 0, 0, true},
        {"a negative counter", 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        ClearRig<playerfire2> rig(h, c.target, c.kills);
        h.step();
        EXPECT_EQ(rig.screen->isCleared(), c.clears);
        EXPECT_EQ(rig.cleared->activeSelf(), c.clears);
        EXPECT_EQ(rig.touch->activeSelf(), !c.clears);
        EXPECT_EQ(rig.radar->activeSelf(), !c.clears);
        EXPECT_EQ(h.prefs().getString("level1cleared"), c.clears ? "true" : "");
        // The skin is set whether or not the level is cleared.
        EXPECT_EQ(h.runtime().gui().skin().name, "cleared_skin");
    }
}

TEST(LevelCompleteScreen, AdsOnceButTheFlagSaveAndLinesOnEveryPass) {
    // The store needs a real file here, since the test opens it a second time below.
    GameHarness h(GameHarness::Options{.storeOnDisk = true});
    ClearRig<playerfire3> rig(h, 3, 3);
    // Three frames of two passes make six passes, yet each ad is requested once.
    h.step(3);
    EXPECT_EQ(rig.banner->showRequests(), 1);
    EXPECT_EQ(rig.interstitials->interstitialRequests(), 1);
    EXPECT_FALSE(rig.screen->addCheck);
    // Two passes a frame, each writing both lines.
    EXPECT_EQ(h.logs().count("level 1 comleted"), 6);
    EXPECT_EQ(h.logs().count("Equal Zero"), 6);
    // Nothing is left unsaved although the flag was just rewritten, so a pass that writes also
    // saves.
    EXPECT_FALSE(h.prefs().hasUnsavedChanges());

    // Whatever undoes the flag or shows the touch controls again is undone at the next pass.
    h.prefs().removeKey("level2cleared");
    rig.touch->setActive(true);
    h.step();
    EXPECT_EQ(h.prefs().getString("level2cleared"), "true");
    EXPECT_FALSE(rig.touch->activeSelf());
    EXPECT_FALSE(h.prefs().hasUnsavedChanges());
    // A second store on the same file reads what reached the disk, not what the first one holds in
    // memory.
    zf::PreferencesStore reopened(h.prefs().file());
    EXPECT_EQ(reopened.getString("level2cleared"), "true");
}

TEST(LevelCompleteScreen, AClearedRunKeepsItsScoreAsTheBestWhenItBeatsIt) {
    struct Case {
        const char* name;
        int kills, score, storedBest;  // storedBest -1: no key
        int bestAfter;
        bool hasKeyAfter;
    };
    const std::vector<Case> cases{
        {"a first clear", 10, 100, -1, 100, true},
        {"a better run", 10, 100, 40, 100, true},
        {"a worse run leaves the best", 10, 100, 300, 300, true},
        {"no score writes no key", 0, 0, -1, 0, false},
        {"not cleared writes nothing", 9, 90, 40, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(GameHarness::Options{.storeOnDisk = true});
        // With -1 the key stays absent, which is how the cases tell a missing best from a stored
        // one.
        if (c.storedBest >= 0) h.prefs().setInt("bestScore", c.storedBest);
        // Puts the old best on disk first, so the case that writes nothing still finds 40 in the
        // file.
        h.prefs().save();
        // The case without a score has 0 kills and gets a target of 0, so it does clear; the
        // missing key then comes from the score of 0 and not from an unfinished level. The other
        // cases use 10, so 9 kills fall short.
        ClearRig<playerfire2> rig(h, c.kills == 0 ? 0 : 10, c.kills);
        GamePlay::score = c.score;
        h.step();
        EXPECT_EQ(h.prefs().hasKey("bestScore"), c.hasKeyAfter);
        EXPECT_EQ(h.prefs().getInt("bestScore"), c.bestAfter);
        // Reopens the file, so a best that was set but not saved would fail here.
        EXPECT_EQ(zf::PreferencesStore(h.prefs().file()).getInt("bestScore"), c.bestAfter) << "saved";
    }
}

TEST(LevelCompleteScreen, AFlagAlreadyTrueIsWrittenAgainUnchanged) {
    GameHarness h;
    // The state of a player who wins a level again.
    h.prefs().setString("level1cleared", "true");
    ClearRig<playerfire2> rig(h, 1, 1);
    h.step();
    EXPECT_EQ(h.prefs().getString("level1cleared"), "true");
}

TEST(LevelCompleteScreen, AMissingControllerIsReportedOnce) {
    GameHarness h;
    ClearRig<playerfire2> rig(h, 0, 0);
    // With 0 kills against a target of 0 this rig would clear at once, so the canvas staying
    // hidden shows that a null controller stops the check. Three frames give six passes but a
    // single error line.
    rig.screen->totalCounter = nullptr;
    h.step(3);
    ASSERT_EQ(h.logs().errors().size(), 1u);
    EXPECT_EQ(h.logs().errors()[0], "playerfire2 on 'LevelComplete': totalCounter names no GamePlay");
    EXPECT_FALSE(rig.cleared->activeSelf());
}

// Each member records its own level and leads to its own scene.
template <class Member>
void checkMember(int level, const char* flag, int next, NextLevelAds order) {
    SCOPED_TRACE(Member::kClassName);
    GameHarness h;
    ClearRig<Member> rig(h, 1, 1);
    // Wins the level, which already asks for ads; the counts below are taken after it so that
    // NextLevel is measured alone.
    h.step();
    EXPECT_EQ(h.prefs().getString(flag), "true");
    EXPECT_EQ(rig.screen->row().level, level);
    EXPECT_EQ(rig.screen->row().adOrder, order);
    const int bannerHides = rig.banner->hideRequests();
    const int interstitials = rig.interstitials->interstitialRequests();
    rig.screen->NextLevel();
    // NextLevel only queues the load: the index is pending while the scene is still the old one.
    EXPECT_EQ(h.engine().pendingLoad(), next);
    // The counts show that both ad calls were made, not which came first; the order is checked
    // through the row above.
    EXPECT_EQ(rig.banner->hideRequests(), bannerHides + 1);
    EXPECT_EQ(rig.interstitials->interstitialRequests(), interstitials + 1);
    EXPECT_EQ(h.scene().name(), "level") << "the load waits for the end of the frame";
}

TEST(LevelCompleteScreen, EachMemberHasItsOwnRow) {
    using enum NextLevelAds;
    // Level n leads to scene n + 2, so level 1 goes to 3 and level 4 to 6. Level 5 is the last and
    // returns to 0, the main menu. The numbers in the class names run one ahead of the levels:
    // PlayerFire4 belongs to level 3.
    checkMember<playerfire2>(1, "level1cleared", 3, HideBannerThenInterstitial);
    checkMember<playerfire3>(2, "level2cleared", 4, HideBannerThenInterstitial);
    checkMember<PlayerFire4>(3, "level3cleared", 5, HideBannerThenInterstitial);
    checkMember<PlayerFire5>(4, "level4cleared", 6, InterstitialThenHideBanner);
    checkMember<LevelFiveCleared>(5, "level5cleared", 0, HideBannerThenInterstitial);
}

TEST(LevelCompleteScreen, TheNextLevelButtonIsBoundByName) {
    GameHarness h;
    // No kills and no frame: the operation queues the load without asking whether the level was
    // won.
    ClearRig<PlayerFire4> rig(h, 5, 0);
    const zf::ClassInfo& info = rig.screen->classInfo();
    ASSERT_NE(info.operation("NextLevel"), nullptr);
    // The 0 fills the argument that a button passes along; NextLevel takes none.
    info.operation("NextLevel")->call(*rig.screen, 0);
    EXPECT_EQ(h.engine().pendingLoad(), 5);
    EXPECT_NE(info.field("gameCleardSkin"), nullptr);
    EXPECT_NE(info.field("totalCounter"), nullptr);
}

}  // namespace
}  // namespace game
