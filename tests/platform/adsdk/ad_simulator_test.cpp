/*
 * Runs the simulated ad networks inside a small engine world and checks when ads become ready,
 * show, close and report back. A fill profile says which placements fill, how soon, and with what
 * cap, chance, reward or expiry. Requests go to a network, simulated time passes, and answers
 * reach subscribed components or a named listener object. One simulator serves the networks and
 * allows a single full-screen ad at a time, so a test must close one ad before showing the next.
 * Unless a test closes ads through input or the clock, it does so by hand and steps the world
 * once.
 */
#include "platform/adsdk/ad_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/adsdk/adcolony.h"
#include "platform/adsdk/applovin.h"
#include "platform/adsdk/chartboost.h"
#include "platform/adsdk/korvo_ads.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "tests/support/test_world.h"

namespace zf::adsdk {
namespace {

// Stands for a game component that listens to a network.
class Listener : public ComponentOf<Listener> {
public:
    static constexpr const char* kClassName = "AdTestListener";
    // Registers the method under the event name through which AppLovin reaches it; the other
    // networks use typed subscriptions.
    static void describe(ClassBuilder<Listener>& b) { b.receive(kOnAppLovinEventReceived, &Listener::onText); }
    void onText(const std::string& text) { texts.push_back(text); }
    std::vector<std::string> texts;
};

PlacementFill quick() {
    PlacementFill f;
    // Ready after 0.1 s, so the 0.3 s that the tests usually wait is comfortably enough.
    f.readyAfter = 0.1;
    return f;
}

// The simulator joined to an engine with input and GUI, as the game runs it. The simulator is
// declared first so that it outlives the scenes.
class AdSimulatorTest : public ::testing::Test {
protected:
    AdSimulatorTest() {
        // Input is provided first because the GUI is installed on top of it. Members are destroyed
        // in reverse order, so the world goes first and input and GUI outlive it as well.
        world.engine().provide(input);
        world.engine().addObserver(input);
        gui.install(world.engine(), input);
        sim.install(world.engine());
    }
    void use(FillProfile p) { sim.setProfile(std::move(p)); }
    Listener& listener(const std::string& name = "Listener") { return world.object(name).add<Listener>(); }
    void seconds(double s) { world.run(s); }

    AdSimulator sim;
    Input input;
    Gui gui;
    test::TestWorld world;
};

TEST_F(AdSimulatorTest, OneFullScreenAdAtATimeClosedWhenEscapeOrBackIsLetGo) {
    FillProfile p;
    p.setPlacement(AdNetwork::Chartboost, "interstitial", quick());
    p.setPlacement(AdNetwork::AppLovin, "interstitial", quick());
    use(p);
    Chartboost& cb = sim.chartboost();
    AppLovin& lovin = sim.appLovin();
    cb.setAppIdAndSignature("app", "signature");
    cb.cacheInterstitial(kChartboostDefaultLocation);
    lovin.setSdkKey("key");
    lovin.initializeSdk();
    lovin.preloadInterstitial();
    seconds(0.3);
    ASSERT_TRUE(cb.hasInterstitial(kChartboostDefaultLocation));
    ASSERT_TRUE(lovin.hasPreloadedInterstitial());

    cb.showInterstitial(kChartboostDefaultLocation);
    lovin.showInterstitial();  // refused: one is up, and AppLovin keeps its ad
    ASSERT_EQ(sim.shows().size(), 1u);
    EXPECT_EQ(sim.onScreen()->network, AdNetwork::Chartboost);
    EXPECT_TRUE(lovin.hasPreloadedInterstitial());

    for (const char* key : {"Escape", "Back"}) {
        // The first pass closes the Chartboost ad. By the second pass the screen is free, and the
        // ad that AppLovin kept from its refused show can be used.
        if (!sim.onScreen()) lovin.showInterstitial();
        ASSERT_TRUE(sim.onScreen()) << key;
        input.setHeld(key, true);
        seconds(0.1);
        // Holding the key must not close the ad; only the frame that sees it let go does.
        EXPECT_TRUE(sim.onScreen()) << key << " held";
        input.setHeld(key, false);
        world.step();
        EXPECT_FALSE(sim.onScreen()) << key << " let go";
    }
    ASSERT_EQ(sim.shows().size(), 2u);
    EXPECT_EQ(sim.shows()[1].network, AdNetwork::AppLovin);
    EXPECT_EQ(sim.shows()[1].placement, "interstitial");
}

TEST_F(AdSimulatorTest, TheCloseButtonClosesAndTheCoverSwallowsOtherPresses) {
    FillProfile p;
    p.setPlacement(AdNetwork::AppLovin, "interstitial", quick());
    use(p);
    int pressedBelow = 0;
    class Below : public ComponentOf<Below> {
    public:
        static const char* className() { return "AdTestBelow"; }
        static void describe(ClassBuilder<Below>& b) { b.operation("Hit", &Below::Hit); }
        void Hit() { ++*count; }
        int* count = nullptr;
    };
    SceneObject& o = world.object("GameButton");
    auto& below = o.add<Below>();
    below.count = &pressedBelow;
    auto& button = o.add<Button>();
    // On a screen of 1280 by 720 this covers x from 512 to 768 and y from 288 to 432, so the
    // presses at (640, 360) hit its centre.
    button.rect = {0.4f, 0.4f, 0.2f, 0.2f};
    button.target = Ref<Component>(&below);
    button.operation = "Hit";

    AppLovin& lovin = sim.appLovin();
    lovin.setSdkKey("key");
    lovin.initializeSdk();
    lovin.preloadInterstitial();
    seconds(0.3);
    input.setCursorLocked(true);  // aiming in a level
    lovin.showInterstitial();
    world.step();  // the test-ad screen is built in the frame's GUI turn
    ASSERT_TRUE(sim.onScreen());
    EXPECT_FALSE(input.cursorLocked()) << "the pointer is freed for the close button";
    input.pressPointer({640.0f, 360.0f});
    world.step();
    // The press landed on the game's button, but the ad's cover lies above it: it neither reaches
    // the game nor closes the ad.
    EXPECT_EQ(pressedBelow, 0);
    EXPECT_TRUE(sim.onScreen());

    SceneObject* close = world.scene().find("AdSdkClose");
    ASSERT_NE(close, nullptr);
    // The rectangle is copied, since the button disappears together with the ad.
    const Vec4 r = close->get<Button>()->rect;
    // The rectangle holds a corner and a size as fractions of the screen, so half the size is
    // added and the result scaled to pixels to press its middle.
    input.pressPointer({(r.x + r.z / 2) * 1280.0f, (r.y + r.w / 2) * 720.0f});
    world.step();
    EXPECT_FALSE(sim.onScreen());
    EXPECT_TRUE(input.cursorLocked()) << "and locked again after the ad";
    input.setCursorLocked(false);
    // The cover needs a frame to go away; only then can the same press reach the game's button,
    // which makes the count 1.
    world.step();
    EXPECT_EQ(world.scene().find("AdSdkCover"), nullptr);
    input.pressPointer({640.0f, 360.0f});
    world.step();
    EXPECT_EQ(pressedBelow, 1);
}

TEST_F(AdSimulatorTest, HeadlessAdsCloseThemselvesAfterTheProfilesTime) {
    FillProfile p;
    p.setPlacement(AdNetwork::Korvo, "video", quick());
    p.setCloseAfter(0.5);
    use(p);
    // Lets the clock close the ad in place of a player, after the 0.5 s set in the profile.
    sim.setAutoClose(true);
    KorvoAds& korvo = sim.korvo();
    korvo.initialize("game", true);
    seconds(0.2);
    // Neither an owner nor a callback is given, and the ad must still show and close.
    korvo.show(korvo.placementContent("video"), nullptr, {});
    ASSERT_TRUE(sim.onScreen());
    seconds(0.4);
    // At 0.4 s the ad is still up and at 0.6 s it is gone, which brackets the 0.5 s.
    EXPECT_TRUE(sim.onScreen());
    seconds(0.2);
    EXPECT_FALSE(sim.onScreen());
}

TEST_F(AdSimulatorTest, KorvoFillsOnlyOnceInitialisedWithAGameAndRefillsAfterAShow) {
    FillProfile p;
    p.setPlacement(AdNetwork::Korvo, "rewardedVideo", quick());
    use(p);
    KorvoAds& korvo = sim.korvo();
    // Time alone fills nothing: before initialisation the placement is not ready and has no
    // content.
    seconds(0.3);
    EXPECT_FALSE(korvo.isReady("rewardedVideo"));
    EXPECT_EQ(korvo.placementContent("rewardedVideo"), nullptr);
    korvo.initialize("", true);
    seconds(0.3);
    EXPECT_FALSE(korvo.isReady("rewardedVideo")) << "an empty game identifier never fills";

    // A second simulator with its own world is used because the first one has already been
    // initialised with the empty identifier. It is declared before its world so that it outlives
    // the scenes.
    AdSimulator other;
    test::TestWorld otherWorld;
    other.setProfile(p);
    other.install(otherWorld.engine());
    other.korvo().initialize("game", false);
    otherWorld.run(0.3);
    ASSERT_TRUE(other.korvo().isReady("rewardedVideo"));
    Listener& owner = otherWorld.object("Owner").add<Listener>();
    std::vector<ShowResult> results;
    other.korvo().show(other.korvo().placementContent("rewardedVideo"), &owner, [&](ShowResult r) { results.push_back(r); });
    // Showing uses up the ad, so the placement is not ready again at once.
    EXPECT_FALSE(other.korvo().isReady("rewardedVideo"));
    other.closeFullScreen();
    otherWorld.step();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    // No request is made here, so the network must refill the placement by itself.
    otherWorld.run(0.3);
    EXPECT_TRUE(other.korvo().isReady("rewardedVideo"));
    // Detached by hand while its world still exists.
    other.uninstall();
}

// Networks cap how often they fill one player: asked again soon after a show, a placement is
// ready only once its cap has passed since that show; other placements are not held back.
TEST_F(AdSimulatorTest, ACappedPlacementIsReadyAgainOnlyItsCapAfterItsLastShow) {
    FillProfile p;
    PlacementFill capped = quick();
    capped.capSeconds = 5.0;
    p.setPlacement(AdNetwork::Chartboost, "interstitial", capped);
    p.setPlacement(AdNetwork::AppLovin, "interstitial", quick());
    use(p);
    Chartboost& cb = sim.chartboost();
    AppLovin& lovin = sim.appLovin();
    // With automatic caching on, the network could ask again by itself; turned off, the request
    // after the show is the only one.
    cb.setAutoCacheAds(false);
    cb.setAppIdAndSignature("app", "signature");
    cb.cacheInterstitial(kChartboostDefaultLocation);
    lovin.setSdkKey("key");
    lovin.initializeSdk();
    seconds(0.3);
    ASSERT_TRUE(cb.hasInterstitial(kChartboostDefaultLocation)) << "nothing was shown yet: nothing holds it";

    cb.showInterstitial(kChartboostDefaultLocation);
    seconds(1.0);
    sim.closeFullScreen();
    // Asked again 1.0 s after the show, this would be ready at about 1.1 s if only the fill delay
    // counted.
    cb.cacheInterstitial(kChartboostDefaultLocation);
    lovin.preloadInterstitial();
    // The cap runs from the show and not from the close: 1.0 + 3.5 = 4.5 s is still too early, and
    // 0.7 s more passes the 5 s. Counted from the close, the ad would not be ready before 6 s.
    seconds(3.5);
    EXPECT_FALSE(cb.hasInterstitial(kChartboostDefaultLocation)) << "4.5 s after its show";
    EXPECT_TRUE(lovin.hasPreloadedInterstitial()) << "another network's placement is not capped by it";
    seconds(0.7);
    EXPECT_TRUE(cb.hasInterstitial(kChartboostDefaultLocation)) << "5.2 s after its show";
}

// A fill chance is drawn from the networks' seeded random source: the same seed, the same fills.
TEST_F(AdSimulatorTest, AFillChanceIsDrawnFromTheSeededRandomSource) {
    FillProfile p;
    PlacementFill half = quick();
    half.chance = 0.5;
    p.setPlacement(AdNetwork::Korvo, "video", half);
    use(p);
    const auto fills = [&](std::uint64_t seed) {
        // Reseeding at the start makes every run of 200 draws depend on its seed alone and not on
        // draws made earlier.
        sim.reseed(seed);
        std::vector<bool> out;
        for (int i = 0; i < 200; ++i) out.push_back(sim.request(AdNetwork::Korvo, "video").fills);
        return out;
    };
    const std::vector<bool> first = fills(7);
    const auto filled = std::count(first.begin(), first.end(), true);
    // About 100 of 200 are expected, with a standard deviation near 7, so these bounds are some
    // four deviations wide. They catch a chance that is ignored without being tied to one exact
    // sequence.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
    EXPECT_EQ(fills(7), first);
    EXPECT_NE(fills(8), first);
}

TEST_F(AdSimulatorTest, ARepeatingNetworkDeliversEachEventAgain) {
    FillProfile p;
    PlacementFill f = quick();
    f.rewardAmount = 77;
    p.setPlacement(AdNetwork::Chartboost, "rewarded", f);
    // Two repeats come on top of the first delivery, so each event arrives three times, as the
    // three completions and three closes below show.
    p.setRepeats(AdNetwork::Chartboost, 2);
    use(p);
    Listener& owner = listener();
    std::vector<int> completions;
    int closes = 0;
    Chartboost& cb = sim.chartboost();
    // The returned subscriptions have to be kept in variables, because dropping one ends the
    // delivery.
    auto a = cb.events().didCompleteRewardedVideo.subscribe(owner, [&](const std::string&, int amount) { completions.push_back(amount); });
    auto b = cb.events().didCloseRewardedVideo.subscribe(owner, [&](const std::string&) { ++closes; });
    cb.setAppIdAndSignature("app", "signature");
    cb.cacheRewardedVideo(kChartboostDefaultLocation);
    seconds(0.3);
    cb.showRewardedVideo(kChartboostDefaultLocation);
    world.step();
    ASSERT_TRUE(sim.onScreen());
    sim.closeFullScreen();
    world.step();
    EXPECT_EQ(completions, (std::vector<int>{77, 77, 77}));
    EXPECT_EQ(closes, 3);
}

TEST_F(AdSimulatorTest, EventsForAGoneOwnerOrADroppedSubscriptionAreNotDelivered) {
    FillProfile p;
    p.setPlacement(AdNetwork::AdColony, "interstitial", quick());
    use(p);
    AdColony& colony = sim.adColony();
    std::vector<std::string> seen;
    Listener& kept = listener("Kept");
    Listener& gone = listener("Gone");
    Listener& dropped = listener("Dropped");
    // Three listeners subscribe alike; then one is destroyed and another gives up its
    // subscription, so only the untouched one may be heard.
    auto s1 = colony.events().onConfigurationCompleted.subscribe(kept, [&](const std::vector<std::string>&) { seen.push_back("kept"); });
    auto s2 = colony.events().onConfigurationCompleted.subscribe(gone, [&](const std::vector<std::string>&) { seen.push_back("gone"); });
    auto s3 = colony.events().onConfigurationCompleted.subscribe(dropped, [&](const std::vector<std::string>&) { seen.push_back("dropped"); });
    colony.configure("app", {}, {"zone"});
    // The configuration answer comes later, while time runs, so both removals happen after the
    // call but before the delivery.
    world.scene().destroy(gone.object());
    s3.reset();
    seconds(0.3);
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
    // s2's owner is gone; keeping its subscription does not keep it listening.
    EXPECT_EQ(colony.events().onConfigurationCompleted.size(), 2u);
}

TEST_F(AdSimulatorTest, WithNoneTheNetworksStaySilentAndOtherwiseFailuresAreReported) {
    for (bool silent : {true, false}) {
        // Two different ways of not filling: none() gives no answer whatever, while an empty
        // profile still completes the configuration and then reports the failed request, which
        // makes two answers.
        use(silent ? FillProfile::none() : FillProfile());
        Listener& owner = listener();
        int answers = 0;
        // Both subscriptions are declared after the counter and so end before it; no callback can
        // touch the counter of a finished pass.
        auto a = sim.adColony().events().onConfigurationCompleted.subscribe(owner, [&](const std::vector<std::string>&) { ++answers; });
        auto b = sim.adColony().events().onRequestInterstitialFailedWithZone.subscribe(owner, [&](const std::string&) { ++answers; });
        sim.adColony().configure("app", {}, {"zone"});
        sim.adColony().requestInterstitialAd("zone", nullptr);
        seconds(1.0);
        EXPECT_EQ(answers, silent ? 0 : 2) << (silent ? "none" : "an empty profile");
    }
}

TEST_F(AdSimulatorTest, AnObjectMarkedForDestructionHearsNothingForTheRestOfItsFrame) {
    Listener& doomed = listener("Doomed");
    Listener& kept = listener("Kept");
    // The event source is used on its own, without a network, so delivery happens inside emit()
    // and no frame has to pass.
    EventSource<int> source;
    std::vector<std::string> seen;
    auto a = source.subscribe(doomed, [&](const int&) { seen.push_back("doomed"); });
    auto b = source.subscribe(kept, [&](const int&) { seen.push_back("kept"); });
    world.scene().destroy(doomed.object());  // it goes at the end of the frame
    // Emitted with no step in between, while the destroyed object still exists but is already
    // marked.
    source.emit(1);
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
}

TEST_F(AdSimulatorTest, AppLovinSpeaksToTheListenerObjectOfTheCurrentScene) {
    FillProfile p;
    p.setPlacement(AdNetwork::AppLovin, "rewarded", quick());
    use(p);
    AppLovin& lovin = sim.appLovin();
    Listener& first = listener("RewardObject");
    // The listener is given by name and not by reference, which is what lets an object in a later
    // scene take over.
    lovin.setListenerObject("RewardObject");
    lovin.setSdkKey("key");
    lovin.initializeSdk();
    lovin.loadIncentInterstitial();
    seconds(0.3);
    EXPECT_EQ(first.texts, std::vector<std::string>{"LOADEDREWARDED"});
    lovin.showIncentInterstitial();
    // The scene changes while the ad is up and before a frame has passed since the show. The first
    // listener belongs to the old scene and is not touched again.
    world.engine().setScene(std::make_unique<Scene>(world.engine(), "next", 1));
    Listener& second = listener("RewardObject");
    sim.closeFullScreen();
    world.step();
    // Even the message about the display reaches the new object, so the name is looked up on
    // delivery. The order is displayed, rewarded, hidden, and the profile sets no reward, so the
    // 10 coins are the default.
    EXPECT_EQ(second.texts, (std::vector<std::string>{"DISPLAYEDREWARDED", "REWARDAPPROVEDINFO|10|coins", "HIDDENREWARDED"}));
}

TEST_F(AdSimulatorTest, AdColonyAdsExpireAndAnswerForTheirZone) {
    FillProfile p;
    PlacementFill f = quick();
    // The ad is ready at about 0.1 s and lives 0.5 s from then, so it is alive at the first check
    // at 0.3 s and expired at the second at 0.8 s.
    f.expiresAfter = 0.5;
    p.setPlacement(AdNetwork::AdColony, "rewarded", f);
    use(p);
    Listener& owner = listener();
    AdColony& colony = sim.adColony();
    AdColonyAd received;
    int expiring = 0;
    std::vector<std::string> failedZones;
    auto a = colony.events().onRequestInterstitial.subscribe(owner, [&](const AdColonyAd& ad) { received = ad; });
    auto b = colony.events().onExpiring.subscribe(owner, [&](const AdColonyAd&) { ++expiring; });
    auto c = colony.events().onRequestInterstitialFailedWithZone.subscribe(owner, [&](const std::string& z) { failedZones.push_back(z); });
    colony.configure("app", {}, {"zone-r"});
    AdColonyAdOptions popups{true, true};
    // These options decide the placement: with them the request is for the rewarded one, which
    // fills, and without them for the interstitial one, which does not.
    colony.requestInterstitialAd("zone-r", &popups);
    colony.requestInterstitialAd("zone-r", nullptr);     // the interstitial placement does not fill
    colony.requestInterstitialAd("unknown", &popups);    // never configured
    seconds(0.3);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->zoneId(), "zone-r");
    seconds(0.5);
    // The order is that of the answers and not of the requests: the unknown zone was asked for
    // last but fails first. The same zone can both deliver an ad and report a failure, since its
    // two requests go to different placements.
    EXPECT_EQ(failedZones, (std::vector<std::string>{"unknown", "zone-r"}));
    EXPECT_EQ(expiring, 1);
    EXPECT_TRUE(received->expired());
    // The handle remains valid after the expiry, but showing it must put nothing on the screen.
    colony.showAd(received);
    EXPECT_FALSE(sim.onScreen());
}

}  // namespace
}  // namespace zf::adsdk
