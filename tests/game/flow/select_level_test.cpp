/*
 * Tests the level select and its loading screen on a scene built in code. Flags in the preferences
 * decide which entries are open; tapping an open entry stores the scene index, asks for an
 * interstitial and shows the loading screen, whose Loading component waits and then loads the
 * index it finds in SelectLevel. Flags have to be stored before SelectRig is built, because its
 * constructor runs the first frame.
 */
#include "game/flow/select_level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/add_call_manager2019.h"
#include "game/flow/loading.h"
#include "platform/gui/button.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// One entry for each level; their buttons load scenes 2 to 6.
constexpr int kEntries = 5;

// The level select built in code: five entries (locked but the state the scene gives them:
// every button off), the loading screen with its spinning picture, and the ad object.
struct SelectRig {
    explicit SelectRig(GameHarness& h) : harness(h) {
        zf::Scene& s = h.emptyScene("levelselect", 1);
        s.beginConstruction();
        ads = &s.createObject("AddCallManager2019").add<ads::AddCallManager2019>();
        zf::SceneObject& o = s.createObject("SelectLevel");
        select = &o.add<SelectLevel>();
        for (int i = 0; i < kEntries; ++i) {
            zf::SceneObject& lock = s.createObject("Lock" + std::to_string(i + 1));
            auto& b = s.createObject("Level" + std::to_string(i + 1)).add<zf::Button>();
            b.target = select;
            b.operation = "LoadLevelNext";
            b.argument = i + 2;
            // Columns start at 0.05, 0.23, 0.41, 0.59 and 0.77 and are 0.16 wide, which leaves
            // gaps of 0.02, so a tap falls on one button only.
            b.rect = {0.05f + 0.18f * static_cast<float>(i), 0.3f, 0.16f, 0.3f};
            // Off from the start, so a button that takes a tap was switched on by SelectLevel.
            b.setEnabled(false);
            select->LockImg.push_back(&lock);
            select->btn.push_back(&b);
        }
        loadingObj = &s.createObject("Loading");
        // Hidden before Loading is added, because its wait starts when the screen is first shown,
        // not when the rig is built.
        loadingObj->setActive(false);
        loading = &loadingObj->add<Loading>();
        // A child of the loading object, so it appears and disappears with it.
        img = &s.createObject("Spinner", loadingObj);
        loading->img = img;
        loading->selectlevelindex = select;
        zombie = &s.createObject("LoadingZombie");
        zombie->setActive(false);
        select->loadingObj = loadingObj;
        select->loadingZombie = zombie;
        s.endConstruction();
        h.step();
    }

    // Returns level numbers counted from 1, while entryOpen takes an index from 0.
    std::vector<int> openEntries() const {
        std::vector<int> out;
        for (int i = 0; i < kEntries; ++i)
            if (select->entryOpen(i)) out.push_back(i + 1);
        return out;
    }

    GameHarness& harness;
    ads::AddCallManager2019* ads{};
    SelectLevel* select{};
    Loading* loading{};
    zf::SceneObject *loadingObj{}, *img{}, *zombie{};
};

// Each flag opens just the entry after it, with no chain: level 2 cleared alone opens 1 and 3 but
// not 2. Entry 1 needs no flag, and level 5 has no entry after it.
TEST(SelectLevel, EntriesOpenOnTheFlagOfTheLevelBefore) {
    struct Case {
        const char* what;
        std::vector<int> cleared;
        std::vector<int> open;
    };
    const std::vector<Case> cases{
        {"fresh install", {}, {1}},
        {"level 2 without level 1", {2}, {1, 3}},
        {"levels 1 to 3", {1, 2, 3}, {1, 2, 3, 4}},
        // Level 5's entry opens on level 4's flag like every other entry.
        {"level 4", {4}, {1, 5}},
        {"level 5 opens nothing more", {5}, {1}},
    };
    for (const Case& c : cases) {
        GameHarness h;
        for (int level : c.cleared) h.prefs().setString("level" + std::to_string(level) + "cleared", "true");
        SelectRig rig(h);
        EXPECT_EQ(rig.openEntries(), c.open) << c.what;
    }
}

TEST(SelectLevel, ACapitalTrueOpensNothing) {
    GameHarness h;
    // The comparison is exact, letter case included.
    h.prefs().setString("level1cleared", "True");
    SelectRig rig(h);
    EXPECT_EQ(rig.openEntries(), std::vector<int>{1});
}

TEST(SelectLevel, ChoosingShowsTheLoadingScreenAndTheLastChoiceWins) {
    GameHarness h;
    // Opens entry 3, which the second choice needs; entry 1 is open anyway.
    h.prefs().setString("level2cleared", "true");
    SelectRig rig(h);
    h.tapButton("Level1");
    h.step();
    EXPECT_TRUE(rig.loadingObj->activeSelf());
    EXPECT_TRUE(rig.zombie->activeSelf());
    EXPECT_EQ(rig.select->indexLevelLoad, 2);
    EXPECT_EQ(rig.ads->interstitialRequests(), 1);

    // Half of the two-second wait passes before the second choice. The limit of 1.5 seconds below
    // would be too short for a wait begun anew, so it also proves that choosing again does not
    // restart the wait.
    h.run(1.0);
    h.tapButton("Level3");
    h.step();
    EXPECT_EQ(rig.select->indexLevelLoad, 4);
    EXPECT_EQ(rig.ads->interstitialRequests(), 2) << "every choice asks for an interstitial";

    // The wait began when the loading screen first showed; it reads the index when it ends.
    EXPECT_TRUE(h.runUntil([&] { return h.engine().sceneIndex() != 1; }, 1.5));
    EXPECT_EQ(h.engine().sceneIndex(), 4);
}

TEST(SelectLevel, TheLoadStartsTwoSecondsAfterTheChoice) {
    GameHarness h;
    SelectRig rig(h);
    h.tapButton("Level1");
    h.step();
    const double chosen = h.engine().clock().time();
    ASSERT_TRUE(h.runUntil([&] { return h.engine().sceneIndex() == 2; }, 3.0));
    // Allows two and a half frames, about 0.04 seconds, since the load can only happen on a frame.
    EXPECT_NEAR(h.engine().clock().time() - chosen, Loading::kWaitSeconds, 2.5 / 60.0);
}

TEST(SelectLevel, BackGoesToTheMainMenu) {
    GameHarness h;
    SelectRig rig(h);
    rig.select->BackButton();
    h.step();
    EXPECT_EQ(h.engine().sceneIndex(), 0);
}

TEST(Loading, TheSpinGrowsThirtyDegreesASecondWithoutWrapping) {
    GameHarness h;
    SelectRig rig(h);
    rig.select->indexLevelLoad = 2;
    // A wait longer than the run, so the screen keeps spinning.
    rig.loadingObj->setActive(true);
    // Drops the lines logged so far, so that the checks below see this run alone.
    h.logs().clear();
    h.run(1.5);
    // 30 degrees a second for 1.5 seconds give 45; the tolerance of 0.6 covers one frame's turn of
    // 0.5.
    EXPECT_NEAR(rig.loading->rotationEuler.z, 45.0f, 0.6f);
    EXPECT_EQ(rig.loading->rotationEuler.x, 0.0f);
    // The picture's angle may come back as its negative equivalent, such as -315, so it is brought
    // into 0 to 360 before comparing.
    EXPECT_NEAR(std::fmod(rig.img->eulerAngles().z + 360.0f, 360.0f), 45.0f, 0.6f);
    // One debug line a frame with this object's own world rotation.
    ASSERT_FALSE(h.logs().debugLines().empty());
    EXPECT_EQ(h.logs().debugLines().front(), "(0.0, 0.0, 0.0)");
    // Every line shows zero rotation: the child picture turns while the loading object stays
    // still.
    EXPECT_EQ(h.logs().count("(0.0, 0.0, 0.0)"), static_cast<int>(h.logs().debugLines().size()));

    // A third of a second adds 10 degrees, taking 350 to about 360, where a wrapped angle would
    // fall back near 0. In all the run lasts about 1.83 seconds, still inside the wait.
    rig.loading->rotationEuler = {0.0f, 0.0f, 350.0f};
    h.run(1.0 / 3.0);
    EXPECT_GT(rig.loading->rotationEuler.z, 359.0f) << "the angle is never wrapped to 360";
}

}  // namespace
}  // namespace game
