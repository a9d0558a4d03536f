/*
 * Plays AppLovin from the fill profile and reports its full-screen ads as text messages to one
 * named scene object. Each of the two full-screen kinds has a Slot, which load fills after the
 * profile's delay and a successful show empties, while the banner loads and appears through a
 * single call.
 */
#include "platform/adsdk/sim_applovin.h"

#include "platform/adsdk/listener_owner.h"
#include "platform/core/messaging.h"
#include "platform/core/scene.h"

namespace zf::adsdk {

void SimAppLovin::load(Slot& slot, const char* placement, const char* loaded, const char* failed) {
    // One slot holds one ad at most: a request while it is loading or ready is dropped without a
    // message.
    if (!initialized_ || slot.ready || slot.loading) return;
    const PlacementFill f = sim_.request(AdNetwork::AppLovin, placement);
    slot.loading = true;
    const bool fails = !f.fills || f.failure.has_value();
    // The slot is captured by reference and must outlive the delay; the texts are copied for the
    // same reason.
    sim_.after(f.readyAfter, [this, &slot, fails, loaded = std::string(loaded), failed = std::string(failed)] {
        slot.loading = false;
        slot.ready = !fails;
        sim_.deliver(AdNetwork::AppLovin, [this, text = fails ? failed : loaded] { send(text); });
    });
}

void SimAppLovin::showInterstitial() {
    if (!interstitial_.ready) return;
    const bool opened = sim_.openFullScreen({AdNetwork::AppLovin, AdKind::Interstitial, "interstitial"}, [this] {
        sim_.deliver(AdNetwork::AppLovin, [this] { send("HIDDENINTER"); });
    });
    // The slot is emptied only after the screen opened, so a refused show leaves the ad ready.
    if (!opened) return;
    interstitial_.ready = false;
    sim_.deliver(AdNetwork::AppLovin, [this] { send("DISPLAYEDINTER"); });
}

void SimAppLovin::showIncentInterstitial() {
    if (!incent_.ready) return;
    const PlacementFill f = sim_.profile().placement(AdNetwork::AppLovin, "rewarded");
    const bool opened = sim_.openFullScreen({AdNetwork::AppLovin, AdKind::Rewarded, "rewarded"}, [this, f] {
        // With the default fill this is "REWARDAPPROVEDINFO|10|coins".
        std::string verdict = f.outcome == Outcome::Completed ? "REWARDAPPROVEDINFO|" + std::to_string(f.rewardAmount) + "|" + f.rewardName
                              : f.outcome == Outcome::Skipped ? std::string("USERCLOSEDEARLY")
                                                              : std::string("REWARDREJECTED");
        auto result = [this, verdict] { sim_.deliver(AdNetwork::AppLovin, [this, verdict] { send(verdict); }); };
        if (!f.rewardAfterClose) result();
        sim_.deliver(AdNetwork::AppLovin, [this] { send("HIDDENREWARDED"); });
        if (f.rewardAfterClose) result();
    });
    if (!opened) return;
    incent_.ready = false;
    sim_.deliver(AdNetwork::AppLovin, [this] { send("DISPLAYEDREWARDED"); });
}

void SimAppLovin::showAd(float x, float y) {
    if (!initialized_ || banner_ || bannerLoading_) return;
    const PlacementFill f = sim_.request(AdNetwork::AppLovin, "banner");
    // Ends without a message and before the loading flag is set, so a later call asks again.
    if (!f.fills || f.failure) return;
    bannerLoading_ = true;
    sim_.after(f.readyAfter, [this, x, y] {
        bannerLoading_ = false;
        const char* where = y == kAppLovinTop ? "top" : y == kAppLovinBottom ? "bottom" : "custom";
        // A y of -40000 gives "top" with offset 0, and 120 gives "custom" with offset 120; x only
        // decides centring.
        banner_ = BannerState{AdNetwork::AppLovin, where, y >= 0.0f ? y : 0.0f, x == kAppLovinCenter};
    });
}

void SimAppLovin::send(const std::string& text) {
    Engine* engine = sim_.engine();
    Scene* scene = engine ? engine->scene() : nullptr;
    if (listener_.empty() || !scene) return;
    SceneObject* target = scene->find(listener_);
    if (!target || target->isDestroyed()) return;
    // The message goes to the whole object, so each live component is audited as a receiver.
    for (const auto& c : target->components())
        if (!c->isDestroyed()) auditDelivery(ListenerOwner(*c));
    zf::send(*target, kOnAppLovinEventReceived, text);
}

}  // namespace zf::adsdk
