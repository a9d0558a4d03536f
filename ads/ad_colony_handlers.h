#pragma once
#include <vector>

#include "platform/adsdk/adcolony.h"

namespace zf {
class Component;
}

namespace ads {

// The nine AdColony handlers, their debug lines and their state, as both the interstitial
// manager and the rewarded member have them. AdColony's events are process-wide: each
// subscriber sees every ad, whoever asked for it. Subscriptions go with the component.
class AdColonyHandlers {
public:
    virtual ~AdColonyHandlers() = default;

    bool IsAdInitialized = false;
    bool IsAdAvailable = false;
    zf::adsdk::AdColonyAd Ad;

protected:
    // Subscribes the handlers in the network's order: configuration completed, interstitial
    // received, request failed, opened, closed, expiring, in-app-purchase offer, reward granted,
    // custom message.
    void subscribeAdColony(const zf::Component& owner, zf::adsdk::AdColony& network);
    void unsubscribeAdColony() { subscriptions_.clear(); }

    // Configuration completed with at least one zone: the owner's request.
    virtual void requestAfterConfiguration() = 0;
    // After the reward-granted debug line.
    virtual void rewardGranted(bool /*success*/) {}

private:
    void onConfigurationCompleted(const std::vector<std::string>& zones);
    void onRequestInterstitial(const zf::adsdk::AdColonyAd& ad);
    void onRequestInterstitialFailedWithZone(const std::string& zoneId);
    void onOpened(const zf::adsdk::AdColonyAd& ad);
    void onClosed(const zf::adsdk::AdColonyAd& ad);
    void onExpiring(const zf::adsdk::AdColonyAd& ad);
    void onIAPOpportunity(const zf::adsdk::AdColonyAd& ad, const std::string& productId, int engagement);
    void onRewardGranted(const std::string& zoneId, bool success, const std::string& name, int amount);
    void onCustomMessageReceived(const std::string& type, const std::string& message);

    std::vector<zf::adsdk::Subscription> subscriptions_;
};

}  // namespace ads
