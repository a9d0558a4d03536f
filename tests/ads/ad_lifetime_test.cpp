/*
 * Checks what becomes of ad events and ad objects once the scene or component that asked for them
 * is gone, and that ad identifiers stay out of the logs and the run report. The lifetime tests
 * build an AdRig, start requests or a show, take the scene or object away and let time run on.
 * What still arrives is read from the debug log, the delivery audit, the credit list and weak
 * pointers. The identifier test loads scenes through GameHarness instead, as the rig fills in
 * identifiers of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "ads/reward_credit.h"
#include "app/frame_stats.h"
#include "app/run_report.h"
#include "platform/adsdk/listener_owner.h"
#include "tests/ads/ad_rig.h"

namespace ads::test {
namespace {

// Debug lines written by the ad components' handlers.
int adLines(const zf::test::LogCapture& logs) {
    int n = 0;
    // rfind with position 0 matches only at the start of the line, so a line that merely mentions
    // one of these texts is not counted.
    for (const std::string& l : logs.debugLines())
        if (l.rfind("AdColony.Ads.", 0) == 0 || l.rfind("Interstitial ad", 0) == 0) ++n;
    return n;
}

// The audit is set through a free function and a test's callback refers to its locals, so it is
// cleared here even when an ASSERT ends the test early.
class AdLifetimeTest : public ::testing::Test {
protected:
    ~AdLifetimeTest() override { zf::adsdk::setDeliveryAudit({}); }
};

TEST_F(AdLifetimeTest, EventsQueuedForTheOldScenesComponentsAreDropped) {
    AdRig rig(FillProfile::all());
    rig.build(0);
    rig.harness.step();  // every network has been asked; nothing has answered yet
    ASSERT_EQ(adLines(rig.harness.logs()), 0);
    int deliveries = 0;
    // Set after the first step, so only deliveries from here on are counted.
    zf::adsdk::setDeliveryAudit([&](const zf::adsdk::ListenerOwner&) { ++deliveries; });
    rig.harness.emptyScene("next", 2);
    // Gives the pending answers time to come due; without the wait the zeros below would prove
    // little.
    rig.run(2.0);
    EXPECT_EQ(adLines(rig.harness.logs()), 0);
    // Stricter than the log check: a delivery whose handler writes no line would still be counted.
    EXPECT_EQ(deliveries, 0);
}

TEST_F(AdLifetimeTest, AListenerDestroyedFirstHearsNothing) {
    AdRig rig(FillProfile::all());
    rig.build(0);
    rig.harness.step();
    // The scene itself stays. Only the object that carries the ad components goes, so dropping the
    // events cannot hang on a scene change.
    rig.harness.scene().destroy(rig.manager->object());
    rig.run(2.0);
    EXPECT_EQ(adLines(rig.harness.logs()), 0);
}

TEST_F(AdLifetimeTest, ASceneChangeBetweenShowAndRewardCreditsOnceAtMost) {
    struct Case {
        const char* name;
        AdNetwork network;
        const char* placement;
        bool nextSceneHasTheChain;
        // Expected number of credits, each worth the rig's 5 coins.
        int credits;
    };
    // Korvo's finish goes to the component that asked; AppLovin's and AdColony's rewards go to
    // whoever listens now.
    const Case cases[] = {
        {"Korvo, the asker is gone", AdNetwork::Korvo, "rewardedVideo", true, 0},
        {"AppLovin, to the next scene's member", AdNetwork::AppLovin, "rewarded", true, 1},
        {"AdColony, to the next scene's member", AdNetwork::AdColony, "rewarded", true, 1},
        {"AdColony, nobody listens", AdNetwork::AdColony, "rewarded", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillProfile p;
        PlacementFill f = quickFill();
        // Puts the reward after the close, which leaves room for the scene change between show and
        // reward.
        f.rewardAfterClose = true;
        p.setPlacement(c.network, c.placement, f);
        // Makes the network repeat its events, so a reward counted per event instead of per show
        // would give more than one credit.
        p.setRepeats(c.network, 2);
        AdRig rig(p);
        rig.build(0);
        rig.prefs().setInt("coins", 0);
        rig.run(1.0);
        // The request starts at the Korvo member in each case. Only the case's own network fills,
        // so the single show must be that network's, reached along the rewarded chain when it is
        // not Korvo.
        rig.korvo->KorvoRewardedVedioOnly();
        ASSERT_EQ(rig.showCount(), 1u);
        // build also points the rig's members at the new scene's components, so rig.korvo is no
        // longer the one that asked.
        if (c.nextSceneHasTheChain) rig.build(2);
        else rig.harness.emptyScene("next", 2);
        rig.harness.step();  // the new scene's members subscribe before their first frame
        rig.close();
        rig.run(0.5);
        // Holds only if the credit list starts empty for each rig: the last case expects 0 after
        // two cases that credit 1 each.
        EXPECT_EQ(static_cast<int>(RewardCredit::credits().size()), c.credits);
        EXPECT_EQ(rig.prefs().getInt("coins"), 5 * c.credits);
    }
}

TEST_F(AdLifetimeTest, ReleasedAdObjectsGoWithTheirComponent) {
    AdRig rig(FillProfile::all());
    rig.build(0);
    rig.run(1.0);
    // Weak pointers watch the ads without keeping them alive. The two ASSERTs show that the
    // objects existed, so expiry afterwards means their last owner let go.
    std::weak_ptr<zf::adsdk::InterstitialAd> interstitial = rig.manager->interstitialAd;
    std::weak_ptr<zf::adsdk::AdView> view = rig.banner->adView;
    ASSERT_FALSE(interstitial.expired());
    ASSERT_FALSE(view.expired());
    rig.harness.emptyScene("next", 2);
    EXPECT_TRUE(interstitial.expired());
    EXPECT_TRUE(view.expired());
    EXPECT_EQ(rig.sim().banners().size(), 1u) << "only the Korvo banner, the network's own, stays";
}

// The identifiers the scene files give the ad components.
std::set<std::string> sceneIdentifiers() {
    static const std::set<std::string> fields{"GameID", "AppID", "AppSignature", "AppIDAddcolony", "ZoneID1",
                                              "SDK_KEY", "FBInstersialAddUnitID", "FbBannerID"};
    std::set<std::string> out;
    for (const char* scene : {"menu", "levelselect", "level1", "level2", "level3", "level4", "level5"}) {
        std::ifstream in(std::string(ZF_CONTENT_DIR) + "/scenes/" + scene + ".json");
        const nlohmann::json j = nlohmann::json::parse(in);
        // The const operator[] needs the key to exist, so each scene listed above must have an
        // "objects" array.
        for (const auto& o : j["objects"]) {
            if (!o.contains("components")) continue;
            for (const auto& c : o["components"]) {
                if (!c.contains("fields")) continue;
                // Empty values are left out because find("") matches at position 0 of any text,
                // which would fail the search for leaks. The set merges values that several scenes
                // share.
                for (const auto& [k, v] : c["fields"].items())
                    if (fields.contains(k) && v.is_string() && !v.get<std::string>().empty()) out.insert(v.get<std::string>());
            }
        }
    }
    return out;
}

TEST_F(AdLifetimeTest, IdentifiersFromTheScenesReachNeitherLogNorReport) {
    const std::set<std::string> ids = sceneIdentifiers();
    // Guards against a hollow pass: with no identifiers the loop at the end would check nothing.
    ASSERT_GE(ids.size(), 8u);
    FillProfile p = FillProfile::all();
    PlacementFill failing = quickFill();
    // Failures drive the handlers that report a zone or an error, where an identifier could slip
    // into a line.
    failing.failure = "No fill";
    for (const char* placement : {"interstitial", "banner"}) p.setPlacement(AdNetwork::Audience, placement, failing);
    p.setPlacement(AdNetwork::AdColony, "interstitial", failing);
    zf::test::GameHarness harness;
    harness.runtime().ads().setProfile(p);
    harness.prefs().setInt("coins", 0);
    harness.load(0);
    harness.run(1.0);
    harness.tapButton("RewardedVideoButton");
    harness.run(1.5);
    // A second scene, so that its components run with their identifiers too.
    harness.load(2);
    harness.run(1.0);
    app::FrameStats stats;
    const std::string report = app::runReport(harness.engine(), harness.prefs(), stats, 0).dump();
    EXPECT_FALSE(harness.runtime().ads().shows().empty());
    // The paths that are handed identifiers did run.
    EXPECT_GE(harness.logs().count("AdColony.Ads.OnRequestInterstitialFailedWithZone called, zone: [hidden]"), 1);
    EXPECT_GE(harness.logs().count("Interstitial ad failed to load with error: No fill"), 1);
    for (const std::string& id : ids) {
        // A substring search, so an identifier inside a longer text is found as well.
        EXPECT_EQ(report.find(id), std::string::npos) << id;
        for (const auto* lines : {&harness.logs().debugLines(), &harness.logs().errors()})
            for (const std::string& l : *lines) EXPECT_EQ(l.find(id), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace ads::test
