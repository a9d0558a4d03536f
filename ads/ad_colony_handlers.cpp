/*
 * Turns AdColony's process-wide events into two flags and one held ad that the owning component
 * consults when it wants to show something. A completed configuration triggers the owner's own
 * request, a delivered interstitial is stored in `Ad`, and later events mark it unavailable or
 * drop it. A reward result passes on to the owner through `rewardGranted`. Events arrive only
 * between `subscribeAdColony` and the clearing of the stored subscriptions.
 */
#include "ads/ad_colony_handlers.h"

#include "ads/hidden_identifier.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

namespace ads {

// Each lambda captures `this`, so the subscriptions must not outlive this object; holding them in
// `subscriptions_` lets the owner end them together. A second call without a clear in between
// would add a second set of handlers.
void AdColonyHandlers::subscribeAdColony(const zf::Component& owner, zf::adsdk::AdColony& network) {
    using zf::adsdk::AdColonyAd;
    auto& e = network.events();
    auto& s = subscriptions_;
    s.push_back(e.onConfigurationCompleted.subscribe(owner, [this](const std::vector<std::string>& z) { onConfigurationCompleted(z); }));
    s.push_back(e.onRequestInterstitial.subscribe(owner, [this](const AdColonyAd& ad) { onRequestInterstitial(ad); }));
    s.push_back(e.onRequestInterstitialFailedWithZone.subscribe(
        owner, [this](const std::string& zone) { onRequestInterstitialFailedWithZone(zone); }));
    s.push_back(e.onOpened.subscribe(owner, [this](const AdColonyAd& ad) { onOpened(ad); }));
    s.push_back(e.onClosed.subscribe(owner, [this](const AdColonyAd& ad) { onClosed(ad); }));
    s.push_back(e.onExpiring.subscribe(owner, [this](const AdColonyAd& ad) { onExpiring(ad); }));
    s.push_back(e.onIAPOpportunity.subscribe(
        owner, [this](const AdColonyAd& ad, const std::string& product, int engagement) { onIAPOpportunity(ad, product, engagement); }));
    s.push_back(e.onRewardGranted.subscribe(owner, [this](const std::string& zone, bool success, const std::string& name, int amount) {
        onRewardGranted(zone, success, name, amount);
    }));
    s.push_back(e.onCustomMessageReceived.subscribe(
        owner, [this](const std::string& type, const std::string& message) { onCustomMessageReceived(type, message); }));
}

void AdColonyHandlers::onConfigurationCompleted(const std::vector<std::string>& zones) {
    zf::log::debug("AdColony.Ads.OnConfigurationCompleted called");
    // Without a zone there is nothing to request: the flag stays as it was and the owner is not
    // called.
    if (zones.empty()) return;
    IsAdInitialized = true;
    requestAfterConfiguration();
}

void AdColonyHandlers::onRequestInterstitial(const zf::adsdk::AdColonyAd& ad) {
    zf::log::debug("AdColony.Ads.OnRequestInterstitial called");
    // The newest delivery replaces the ad held before, whichever component requested it.
    Ad = ad;
    IsAdAvailable = true;
}

void AdColonyHandlers::onRequestInterstitialFailedWithZone(const std::string& /*zoneId*/) {
    zf::log::debug(std::string("AdColony.Ads.OnRequestInterstitialFailedWithZone called, zone: ") + kHiddenIdentifier);
    IsAdAvailable = false;
}

void AdColonyHandlers::onOpened(const zf::adsdk::AdColonyAd& /*ad*/) {
    zf::log::debug("AdColony.Ads.OnOpened called");
    // Only the flag changes here; `Ad` keeps its object until a new delivery replaces it or an
    // expiry drops it.
    IsAdAvailable = false;
}

void AdColonyHandlers::onClosed(const zf::adsdk::AdColonyAd& ad) {
    // A null ad is logged as not expired instead of being dereferenced.
    zf::log::debug(std::string("AdColony.Ads.OnClosed called, expired: ") + (ad && ad->expired() ? "True" : "False"));
    IsAdAvailable = false;
}

void AdColonyHandlers::onExpiring(const zf::adsdk::AdColonyAd& /*ad*/) {
    zf::log::debug("AdColony.Ads.OnExpiring called");
    // Dropping the ad makes the owner's next show attempt find `Ad` empty and move on to another
    // network.
    Ad.reset();
    IsAdAvailable = false;
}

void AdColonyHandlers::onIAPOpportunity(const zf::adsdk::AdColonyAd&, const std::string&, int) {
    zf::log::debug("AdColony.Ads.OnIAPOpportunity called");
}

void AdColonyHandlers::onRewardGranted(const std::string& /*zoneId*/, bool success, const std::string& name, int amount) {
    zf::log::debug(std::string("AdColony.Ads.OnRewardGranted called\n\tzoneId: ") + kHiddenIdentifier +
                   "\n\tsuccess: " + (success ? "True" : "False") + "\n\tname: " + name + "\n\tamount: " + std::to_string(amount));
    // Only the success flag travels on; the reward's name and amount go no further than the log.
    rewardGranted(success);
}

void AdColonyHandlers::onCustomMessageReceived(const std::string& type, const std::string& message) {
    zf::log::debug("AdColony.Ads.OnCustomMessageReceived called\n\ttype: " + type + "\n\tmessage: " + message);
}

}  // namespace ads
