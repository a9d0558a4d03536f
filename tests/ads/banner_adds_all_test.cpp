/*
 * Exercises the banner component against simulated ad networks: a Korvo banner and an Audience
 * Network view run side by side, with AppLovin as the fallback for the latter. AdRig builds a
 * scene by number, the tests let game time pass so banners can load, and onScreen turns the
 * simulator's list into strings to compare. The component's recorded position and the place where
 * the view is shown are separate values, and several tests depend on the difference.
 */
#include "ads/banner_adds_all.h"

#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "tests/ads/ad_rig.h"

namespace ads::test {
namespace {

using zf::adsdk::AdPosition;

FillProfile banners() {
    return only({{AdNetwork::Korvo, "banner"}, {AdNetwork::Audience, "banner"}, {AdNetwork::AppLovin, "banner"}});
}

// Gives each banner as network and position, with y cut to a whole number for custom ones, for
// example "Korvo Ads bottom" or "Audience Network custom 100". The order is the simulator's own,
// so whole-list comparisons rely on it.
std::vector<std::string> onScreen(AdRig& rig) {
    std::vector<std::string> out;
    for (const auto& b : rig.sim().banners())
        out.push_back(std::string(zf::adsdk::displayName(b.network)) + " " + b.position +
                      (b.position == "custom" ? " " + std::to_string(static_cast<int>(b.y)) : ""));
    return out;
}

TEST(BannerTest, SceneZeroShowsTheKorvoBannerAndTheAudienceBannerView) {
    AdRig rig(banners());
    rig.build(0);
    rig.harness.step();
    ASSERT_NE(rig.banner->adView, nullptr);
    EXPECT_EQ(rig.banner->currentAdViewPosition, AdPosition::Top);
    rig.run(1.0);
    EXPECT_EQ(onScreen(rig), (std::vector<std::string>{"Korvo Ads bottom", "Audience Network custom 0"}));
    EXPECT_EQ(rig.banner->currentAdViewPosition, AdPosition::Top) << "shown at 0 while top is recorded";
    EXPECT_EQ(rig.banner->currentScreenOrientation, zf::ScreenOrientation::LandscapeLeft);
}

TEST(BannerTest, OtherScenesStartNothing) {
    AdRig rig(banners());
    rig.build(2);
    rig.run(1.0);
    EXPECT_EQ(rig.banner->adView, nullptr);
    // Two requests in a row, because a repeated show must not bring up a banner either when scene
    // 2 started none.
    rig.banner->ShowKorvoBanner();
    rig.banner->ShowKorvoBanner();
    EXPECT_TRUE(onScreen(rig).empty()) << "the banner service was never started in this run";
    rig.harness.runtime().gui().setScreenSize({720.0f, 1280.0f});
    rig.run(0.1);
    EXPECT_TRUE(onScreen(rig).empty());
}

TEST(BannerTest, HideKeepsTheBannerForALaterShowAcrossScenes) {
    AdRig rig(banners());
    rig.build(0);
    rig.run(1.0);
    rig.banner->HideKorvoBanner();
    EXPECT_EQ(onScreen(rig), std::vector<std::string>{"Audience Network custom 0"});
    rig.build(3);  // the Audience Network view goes with its component; the Korvo banner is the network's
    // No time passes between this call and the check, so the hidden banner must still be loaded.
    rig.banner->ShowKorvoBanner();
    EXPECT_EQ(onScreen(rig), std::vector<std::string>{"Korvo Ads bottom"});
    EXPECT_EQ(rig.banner->showRequests(), 1);
}

TEST(BannerTest, ChangePositionCyclesTopBottomCustom) {
    AdRig rig(banners());
    rig.build(0);
    rig.run(1.0);
    rig.banner->HideKorvoBanner();
    // The cycle starts from the recorded Top, not from the custom 0 on screen: top gives bottom,
    // bottom gives custom at y 100, and custom returns to top.
    const char* expected[] = {"Audience Network bottom", "Audience Network custom 100", "Audience Network top"};
    for (const char* e : expected) {
        rig.banner->ChangePosition();
        EXPECT_EQ(onScreen(rig), std::vector<std::string>{e});
    }
    EXPECT_EQ(rig.banner->currentAdViewPosition, AdPosition::Top);
}

TEST(BannerTest, ARotationReappliesTheRecordedPositionOnce) {
    AdRig rig(banners());
    rig.build(0);
    zf::Gui& gui = rig.harness.runtime().gui();
    rig.harness.step();
    // Before the view has loaded the stored orientation is still undetermined.
    EXPECT_EQ(rig.banner->currentScreenOrientation, zf::ScreenOrientation::Unknown);
    gui.setScreenSize({1280.0f, 700.0f});
    rig.harness.step();
    EXPECT_EQ(rig.banner->currentScreenOrientation, zf::ScreenOrientation::LandscapeLeft);
    rig.run(1.0);
    rig.banner->HideKorvoBanner();
    EXPECT_EQ(onScreen(rig), std::vector<std::string>{"Audience Network custom 0"});
    gui.setScreenSize({720.0f, 1280.0f});
    rig.harness.step();
    EXPECT_EQ(onScreen(rig), std::vector<std::string>{"Audience Network top"});
    EXPECT_EQ(rig.banner->currentScreenOrientation, zf::ScreenOrientation::Portrait);
    // Moves the view without touching the recorded Top, so a needless reapply would show up as a
    // jump from bottom back to top.
    rig.banner->adView->show(AdPosition::Bottom);
    gui.setScreenSize({700.0f, 1280.0f});  // same orientation: nothing
    rig.harness.step();
    EXPECT_EQ(onScreen(rig), std::vector<std::string>{"Audience Network bottom"});
}

TEST(BannerTest, AFailedAudienceBannerIsReplacedByAppLovinsAtTheTopCentre) {
    FillProfile p = banners();
    PlacementFill failing = quickFill();
    failing.failure = "No fill";
    p.setPlacement(AdNetwork::Audience, "banner", failing);
    AdRig rig(p);
    rig.build(0);
    rig.run(1.0);
    rig.banner->HideKorvoBanner();
    ASSERT_EQ(rig.sim().banners().size(), 1u);
    EXPECT_EQ(rig.sim().banners()[0].network, AdNetwork::AppLovin);
    EXPECT_EQ(rig.sim().banners()[0].position, "top");
    EXPECT_TRUE(rig.sim().banners()[0].centred);
}

TEST(BannerTest, TheKorvoBannerIsShownAsSoonAsItIsReady) {
    FillProfile p = banners();
    PlacementFill late = quickFill();
    late.readyAfter = 2.0;
    p.setPlacement(AdNetwork::Korvo, "banner", late);
    AdRig rig(p);
    rig.build(0);
    rig.run(1.5);
    EXPECT_EQ(rig.sim().banners().size(), 1u);
    // After this run 2.5 seconds have passed, beyond the 2.0 the Korvo banner needs. It is
    // expected at the front although it arrived last.
    rig.run(1.0);
    EXPECT_EQ(onScreen(rig).front(), "Korvo Ads bottom");
}

TEST(BannerTest, LoadBannerReleasesTheViewItReplaces) {
    AdRig rig(banners());
    rig.build(0);
    rig.run(1.0);
    // A weak pointer does not keep the view alive, so it expires only if LoadBanner leaves no
    // owner behind.
    std::weak_ptr<zf::adsdk::AdView> first = rig.banner->adView;
    rig.banner->LoadBanner();
    EXPECT_TRUE(first.expired());
    rig.run(1.0);
    rig.banner->HideKorvoBanner();
    EXPECT_EQ(onScreen(rig), std::vector<std::string>{"Audience Network custom 0"});
}

}  // namespace
}  // namespace ads::test
