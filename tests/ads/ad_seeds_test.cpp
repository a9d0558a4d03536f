#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "ads/reward_credit.h"
#include "platform/adsdk/listener_owner.h"
#include "tests/ads/ad_rig.h"

namespace ads::test {
namespace {

using zf::adsdk::Outcome;

struct Figures {
    long long deliveries = 0;
    long long toGoneComponents = 0;
    long long doubleCredits = 0;
    long long credits = 0;
    long long rewardedShows = 0;
};

const std::array<std::pair<AdNetwork, const char*>, 4> kRewarded{{{AdNetwork::Korvo, "rewardedVideo"},
                                                                   {AdNetwork::AppLovin, "rewarded"},
                                                                   {AdNetwork::AdColony, "rewarded"},
                                                                   {AdNetwork::Chartboost, "rewarded"}}};

// A random profile: each network fills or not, soon or late, is watched, skipped or fails, gives
// its reward before or after the close, and repeats its events up to three times.
FillProfile randomProfile(std::mt19937& rng) {
    std::uniform_real_distribution<double> after(0.02, 0.6);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    FillProfile p;
    for (AdNetwork n : {AdNetwork::Korvo, AdNetwork::Audience, AdNetwork::Chartboost, AdNetwork::AppLovin, AdNetwork::AdColony}) {
        for (const std::string& name : FillProfile::placementsOf(n)) {
            if (!chance(0.7)) continue;
            PlacementFill f;
            f.readyAfter = after(rng);
            f.outcome = chance(0.7) ? Outcome::Completed : chance(0.5) ? Outcome::Skipped : Outcome::Failed;
            f.rewardSuccess = chance(0.8);
            f.rewardAfterClose = chance(0.5);
            if (chance(0.2)) f.expiresAfter = after(rng);
            p.setPlacement(n, name, f);
        }
        p.setRepeats(n, std::uniform_int_distribution<int>(0, 3)(rng));
    }
    p.setCloseAfter(after(rng) * 2.0);
    return p;
}

// Every live component of the current scene: what a delivery may reach.
std::set<const zf::Component*> liveComponents(zf::Scene& scene) {
    std::set<const zf::Component*> out;
    for (zf::SceneObject* o : scene.objects())
        for (const auto& c : o->components())
            if (!c->isDestroyed() && !o->isDestroyed()) out.insert(c.get());
    return out;
}

// One seed: a random profile and a random order of requests, closes, scene changes,
// destructions and waits.
void runSeed(unsigned seed, Figures& fig) {
    std::mt19937 rng(seed);
    const FillProfile profile = randomProfile(rng);
    AdRig rig(profile);
    rig.build(0);
    rig.prefs().setInt("coins", 0);
    zf::adsdk::setDeliveryAudit([&](const zf::adsdk::ListenerOwner& owner) {
        ++fig.deliveries;
        zf::Scene* s = rig.harness.engine().scene();
        if (!s || !liveComponents(*s).contains(owner.stored())) ++fig.toGoneComponents;
    });
    std::uniform_int_distribution<int> action(0, 9);
    for (int i = 0; i < 40; ++i) {
        switch (action(rng)) {
            case 0:
            case 1:
                if (auto* k = rig.harness.scene().findComponent<KorvoRewardedVedio2019>()) k->KorvoRewardedVedioOnly();
                break;
            case 2:
                if (auto* m = rig.harness.scene().findComponent<AddCallManager2019>()) m->ShowAllAddsMediation();
                break;
            case 3:
            case 4:
                rig.sim().closeFullScreen();
                break;
            case 5:
                rig.build(std::uniform_int_distribution<int>(0, 6)(rng));
                break;
            case 6:
                if (std::bernoulli_distribution(0.5)(rng)) rig.harness.emptyScene("bare", 2);
                else if (zf::SceneObject* o = rig.harness.scene().find("AddCallManager2019")) rig.harness.scene().destroy(*o);
                break;
            default:
                rig.harness.step(std::uniform_int_distribution<int>(1, 30)(rng));
                break;
        }
    }
    rig.sim().closeFullScreen();
    rig.run(2.0);
    zf::adsdk::setDeliveryAudit({});

    // Each rewarded show whose network reports a reward may credit once.
    std::array<long long, zf::adsdk::kAdNetworkCount> creditable{}, credited{};
    for (const auto& s : rig.sim().shows()) {
        if (s.kind != AdKind::Rewarded) continue;
        ++fig.rewardedShows;
        const PlacementFill f = profile.placement(s.network, s.placement);
        const bool rewards = f.outcome == Outcome::Completed && (s.network != AdNetwork::AdColony || f.rewardSuccess);
        if (rewards) ++creditable[static_cast<int>(s.network)];
    }
    for (const CreditRecord& c : RewardCredit::credits()) ++credited[static_cast<int>(c.network)];
    for (int n = 0; n < zf::adsdk::kAdNetworkCount; ++n) fig.doubleCredits += std::max(0LL, credited[n] - creditable[n]);
    fig.credits += static_cast<long long>(RewardCredit::credits().size());
}

unsigned seedsToRun() {
    if (const char* s = std::getenv("ZF_AD_SEEDS"); s && *s) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    return 100;
}

// Random orders of ad events (a listener destroyed first, a scene change between show and
// reward, an event twice, a reward after the close) reach no gone component and credit no show
// twice. scripts/ads-seeds runs it over 10,000 seeds.
TEST(AdSeedsTest, RandomEventOrdersReachNoGoneComponentAndCreditEachShowOnce) {
    Figures fig;
    const unsigned seeds = seedsToRun();
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        const long long before = fig.toGoneComponents + fig.doubleCredits;
        runSeed(seed, fig);
        if (fig.toGoneComponents + fig.doubleCredits != before) ADD_FAILURE() << "seed " << seed;
    }
    std::cout << "ad seeds " << seeds << ": " << fig.deliveries << " deliveries, " << fig.toGoneComponents
              << " to destroyed components; " << fig.rewardedShows << " rewarded shows, " << fig.credits << " credits, "
              << fig.doubleCredits << " double credits\n";
    EXPECT_EQ(fig.toGoneComponents, 0);
    EXPECT_EQ(fig.doubleCredits, 0);
}

}  // namespace
}  // namespace ads::test
