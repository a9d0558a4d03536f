/*
 * Plays rewarded videos through the network chain and checks that each watched video adds its
 * reward to the stored target once. A request starts at KorvoRewardedVedioOnly, the first network
 * that is ready takes it, and its events lead to a status text and, through RewardCredit, to a
 * change of the stored value. The large table covers fills and outcomes per network; the later
 * tests cover missing keys, the balance label, repeated watching, the integer limit, AppLovin's
 * event texts and absent components. Unless a test changes it, the reward is 5 for an integer
 * target and 3 for a float one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "ads/reward_balance.h"
#include "ads/reward_credit.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_label.h"
#include "platform/adsdk/applovin.h"
#include "platform/prefs/preferences_store.h"
#include "tests/ads/ad_rig.h"

namespace ads::test {
namespace {

using zf::adsdk::Outcome;

// One row of the crediting table: which network fills and how, the stored target before, the
// status text and the stored target after one request of the chain and a close.
struct CreditCase {
    const char* name;
    std::function<FillProfile()> profile;
    std::function<void(AdRig&)> target;  // stores the target (or not) and sets the amounts
    std::optional<AdNetwork> shows;
    const char* label;
    const char* status;
    std::function<void(AdRig&)> check;
};

// Sets up one placement of one network, starting from quickFill. The tweak is tested before use
// because calling an empty std::function throws; repeats tells the network to send its reward
// event again, to check that extra events add nothing.
FillProfile fill(AdNetwork n, const char* placement, std::function<void(PlacementFill&)> tweak = {}, int repeats = 0) {
    FillProfile p;
    PlacementFill f = quickFill();
    if (tweak) tweak(f);
    p.setPlacement(n, placement, f);
    p.setRepeats(n, repeats);
    return p;
}

// Starting from 10 makes the outcome readable: 15 means one credit of 5, 10 means none and 20
// would be a double credit.
void intTarget(AdRig& rig) { rig.prefs().setInt("coins", 10); }
void expectInt(AdRig& rig, int v) {
    EXPECT_EQ(rig.prefs().getInt("coins"), v);
}

TEST(RewardedChainTest, CreditsTheTargetOncePerWatchedVideo) {
    const CreditCase cases[] = {
        {"Korvo Ads, an integer target", [] { return fill(AdNetwork::Korvo, "rewardedVideo"); }, intTarget, AdNetwork::Korvo,
         "StatusKorvo", "User Rewarded", [](AdRig& r) { expectInt(r, 15); }},
        {"a float target adds the integer amount as a float",
         [] { return fill(AdNetwork::Korvo, "rewardedVideo"); },
         [](AdRig& r) {
             // The stored type and IsRewardedValueInt are changed together; 2.5 plus the float
             // reward of 3 gives 5.5.
             r.prefs().setFloat("coins", 2.5f);
             r.korvo->IsRewardedValueInt = false;
         },
         AdNetwork::Korvo, "StatusKorvo", "User Rewarded", [](AdRig& r) { EXPECT_FLOAT_EQ(r.prefs().getFloat("coins"), 5.5f); }},
        {"a fresh store: the key made at the start takes the reward, and a notice says so",
         [] { return fill(AdNetwork::Korvo, "rewardedVideo"); }, [](AdRig&) {}, AdNetwork::Korvo, "StatusKorvo",
         "User Rewarded",
         [](AdRig& r) {
             expectInt(r, 5);
             EXPECT_EQ(RewardCredit::credits().size(), 1u);
             EXPECT_EQ(r.harness.runtime().gui().notice(), "Reward: +5 coins (now 5)");
         }},
        {"a fresh store and a float target", [] { return fill(AdNetwork::AdColony, "rewarded"); },
         [](AdRig& r) { r.korvo->IsRewardedValueInt = false; }, AdNetwork::AdColony, "StatusAddColony", "User Rewarded",
         [](AdRig& r) { EXPECT_FLOAT_EQ(r.prefs().getFloat("coins"), 3.0f); }},
        {"a skipped Korvo Ads video", [] { return fill(AdNetwork::Korvo, "rewardedVideo", [](PlacementFill& f) { f.outcome = Outcome::Skipped; }); },
         intTarget, AdNetwork::Korvo, "StatusKorvo", "User Skiped", [](AdRig& r) { expectInt(r, 10); }},
        {"a failed Korvo Ads video", [] { return fill(AdNetwork::Korvo, "rewardedVideo", [](PlacementFill& f) { f.outcome = Outcome::Failed; }); },
         intTarget, AdNetwork::Korvo, "StatusKorvo", "User Failed", [](AdRig& r) { expectInt(r, 10); }},
        {"Korvo Ads ready without showable content ends the chain",
         [] {
             FillProfile p = fill(AdNetwork::Korvo, "rewardedVideo", [](PlacementFill& f) { f.showable = false; });
             // AppLovin is filled as well, so a chain that went on after Korvo Ads would show a
             // video and fail the row.
             p.setPlacement(AdNetwork::AppLovin, "rewarded", quickFill());
             return p;
         },
         intTarget, std::nullopt, "StatusApLovin", "", [](AdRig& r) { expectInt(r, 10); }},
        {"AppLovin", [] { return fill(AdNetwork::AppLovin, "rewarded"); }, intTarget, AdNetwork::AppLovin, "StatusApLovin",
         "User Rewarded",
         [](AdRig& r) {
             expectInt(r, 15);
             r.run(0.3);
             EXPECT_TRUE(r.harness.engine().get<zf::adsdk::AppLovin>().isIncentInterstitialReady())
                 << "HIDDENREWARDED asks for the next video";
         }},
        {"AppLovin closed early", [] { return fill(AdNetwork::AppLovin, "rewarded", [](PlacementFill& f) { f.outcome = Outcome::Skipped; }); },
         intTarget, AdNetwork::AppLovin, "StatusApLovin", "", [](AdRig& r) { expectInt(r, 10); }},
        {"AdColony with success", [] { return fill(AdNetwork::AdColony, "rewarded"); }, intTarget, AdNetwork::AdColony,
         "StatusAddColony", "User Rewarded", [](AdRig& r) { expectInt(r, 15); }},
        {"AdColony with success false",
         [] { return fill(AdNetwork::AdColony, "rewarded", [](PlacementFill& f) { f.rewardSuccess = false; }); }, intTarget,
         AdNetwork::AdColony, "StatusAddColony", "User Not Rewarded", [](AdRig& r) { expectInt(r, 10); }},
        {"Chartboost's own amount is ignored",
         [] { return fill(AdNetwork::Chartboost, "rewarded", [](PlacementFill& f) { f.rewardAmount = 999; }); }, intTarget,
         AdNetwork::Chartboost, "StatusChartboost", "Dismiss Vedio",
         [](AdRig& r) {
             expectInt(r, 15);
             // Asserted before indexing. The record must hold 5, the game's own amount, and not
             // the 999 that Chartboost reports.
             ASSERT_EQ(RewardCredit::credits().size(), 1u);
             EXPECT_EQ(RewardCredit::credits()[0].key, "coins");
             EXPECT_EQ(std::get<int>(RewardCredit::credits()[0].amount), 5);
         }},
        {"Chartboost may be told not to display",
         [] { return fill(AdNetwork::Chartboost, "rewarded"); },
         [](AdRig& r) {
             intTarget(r);
             r.chartboost->showRewardedVideo = false;
         },
         std::nullopt, "StatusChartboost", "", [](AdRig& r) { expectInt(r, 10); }},
        {"a network that repeats its reward event credits once",
         [] { return fill(AdNetwork::Korvo, "rewardedVideo", {}, 3); }, intTarget, AdNetwork::Korvo, "StatusKorvo",
         "User Rewarded", [](AdRig& r) { expectInt(r, 15); }},
        {"a reward after the close, repeated, credits once",
         [] { return fill(AdNetwork::AdColony, "rewarded", [](PlacementFill& f) { f.rewardAfterClose = true; }, 2); },
         intTarget, AdNetwork::AdColony, "StatusAddColony", "User Rewarded", [](AdRig& r) { expectInt(r, 15); }},
        {"nothing ready: Chartboost is asked to cache and nothing is shown", [] { return FillProfile(); }, intTarget,
         std::nullopt, "StatusChartboost", "Failed To Load", [](AdRig& r) { expectInt(r, 10); }},
    };
    // Each row gets its own rig, so rows do not build on one another's balance. A failed ASSERT
    // leaves the whole test and skips the remaining rows, while EXPECT goes on; the trace names
    // the row.
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig rig(c.profile());
        rig.build();
        c.target(rig);
        rig.run(1.0);
        rig.korvo->KorvoRewardedVedioOnly();
        rig.harness.step();  // Chartboost asks its question between frames
        if (c.shows) {
            // lastShow needs at least one show, so the count is asserted first; exactly 1 also
            // rules out a second network showing.
            ASSERT_EQ(rig.showCount(), 1u);
            EXPECT_EQ(rig.lastShow().network, *c.shows);
            EXPECT_EQ(rig.lastShow().kind, AdKind::Rewarded);
        } else {
            EXPECT_EQ(rig.showCount(), 0u);
        }
        rig.close();
        // Lets events that come after the close arrive, such as the AdColony rewards sent with
        // rewardAfterClose.
        rig.run(0.2);
        EXPECT_EQ(rig.status(c.label), c.status);
        c.check(rig);
    }
}

TEST(RewardedChainTest, AKeyAbsentWhenTheRewardComesCreditsNothing) {
    AdRig rig(fill(AdNetwork::Korvo, "rewardedVideo"));
    rig.build();
    rig.run(0.5);
    EXPECT_TRUE(rig.prefs().hasKey("coins")) << "made at the start";
    // A target renamed after the start has no key yet.
    rig.korvo->DB_Key = "gems";
    rig.korvo->KorvoRewardedVedioOnly();
    rig.close();
    rig.run(0.2);
    // The status tells how the video ended, not whether anything was credited, so it reads the
    // same although gems has no key. The reward is not diverted to coins either, which keeps its
    // initial 0.
    EXPECT_EQ(rig.status("StatusKorvo"), "User Rewarded");
    EXPECT_FALSE(rig.prefs().hasKey("gems"));
    EXPECT_TRUE(RewardCredit::credits().empty());
    EXPECT_EQ(rig.prefs().getInt("coins"), 0);
}

TEST(RewardedChainTest, AStoredBalanceIsKeptAtTheStartAndShownOnItsLabel) {
    AdRig rig(fill(AdNetwork::Korvo, "rewardedVideo"));
    rig.build();
    rig.prefs().setInt("coins", 120);
    zf::Scene& s = rig.harness.scene();
    s.beginConstruction();
    auto& o = s.createObject("Balance");
    auto& label = o.add<zf::TextLabel>();
    auto& balance = o.add<RewardBalance>();
    // Both links are set before endConstruction so that the balance has its source and its label
    // from the start.
    balance.target = rig.korvo;
    balance.label = &label;
    s.endConstruction();
    rig.run(0.2);
    EXPECT_EQ(rig.prefs().getInt("coins"), 120);
    EXPECT_EQ(label.text, "Coins 120");
    rig.korvo->KorvoRewardedVedioOnly();
    rig.close();
    rig.run(0.2);
    EXPECT_EQ(label.text, "Coins 125");
}

TEST(RewardedChainTest, EachWatchedVideoCreditsAgain) {
    // The repeat count of 1 adds a surplus reward event to each video, so a double credit would
    // show as more than 3 credits or 15 coins.
    AdRig rig(fill(AdNetwork::Korvo, "rewardedVideo", {}, 1));
    rig.build();
    rig.prefs().setInt("coins", 0);
    rig.run(0.5);
    for (int i = 0; i < 3; ++i) {
        rig.korvo->KorvoRewardedVedioOnly();
        rig.close();
        rig.run(0.3);
    }
    EXPECT_EQ(rig.showCount(), 3u);
    EXPECT_EQ(rig.prefs().getInt("coins"), 15);
    EXPECT_EQ(RewardCredit::credits().size(), 3u);
}

TEST(RewardedChainTest, AnIntegerTargetStopsAtItsLimit) {
    AdRig rig(fill(AdNetwork::Korvo, "rewardedVideo"));
    rig.build();
    // Only 7 below the int maximum of 2147483647, so adding 100 must stop at the limit; plain
    // signed addition would overflow, which is undefined in C++.
    rig.prefs().setInt("coins", 2147483640);
    rig.korvo->RewardedValueInt = 100;
    rig.run(0.5);
    rig.korvo->KorvoRewardedVedioOnly();
    rig.close();
    EXPECT_EQ(rig.prefs().getInt("coins"), 2147483647);
}

// The texts combine keywords to pin down the order of the tests. REWARDAPPROVEDINFO wins over a
// failure in the same text, LOADEDREWARDED is met before LOADREWARDEDFAILED, and REWARDAPPROVED
// without INFO is no approval, so the balance stays at 10.
TEST(RewardedChainTest, AppLovinTextsAreTestedBySubstringInOrder) {
    struct Case {
        const char* text;
        const char* status;
        int coins;
    };
    const Case cases[] = {
        {"x REWARDAPPROVEDINFO LOADREWARDEDFAILED", "User Rewarded", 15},
        {"LOADEDREWARDED LOADREWARDEDFAILED", "", 10},
        {"LOADREWARDEDFAILED", "LoadFail Add", 10},
        {"HIDDENREWARDED REWARDAPPROVED", "", 10},
        {"something else", "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdRig rig(FillProfile::none());
        rig.build();
        rig.prefs().setInt("coins", 10);
        // No video is really shown here, so the show is announced by hand before the event is fed
        // straight to the component.
        RewardCredit::showStarted(AdNetwork::AppLovin);
        rig.lovin->onAppLovinEventReceived(c.text);
        EXPECT_EQ(rig.status("StatusApLovin"), c.status);
        EXPECT_EQ(rig.prefs().getInt("coins"), c.coins);
    }
}

TEST(RewardedChainTest, WithoutLabelsOrTheTargetHolderVideosStillShow) {
    AdRig rig(fill(AdNetwork::AppLovin, "rewarded"));
    rig.build(0, /*withLabels=*/false);
    rig.prefs().setInt("coins", 10);
    rig.run(0.5);
    rig.korvo->KorvoRewardedVedioOnly();
    rig.close();
    // 10 plus 5: the credit does not depend on a status label being there.
    EXPECT_EQ(rig.prefs().getInt("coins"), 15);

    // A member alone on its object shows, and cannot credit.
    zf::SceneObject& lone = rig.harness.scene().createObject("Lone");
    rig.harness.scene().beginConstruction();
    auto& member = lone.add<AppLovinRewardedVedio2019>();
    rig.harness.scene().endConstruction();
    // A show is on record, so what stops the credit is the missing KorvoRewardedVedio2019 on the
    // same object and not a missing show.
    RewardCredit::showStarted(AdNetwork::AppLovin);
    member.onAppLovinEventReceived("REWARDAPPROVEDINFO");
    EXPECT_EQ(rig.prefs().getInt("coins"), 15);
    const auto& errors = rig.harness.logs().errors();
    // Counts this exact message among all logged errors, so others in the log do no harm but a
    // repeat of this one fails.
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "no KorvoRewardedVedio2019 beside the rewarded member on \"Lone\": the reward is not credited"),
              1);
}

}  // namespace
}  // namespace ads::test
