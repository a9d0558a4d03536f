/*
 * Checks which network's ad AddCallManager2019 shows, and in what order, against a simulator that
 * records each show. The table test builds a fresh AdRig per case from a fill profile, waits for
 * the fills, plays the case's calls and compares the recorded shows with the expected list. The
 * other tests cover the request count, the single-network calls, the handlers' debug lines and the
 * scene change.
 */
#include "ads/add_call_manager2019.h"

#include <gtest/gtest.h>

#include <functional>

#include "ads/korvo_rewarded_vedio2019.h"
#include "platform/adsdk/chartboost.h"
#include "platform/adsdk/korvo_ads.h"
#include "tests/ads/ad_rig.h"

namespace ads::test {
namespace {

struct Shown {
    AdNetwork network;
    AdKind kind;
    // Lets whole lists of shows be compared at once. The placement is not part of it, so a case
    // fixes only network and kind.
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> shownBy(AdRig& rig) {
    std::vector<Shown> out;
    for (const auto& s : rig.sim().shows()) out.push_back({s.network, s.kind});
    return out;
}

// One row of the mediation table: which placements fill, what the run does, what it shows.
struct MediationCase {
    const char* name;
    // A function rather than a value, so the profile is made when its case runs.
    std::function<FillProfile()> profile;
    int buildIndex;
    std::function<void(AdRig&)> play;
    // Expected shows in order; an empty list means that nothing may be shown.
    std::vector<Shown> shows;
    // Extra checks after the shows are compared; may be null, unlike play.
    std::function<void(AdRig&)> check;
};

void call(AdRig& rig) { rig.manager->ShowAllAddsMediation(); }

TEST(MediationTest, ShowsFromTheFirstReadyNetworkInOrder) {
    const MediationCase cases[] = {
        {"Korvo ready: its ad alone, the others stay ready",
         [] {
             return only({{AdNetwork::Korvo, "video"}, {AdNetwork::Audience, "interstitial"}, {AdNetwork::Chartboost, "interstitial"}});
         },
         0, call, {{AdNetwork::Korvo, AdKind::Interstitial}},
         [](AdRig& rig) {
             // Still loaded, as is Chartboost's ad below: the call spent neither of them.
             EXPECT_TRUE(rig.manager->isLoaded);
             EXPECT_TRUE(rig.harness.engine().get<zf::adsdk::Chartboost>().hasInterstitial(zf::adsdk::kChartboostDefaultLocation));
         }},
        {"Korvo ready without showable content ends the call with nothing shown",
         [] {
             FillProfile p = only({{AdNetwork::Audience, "interstitial"}});
             PlacementFill f = quickFill();
             // Korvo reports ready but has nothing to show. The call stops there and does not fall
             // through to Audience Network, though that has an ad loaded.
             f.showable = false;
             p.setPlacement(AdNetwork::Korvo, "video", f);
             return p;
         },
         0, call, {}, [](AdRig& rig) { EXPECT_TRUE(rig.manager->isLoaded); }},
        {"two quick calls: Audience Network, then Chartboost before the fresh interstitial loads",
         [] { return only({{AdNetwork::Audience, "interstitial"}, {AdNetwork::Chartboost, "interstitial"}}); }, 0,
         [](AdRig& rig) {
             // Holding the old ad also keeps its address in use, so the comparison below cannot be
             // fooled by a new ad placed at the same spot.
             auto first = rig.manager->interstitialAd;
             call(rig);
             EXPECT_NE(rig.manager->interstitialAd, first) << "a fresh interstitial takes its place";
             // The replacement has only just been requested and needs 0.1 s to fill. close()
             // advances a single step, so the second call finds it unready and moves on to
             // Chartboost.
             EXPECT_FALSE(rig.manager->isLoaded);
             rig.close();
             call(rig);
         },
         {{AdNetwork::Audience, AdKind::Interstitial}, {AdNetwork::Chartboost, AdKind::Interstitial}}, nullptr},
        {"the fresh Audience Network interstitial loads and serves a later call",
         [] { return only({{AdNetwork::Audience, "interstitial"}}); }, 0,
         [](AdRig& rig) {
             call(rig);
             rig.close();
             EXPECT_EQ(rig.harness.logs().count("Interstitial ad did close."), 1);
             // Longer than the 0.1 s fill time, so the replacement is ready for the next call.
             rig.run(0.3);
             EXPECT_TRUE(rig.manager->isLoaded);
             call(rig);
         },
         {{AdNetwork::Audience, AdKind::Interstitial}, {AdNetwork::Audience, AdKind::Interstitial}}, nullptr},
        {"AppLovin is not preloaded again after its show",
         [] { return only({{AdNetwork::AppLovin, "interstitial"}}); }, 0,
         [](AdRig& rig) {
             call(rig);
             rig.close();
             // Ample time for a 0.1 s fill. The one expected show therefore means that no new ad
             // was requested, not that it came late.
             rig.run(2.0);
             call(rig);
         },
         {{AdNetwork::AppLovin, AdKind::Interstitial}}, nullptr},
        {"an AdColony interstitial that expires drops AdColony out",
         [] {
             FillProfile p;
             PlacementFill f = quickFill();
             // Ready at 0.1 s and expiring 0.2 s later, the ad is gone long before the waits of
             // 0.5 s and 1.0 s are over.
             f.expiresAfter = 0.2;
             p.setPlacement(AdNetwork::AdColony, "interstitial", f);
             return p;
         },
         0,
         [](AdRig& rig) {
             rig.run(1.0);
             EXPECT_FALSE(rig.manager->Ad);
             EXPECT_GE(rig.harness.logs().count("AdColony.Ads.OnExpiring called"), 1);
             call(rig);
         },
         {}, nullptr},
        {"an AdColony ad requested by the rewarded member is shown by the mediation",
         [] { return only({{AdNetwork::AdColony, "rewarded"}}); }, 0, call, {{AdNetwork::AdColony, AdKind::Rewarded}},
         nullptr},
        {"outside scene 0 neither Korvo Ads nor Chartboost is set up",
         [] { return only({{AdNetwork::Korvo, "video"}, {AdNetwork::Chartboost, "interstitial"}}); }, 2, call, {},
         [](AdRig& rig) { EXPECT_FALSE(rig.harness.engine().get<zf::adsdk::KorvoAds>().isReady("video")); }},
    };
    for (const MediationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case keeps one case's shows out of the next one's list.
        AdRig rig(c.profile());
        rig.build(c.buildIndex);
        // The fills here are ready after 0.1 s, so those requested at the start have arrived by
        // now.
        rig.run(0.5);
        c.play(rig);
        EXPECT_EQ(shownBy(rig), c.shows);
        if (c.check) c.check(rig);
    }
}

TEST(MediationTest, NothingReadyShowsNothingAndCountsTheRequest) {
    AdRig rig(FillProfile::none());
    rig.build();
    rig.run(0.5);
    rig.manager->ShowAllAddsMediation();
    rig.manager->ShowAllAddsMediation();
    EXPECT_EQ(rig.showCount(), 0u);
    // Counts calls, not shows: two calls give 2 although nothing was shown.
    EXPECT_EQ(rig.manager->interstitialRequests(), 2);
}

TEST(MediationTest, EachSingleNetworkOperationTriesOnlyItsNetwork) {
    AdRig rig(only({{AdNetwork::Korvo, "video"}, {AdNetwork::AppLovin, "interstitial"}}));
    rig.build();
    rig.run(0.5);
    // None of these three networks has a fill, while Korvo and AppLovin have ads ready. Zero shows
    // therefore proves that a single-network call does not fall back on another network.
    rig.manager->ChartboostOnly();
    rig.manager->AdColonyVedioOnly();
    rig.manager->FacebookAudiencInstersialOnly();
    EXPECT_EQ(rig.showCount(), 0u);
    rig.manager->AppLovinOnly();
    ASSERT_EQ(rig.showCount(), 1u);
    EXPECT_EQ(rig.lastShow().network, AdNetwork::AppLovin);
    rig.close();
    rig.manager->KorvoVedioOnly();
    // lastShow is the newest record, so it would still name AppLovin if the Korvo call had shown
    // nothing.
    EXPECT_EQ(rig.lastShow().network, AdNetwork::Korvo);
}

TEST(MediationTest, HandlersWriteTheirDebugLines) {
    FillProfile p = only({{AdNetwork::AdColony, "rewarded"}});
    PlacementFill failing = quickFill();
    // This text should come back unchanged at the end of the failure line checked below.
    failing.failure = "network down";
    p.setPlacement(AdNetwork::Audience, "interstitial", failing);
    AdRig rig(p);
    rig.build();
    rig.run(1.0);
    const auto& logs = rig.harness.logs();
    EXPECT_EQ(logs.count("Interstitial ad failed to load with error: network down"), 1);
    EXPECT_EQ(logs.count("AdColony.Ads.OnConfigurationCompleted called"), 4) << "two configurations, each heard by two members";
    EXPECT_GE(logs.count("AdColony.Ads.OnRequestInterstitialFailedWithZone called, zone: [hidden]"), 1)
        << "the interstitial zone does not fill";
    EXPECT_TRUE(rig.manager->IsAdInitialized);
    // Only the rewarded placement fills, so the ad shown here is the one the rewarded member
    // requested.
    rig.manager->AdColonyVedioOnly();
    rig.close();
    // One show, but two lines for each event, because both AdColony listeners on the rig's object
    // hear it.
    EXPECT_EQ(logs.count("AdColony.Ads.OnOpened called"), 2);
    EXPECT_EQ(logs.count("AdColony.Ads.OnClosed called, expired: False"), 2);
    // The zone appears as [hidden], so the line carries the reward's details without the
    // identifier.
    EXPECT_EQ(logs.count("AdColony.Ads.OnRewardGranted called\n\tzoneId: [hidden]\n\tsuccess: True\n\tname: coins\n\tamount: 10"), 2);
}

TEST(MediationTest, OpenRewardSceneLoadsTheLevelSelect) {
    AdRig rig(FillProfile::none());
    rig.build();
    rig.manager->OpenRewardScene();
    // No step follows the call, so the load is seen while still pending; 1 is the build index it
    // asked for.
    EXPECT_EQ(rig.harness.engine().pendingLoad(), 1);
}

}  // namespace
}  // namespace ads::test
