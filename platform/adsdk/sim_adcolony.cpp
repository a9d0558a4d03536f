/*
 * Plays AdColony from the fill profile by turning each call into timed steps on the simulator.
 * configure records zones, requestInterstitialAd later emits an ad or a failure, and showAd opens
 * that ad and emits its opened, reward and closed events. The shown and expired marks on the ad
 * object link these steps. Scheduled lambdas hold this, so the object must outlive the simulator's
 * pending work.
 */
#include "platform/adsdk/sim_adcolony.h"

namespace zf::adsdk {
namespace {

constexpr double kConfigureSeconds = 0.1;

class SimAdColonyAd : public AdColonyInterstitial {
public:
    SimAdColonyAd(std::string zone, bool rewarded) : zone_(std::move(zone)), rewarded_(rewarded) {}
    const std::string& zoneId() const override { return zone_; }
    bool expired() const override { return expired_; }

    bool rewarded() const { return rewarded_; }
    bool shown = false;
    bool expired_ = false;

private:
    std::string zone_;
    bool rewarded_;
};

}  // namespace

void SimAdColony::configure(const std::string& appId, const AdColonyAppOptions& /*options*/,
                            const std::vector<std::string>& zoneIds) {
    std::vector<std::string> accepted;
    if (!appId.empty())
        for (const std::string& z : zoneIds)
            if (!z.empty()) accepted.push_back(z);
    // Zones add up over several calls and count at once, before the completion event is sent.
    zones_.insert(accepted.begin(), accepted.end());
    sim_.after(kConfigureSeconds, [this, accepted] {
        sim_.deliver(AdNetwork::AdColony, [this, accepted] { events_.onConfigurationCompleted.emit(accepted); });
    });
}

void SimAdColony::requestInterstitialAd(const std::string& zoneId, const AdColonyAdOptions* options) {
    const bool rewarded = options && (options->showPrePopup || options->showPostPopup);
    const PlacementFill f = sim_.request(AdNetwork::AdColony, rewarded ? "rewarded" : "interstitial");
    // Settled when the request is made: a zone configured during the delay does not rescue it.
    const bool fails = !zones_.contains(zoneId) || !f.fills || f.failure.has_value();
    sim_.after(f.readyAfter, [this, zoneId, rewarded, fails, f] {
        if (fails) {
            sim_.deliver(AdNetwork::AdColony, [this, zoneId] { events_.onRequestInterstitialFailedWithZone.emit(zoneId); });
            return;
        }
        auto ad = std::make_shared<SimAdColonyAd>(zoneId, rewarded);
        AdColonyAd handle = ad;
        sim_.deliver(AdNetwork::AdColony, [this, handle] { events_.onRequestInterstitial.emit(handle); });
        if (f.expiresAfter) {
            // Held weakly so the timer does not keep the ad alive; one the game has dropped
            // expires without an event.
            std::weak_ptr<SimAdColonyAd> weak = ad;
            sim_.after(*f.expiresAfter, [this, weak] {
                auto a = weak.lock();
                if (!a || a->shown) return;
                // Set before the event goes out, so a handler that asks expired() gets true.
                a->expired_ = true;
                AdColonyAd h = a;
                sim_.deliver(AdNetwork::AdColony, [this, h] { events_.onExpiring.emit(h); });
            });
        }
    });
}

void SimAdColony::showAd(const AdColonyAd& handle) {
    // A null handle, or one of another class, becomes null here and is ignored.
    auto ad = std::dynamic_pointer_cast<SimAdColonyAd>(handle);
    if (!ad || ad->shown || ad->expired_) return;
    const AdKind kind = ad->rewarded() ? AdKind::Rewarded : AdKind::Interstitial;
    const PlacementFill f = sim_.profile().placement(AdNetwork::AdColony, kindName(kind));
    const bool opened = sim_.openFullScreen({AdNetwork::AdColony, kind, kindName(kind)}, [this, ad, f] {
        AdColonyAd h = ad;
        auto reward = [this, ad, f] {
            if (!ad->rewarded()) return;
            // A skipped or failed video still sends the reward event, with success false and the
            // name and amount filled in.
            const bool success = f.outcome == Outcome::Completed && f.rewardSuccess;
            sim_.deliver(AdNetwork::AdColony, [this, zone = ad->zoneId(), success, f] {
                events_.onRewardGranted.emit(zone, success, f.rewardName, f.rewardAmount);
            });
        };
        // This test and its opposite below let the reward run once, on one side of the close
        // event.
        if (!f.rewardAfterClose) reward();
        sim_.deliver(AdNetwork::AdColony, [this, h] { events_.onClosed.emit(h); });
        if (f.rewardAfterClose) reward();
    });
    // When the screen does not open, the ad stays unshown, so it can be shown later or still
    // expire.
    if (!opened) return;
    ad->shown = true;
    AdColonyAd h = ad;
    sim_.deliver(AdNetwork::AdColony, [this, h] { events_.onOpened.emit(h); });
}

}  // namespace zf::adsdk
