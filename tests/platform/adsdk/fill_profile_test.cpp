/*
 * Checks the profile that decides which ad requests get an ad, how likely and how often, and how a
 * shown ad ends. A profile is built from a named option, a file path or JSON text, and is then
 * asked about one network and one placement name at a time. Whatever the JSON leaves out has to
 * come back as a default, and JSON that breaks the rules has to throw FillProfileError with a
 * message naming its origin and the path to the fault. The tests share no state.
 */
#include "platform/adsdk/fill_profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace zf::adsdk {
namespace {

// The placements come from placementsOf, so one added to a listed network is covered without an
// edit here. The networks are written out by hand: a new one has to be added to this list and to
// the one in the next test.
TEST(FillProfileTest, NoneFillsNothingAndAllFillsEveryPlacement) {
    const FillProfile none = FillProfile::fromOption("none");
    const FillProfile all = FillProfile::fromOption("all");
    for (AdNetwork n : {AdNetwork::Korvo, AdNetwork::Audience, AdNetwork::Chartboost, AdNetwork::AppLovin, AdNetwork::AdColony}) {
        for (const std::string& p : FillProfile::placementsOf(n)) {
            EXPECT_FALSE(none.placement(n, p).fills) << profileKey(n) << "." << p;
            EXPECT_TRUE(all.placement(n, p).fills) << profileKey(n) << "." << p;
            EXPECT_EQ(all.placement(n, p).outcome, Outcome::Completed);
        }
        EXPECT_EQ(all.repeats(n), 0);
    }
    // A name the network does not have reads as a placement that never fills, even under "all",
    // and does not throw.
    EXPECT_FALSE(all.placement(AdNetwork::Korvo, "no such placement").fills);
    // answers() is a separate question from filling. "none" does not answer at all, while a
    // default-constructed profile lists no placement and still answers, with a failure for each
    // request.
    EXPECT_FALSE(none.answers());
    EXPECT_TRUE(all.answers());
    EXPECT_TRUE(FillProfile().answers()) << "listing nothing still answers: every request fails";
}

// `all` fills every request at once for tests; `realistic`, the window's, fills as networks fill
// a player: often not, and not again soon after a show.
TEST(FillProfileTest, AllFillsEveryRequestAndRealisticFillsSomeAndCapsEachPlacement) {
    const FillProfile all = FillProfile::fromOption("all");
    const FillProfile realistic = FillProfile::fromOption("realistic");
    for (AdNetwork n : {AdNetwork::Korvo, AdNetwork::Audience, AdNetwork::Chartboost, AdNetwork::AppLovin, AdNetwork::AdColony}) {
        for (const std::string& p : FillProfile::placementsOf(n)) {
            SCOPED_TRACE(std::string(profileKey(n)) + "." + p);
            // A chance of 1 and a cap of 0 seconds are what make "all" predictable: no request is
            // left to luck, and none is held back because an ad was shown a moment ago.
            EXPECT_EQ(all.placement(n, p).chance, 1.0);
            EXPECT_EQ(all.placement(n, p).capSeconds, 0.0);
            const PlacementFill r = realistic.placement(n, p);
            EXPECT_TRUE(r.fills);
            // The bounds hold for each placement by itself, so the chances may differ from one to
            // the next between 0.3 and 0.6, while the cap is the same 60 seconds throughout.
            EXPECT_GE(r.chance, 0.3);
            EXPECT_LE(r.chance, 0.6);
            EXPECT_EQ(r.capSeconds, 60.0);
        }
    }
}

// Each network below leaves out a different set of keys, so one parse shows both what a given key
// changes and what a missing one falls back to. The second argument is the origin that error
// messages start with.
TEST(FillProfileTest, ListedPlacementsTakeDefaultsForWhatTheyLeaveOut) {
    const FillProfile p = FillProfile::parse(R"({
        "close_after": 2.5,
        "korvo": {"repeat": 2, "rewardedVideo": {"outcome": "skipped", "after": 3}},
        "adcolony": {"interstitial": {"expire": 4, "reward": {"success": false, "amount": 7}},
                     "rewarded": {"fail": "no fill today", "reward_after_close": true}},
        "audience": {"banner": {"fill": false}, "interstitial": {"fill": 0.4, "cap_seconds": 90}},
        "applovin": {"interstitial": {"fill": 0}}
    })", "test");
    EXPECT_DOUBLE_EQ(p.closeAfter(), 2.5);
    // "repeat" stands beside the placements inside a network's object, so it belongs to the
    // network, whereas "close_after" at the top belongs to the whole profile.
    EXPECT_EQ(p.repeats(AdNetwork::Korvo), 2);
    const PlacementFill korvo = p.placement(AdNetwork::Korvo, "rewardedVideo");
    EXPECT_EQ(korvo.outcome, Outcome::Skipped);
    EXPECT_DOUBLE_EQ(korvo.readyAfter, 3.0);
    // The JSON gives this placement just an outcome and a delay, so being showable is a default.
    EXPECT_TRUE(korvo.showable);
    // Listing a network does not fill its other placements: korvo names rewardedVideo, so its
    // video stays unfilled.
    EXPECT_FALSE(p.placement(AdNetwork::Korvo, "video").fills);
    const PlacementFill colony = p.placement(AdNetwork::AdColony, "interstitial");
    EXPECT_EQ(colony.expiresAfter, 4.0);
    EXPECT_FALSE(colony.rewardSuccess);
    EXPECT_EQ(colony.rewardAmount, 7);
    EXPECT_EQ(p.placement(AdNetwork::AdColony, "rewarded").failure, "no fill today");
    EXPECT_TRUE(p.placement(AdNetwork::AdColony, "rewarded").rewardAfterClose);
    EXPECT_FALSE(p.placement(AdNetwork::Audience, "banner").fills);
    const PlacementFill chance = p.placement(AdNetwork::Audience, "interstitial");
    // "fill" takes a boolean or a number. 0.4 counts as filling, with the number kept as the
    // chance, while 0 turns filling off just as false does.
    EXPECT_TRUE(chance.fills);
    EXPECT_DOUBLE_EQ(chance.chance, 0.4);
    EXPECT_DOUBLE_EQ(chance.capSeconds, 90.0);
    EXPECT_FALSE(p.placement(AdNetwork::AppLovin, "interstitial").fills) << "a chance of 0 never fills";
    EXPECT_EQ(korvo.capSeconds, 0.0) << "uncapped unless it says so";
}

TEST(FillProfileTest, ErrorsNameTheOriginAndThePath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Two path styles appear. Settings with a wrong name or value use "$.korvo.video.after";
    // numbers too large for a double and duplicate keys use "/korvo/repeat". The array under
    // "after" is also the wrong type, yet the range error is the one reported, so that check has
    // to come first. 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass as a repeat
    // from 0 to 10, so the range must be checked before narrowing. 4294967346 would likewise
    // shrink to 50.
    const Case cases[] = {
        {"[1]", "profile.json: $: expected an object of networks"},
        {"{\"zorbanet\": {}}", "profile.json: $.zorbanet: unknown network"},
        {"{\"korvo\": {\"banners\": {}}}", "profile.json: $.korvo.banners: unknown placement (expected repeat, video, rewardedVideo, banner)"},
        {"{\"korvo\": {\"video\": {\"after\": -1}}}", "profile.json: $.korvo.video.after: expected seconds"},
        {"{\"korvo\": {\"video\": {\"fill\": \"yes\"}}}", "profile.json: $.korvo.video.fill: expected true, false or a chance from 0 to 1"},
        {"{\"korvo\": {\"video\": {\"fill\": 1.5}}}", "profile.json: $.korvo.video.fill: expected true, false or a chance from 0 to 1"},
        {"{\"chartboost\": {\"interstitial\": {\"cap_seconds\": -60}}}", "profile.json: $.chartboost.interstitial.cap_seconds: expected seconds"},
        {"{\"applovin\": {\"rewarded\": {\"outcome\": \"watched\"}}}", "profile.json: $.applovin.rewarded.outcome: expected \"completed\""},
        {"{\"chartboost\": {\"repeat\": 99}}", "profile.json: $.chartboost.repeat: expected a whole number from 0 to 10"},
        {"{\"adcolony\": {\"rewarded\": {\"reward\": {\"amount\": 1.5}}}}", "profile.json: $.adcolony.rewarded.reward.amount: expected an integer"},
        {"{\"audience\": {\"interstitial\": {\"colour\": 1}}}", "profile.json: $.audience.interstitial.colour: unknown setting"},
        {"{\"korvo\": ", "profile.json: line 1, column"},
        {"{\"chartboost\": {\"repeat\": 4294967297}}", "profile.json: $.chartboost.repeat: expected a whole number from 0 to 10"},
        {"{\"adcolony\": {\"rewarded\": {\"reward\": {\"amount\": 4294967346}}}}",
         "profile.json: $.adcolony.rewarded.reward.amount: expected an integer"},
        {"{\"close_after\": 1e999}", "profile.json: /close_after: the number 1e999 is past the range of a double"},
        {"{\"korvo\": {\"video\": {\"after\": [1, -1e999]}}}", "profile.json: /korvo/video/after/1: the number -1e999 is past"},
        {"{\"korvo\": {\"repeat\": 1, \"repeat\": 2}}", "profile.json: /korvo/repeat: duplicate key"},
    };
    for (const Case& c : cases) {
        try {
            FillProfile::parse(c.json, "profile.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FillProfileError& e) {
            // rfind with a start position of 0 can match at the very beginning and nowhere else,
            // which makes this a starts-with test.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

TEST(FillProfileTest, AFileIsReadAndAMissingOneIsNamed) {
    zf::test::TempDir dir;
    const auto file = dir.path() / "fill.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before fromOption opens it.
    std::ofstream(file) << R"({"applovin": {"interstitial": {}}})";
    const FillProfile p = FillProfile::fromOption(file.string());
    // An empty object is enough to make a placement fill; "rewarded" is not mentioned in the file,
    // so it does not.
    EXPECT_TRUE(p.placement(AdNetwork::AppLovin, "interstitial").fills);
    EXPECT_FALSE(p.placement(AdNetwork::AppLovin, "rewarded").fills);
    const std::string missing = (dir.path() / "missing.json").string();
    try {
        FillProfile::fromOption(missing);
        ADD_FAILURE();
    } catch (const FillProfileError& e) {
        // The whole message is compared, including the reason in brackets, so a change to the
        // wording of either part shows up here.
        EXPECT_EQ(std::string(e.what()), missing + ": cannot read the fill profile (cannot open (no such file))");
    }
}

}  // namespace
}  // namespace zf::adsdk
